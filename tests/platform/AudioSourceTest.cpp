#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/AudioBuffer.h"
#include "platform/media/AudioManager.h"
#include "platform/media/AudioSource.h"
#include "platform/media/vorbis/VorbisFile.h"
#include "tests/support/LoopbackMix.h"
#include "tests/support/SwitchSetting.h"

namespace {

using platform::media::AudioBuffer;
using platform::media::AudioManager;
using platform::media::AudioSource;

using testsupport::crossings;
using testsupport::Mix;
using testsupport::rms;

constexpr int kRate = 44100;

Mix render(long frames) { return testsupport::renderLoopback(frames); }

std::shared_ptr<AudioBuffer> sine(double seconds, double hz = 441, double amplitude = 0.5, int channels = 1) {
    const long frames = std::lround(seconds * kRate);
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames) * channels);
    for (long i = 0; i < frames; ++i) {
        auto v = static_cast<std::int16_t>(
            std::lround(32767 * amplitude * std::sin(2 * std::numbers::pi * hz * i / kRate)));
        for (int c = 0; c < channels; ++c) pcm[static_cast<std::size_t>(i * channels + c)] = v;
    }
    return std::make_shared<AudioBuffer>(channels, kRate, std::move(pcm));
}

// Fixed pseudo-random noise: every frame differs from its neighbours, so a sample lost or doubled
// shows.
std::shared_ptr<AudioBuffer> noise(double seconds) {
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(std::lround(seconds * kRate)));
    std::uint32_t x = 7;
    for (auto& v : pcm) {
        x = x * 1664525u + 1013904223u;
        v = static_cast<std::int16_t>(static_cast<int>(x >> 16) % 24001 - 12000);
    }
    return std::make_shared<AudioBuffer>(1, kRate, std::move(pcm));
}

long framesOf(double ms) { return std::lround(ms * kRate / 1000); }

// Exactly that many frames, in blocks of 512 and a last one of what is left, updated between.
Mix mixFrames(long frames) {
    Mix mix;
    std::vector<float> block(2 * 512);
    for (long done = 0; done < frames;) {
        const int n = static_cast<int>(std::min(512L, frames - done));
        AudioManager::update();
        AudioManager::renderLoopback(block.data(), n);
        for (int i = 0; i < n; ++i) {
            mix.left.push_back(block[2 * i]);
            mix.right.push_back(block[2 * i + 1]);
        }
        done += n;
    }
    AudioManager::update();
    return mix;
}

// Mixes after each other.
void append(Mix& to, const Mix& more) {
    to.left.insert(to.left.end(), more.left.begin(), more.left.end());
    to.right.insert(to.right.end(), more.right.begin(), more.right.end());
}

// The mix plays `samples` from its first frame on, sample for sample, and is silent after them.
void expectPlays(const Mix& mix, const std::vector<std::int16_t>& samples) {
    const double gain = testsupport::mixGain(mix.left, 0, samples);
    EXPECT_GT(gain, 0.3);
    EXPECT_EQ(testsupport::firstMismatch(mix.left, 0, samples, gain), samples.size());
    EXPECT_LT(rms(mix.left, samples.size()), 1e-6) << "sound after the end";
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AudioManager::initLoopback(kRate)) << AudioManager::failure(); }
    void TearDown() override { AudioManager::shutdown(); }
};

TEST_F(AudioSourceTest, PlaysABufferToItsEndOnce) {
    auto buffer = sine(0.1);
    AudioSource source(buffer);
    int completions = 0;
    source.onComplete.add([&] { ++completions; });
    EXPECT_DOUBLE_EQ(source.get_length(), 100.0);
    ASSERT_TRUE(source.play());
    EXPECT_TRUE(source.playing());
    Mix mix = render(kRate / 20);
    EXPECT_NEAR(source.get_position(), 50.0, 15.0);
    EXPECT_EQ(completions, 0);
    mix = render(kRate / 5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(source.playing());
    EXPECT_DOUBLE_EQ(source.get_position(), 100.0);
    EXPECT_GT(rms(mix.left, 0, 1024), 0.1);
    EXPECT_LT(rms(mix.left, mix.left.size() - 2048), 1e-6);  // silent after the end
    render(kRate / 10);
    EXPECT_EQ(completions, 1);

    // Played again, it starts from the beginning.
    ASSERT_TRUE(source.play());
    render(kRate / 5);
    EXPECT_EQ(completions, 2);
}

TEST_F(AudioSourceTest, LoopsAndStretchesAreHeardInFull) {
    auto buffer = sine(0.2);
    // 50 ms from 100 ms, three times: 150 ms of sound.
    AudioSource source(buffer, 100, 50.0, 2);
    int completions = 0;
    source.onComplete.add([&] { ++completions; });
    ASSERT_TRUE(source.play());
    Mix mix = render(kRate / 2);
    EXPECT_EQ(completions, 1);
    std::size_t loud = 0;
    for (std::size_t i = 0; i + 256 <= mix.left.size(); i += 256)
        if (rms(mix.left, i, i + 256) > 0.05) loud += 256;
    EXPECT_NEAR(double(loud) / kRate, 0.15, 0.015);
    EXPECT_DOUBLE_EQ(source.get_position(), 150.0);
}

// A decoded buffer or a stream of the same noise, and what it plays.
struct Noise {
    std::shared_ptr<AudioSource> source;
    std::vector<std::int16_t> samples;
};

Noise noiseSource(bool streamed, double offsetMs, int loops) {
    if (!streamed) {
        auto buffer = noise(2.0);
        return {std::make_shared<AudioSource>(buffer, offsetMs, std::nullopt, loops), buffer->samples()};
    }
    const std::string path = std::string(QV_TEST_DATA) + "/media/noise.ogg";
    auto stream = platform::media::vorbis::VorbisFile::fromFile(path);
    return {std::make_shared<AudioSource>(stream, offsetMs, std::nullopt, loops), testsupport::decodedMono(path)};
}

TEST_F(AudioSourceTest, ASeamPlaysTheStretchAgainSampleForSample) {
    struct Case {
        bool streamed;
        double offset, loopStart;
        std::optional<double> loopEnd;
    } cases[] = {{false, 0, 0, std::nullopt},  {true, 0, 0, std::nullopt},  {false, 0, 500, 1500.0},
                 {true, 0, 500, 1500.0},       {false, 250, 800, std::nullopt}, {true, 250, 800, std::nullopt},
                 {true, 0, 1234.5, 1987.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.streamed ? "streamed" : "decoded") << " from " << c.offset
                                          << ", loop " << c.loopStart << " to " << c.loopEnd.value_or(-1));
        Noise n = noiseSource(c.streamed, c.offset, 0);
        n.source->setLoop(c.loopStart, c.loopEnd, 2);
        int seams = 0, completions = 0;
        n.source->onLoop.add([&] { ++seams; });
        n.source->onComplete.add([&] { EXPECT_EQ(seams, 2) << "the seams come first"; ++completions; });
        const std::size_t end = c.loopEnd ? framesOf(*c.loopEnd) : n.samples.size();
        ASSERT_TRUE(n.source->play());
        Mix mix = render(static_cast<long>(3 * n.samples.size()));
        expectPlays(mix, testsupport::looped(n.samples, framesOf(c.offset), framesOf(c.loopStart), end, 2));
        EXPECT_EQ(seams, 2);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(n.source->get_playhead().loops, 2);
        EXPECT_DOUBLE_EQ(n.source->get_position(), end * 1000.0 / kRate);
    }
}

TEST_F(AudioSourceTest, ThePlayheadKeepsTheMixsTimeAcrossSeams) {
    // 0.3 s for ever, mixed 300 frames at a time: position plus the seams' worth is the time mixed.
    AudioSource source(noise(0.3), 0, std::nullopt, 0);
    source.set_loops(-1);
    int seams = 0;
    source.onLoop.add([&] { ++seams; });
    ASSERT_TRUE(source.play());
    std::vector<float> block(2 * 300);
    for (long mixed = 300; mixed <= 5 * framesOf(300); mixed += 300) {
        AudioManager::renderLoopback(block.data(), 300);
        const auto head = source.get_playhead();
        ASSERT_NEAR(head.position + head.loops * 300.0, mixed * 1000.0 / kRate, 1e-9) << mixed;
        AudioManager::update();
        ASSERT_EQ(seams, head.loops) << mixed;
    }
    EXPECT_EQ(seams, 4);
}

TEST_F(AudioSourceTest, ALoopChangedWhilePlayingTakesEffectAtOnce) {
    const auto sound = noise(1.0);
    const auto& pcm = sound->samples();
    auto frames = [&](double from, double to) {
        return std::vector<std::int16_t>(pcm.begin() + framesOf(from), pcm.begin() + framesOf(to));
    };
    auto join = [](std::vector<std::vector<std::int16_t>> parts) {
        std::vector<std::int16_t> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    struct Case {
        const char* name;
        double offset, endMs;  // the source, and its length when it starts (0: to the end)
        int loops;
        double changeAt;  // ms of mix before the change
        double loopStart;
        std::optional<double> loopEnd;
        int loopsAfter;
        std::vector<std::int16_t> plays;
        int seams;
    } cases[] = {
        // Its end queued at the start (shorter than the queue), then given a repeat: no gap.
        {"repeat after the end was queued", 0, 400, 0, 200, 0, 400.0, 1, join({frames(0, 400), frames(0, 400)}), 1},
        // Going round for ever, the second seam queued, then held to one.
        {"fewer repeats than queued", 0, 0, -1, 1500, 0, std::nullopt, 1, join({frames(0, 1000), frames(0, 1000)}), 1},
        // An end before what was queued, after the play position.
        {"an earlier end", 0, 0, -1, 200, 100, 400.0, 1, join({frames(0, 400), frames(100, 400)}), 1},
        // An end behind the play position: the pass ends where it is.
        {"an end already passed", 0, 0, 0, 500, 0, 300.0, 1, join({frames(0, 500), frames(0, 300)}), 1},
        // The stretch's start moved once its seam was queued.
        {"a new loop start", 0, 0, 2, 700, 600, std::nullopt, 1, join({frames(0, 1000), frames(600, 1000)}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource source(sound, c.offset, c.endMs > 0 ? std::optional<double>(c.endMs) : std::nullopt, 0);
        source.set_loops(c.loops);
        int seams = 0;
        source.onLoop.add([&] { ++seams; });
        ASSERT_TRUE(source.play());
        Mix mix = mixFrames(framesOf(c.changeAt));
        source.setLoop(c.loopStart, c.loopEnd, c.loopsAfter);
        append(mix, render(static_cast<long>(c.plays.size()) + 4096));
        expectPlays(mix, c.plays);
        EXPECT_EQ(seams, c.seams);
        EXPECT_FALSE(source.playing());
    }
}

TEST_F(AudioSourceTest, ALoopWithNothingToRepeatEnds) {
    // For ever round a stretch that holds no frame: it ends at the first pass's end.
    const auto sound = noise(0.5);
    for (double loopStart : {400.0, 300.0}) {
        SCOPED_TRACE(loopStart);
        AudioSource source(sound, 0, std::nullopt, 0);
        source.setLoop(loopStart, 300.0, -1);
        int seams = 0, completions = 0;
        source.onLoop.add([&] { ++seams; });
        source.onComplete.add([&] { ++completions; });
        ASSERT_TRUE(source.play());
        Mix mix = mixFrames(kRate);
        expectPlays(mix, std::vector<std::int16_t>(sound->samples().begin(),
                                                   sound->samples().begin() + framesOf(300)));
        EXPECT_EQ(seams, 0);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(AudioSourceTest, PauseAndSeekKeepTheSeamsCount) {
    const auto sound = noise(0.3);
    const auto& pcm = sound->samples();
    const long length = long(pcm.size());
    AudioSource source(sound, 0, std::nullopt, 0);
    source.set_loops(2);
    ASSERT_TRUE(source.play());
    // Paused just after the first seam, it goes on from there.
    Mix mix = mixFrames(length + 2048);
    source.pause();
    EXPECT_EQ(source.get_playhead().loops, 1);
    EXPECT_LT(rms(mixFrames(4096).left), 1e-6);
    ASSERT_TRUE(source.play());
    append(mix, mixFrames(length - 2048 - 1024));
    // Moved back while the next seam is queued: that seam is not counted, and comes again.
    source.set_position(100);
    EXPECT_EQ(source.get_playhead().loops, 1);
    append(mix, render(2 * length));
    std::vector<std::int16_t> plays = testsupport::looped(pcm, 0, 0, pcm.size(), 1);
    plays.resize(plays.size() - 1024);
    const auto rest = testsupport::looped(pcm, framesOf(100), 0, pcm.size(), 1);
    plays.insert(plays.end(), rest.begin(), rest.end());
    expectPlays(mix, plays);
    EXPECT_EQ(source.get_playhead().loops, 2);
}

// How a sequence holds its source: not at all, by pausing it or by suspending all sound.
enum class Hold { None, Pause, Suspend };

// A source driven through a sequence of steps, held or left playing, keeping what the device
// played while it was not held: held, the mix must be silent.
struct Steps {
    Steps(AudioSource& s, Hold how) : source(s), how(how) {}
    AudioSource& source;
    const Hold how;
    Mix heard;
    bool held = false;
    int seams = 0, completions = 0;

    void mix(double ms) {
        const Mix more = mixFrames(framesOf(ms));
        if (held) {
            EXPECT_LT(rms(more.left), 1e-6) << "sound while held";
        } else {
            append(heard, more);
        }
    }
    void head(double ms, int loops) {
        const auto at = source.get_playhead();
        EXPECT_DOUBLE_EQ(at.position, ms);
        EXPECT_EQ(at.loops, loops);
    }
    void hold() {
        if (how == Hold::Suspend) AudioManager::suspend();
        if (how == Hold::Pause) source.pause();
        held = how != Hold::None;
    }
    void release() {
        if (how == Hold::Suspend) AudioManager::resume();
        if (how == Hold::Pause) {
            EXPECT_TRUE(source.play());
        }
        held = false;
    }
};

TEST_F(AudioSourceTest, ASeekOrALoopChangeKeepsItsPlace) {
    struct Case {
        const char* name;
        int loops;
        void (*run)(Steps&);
        std::vector<std::pair<double, double>> plays;  // stretches of the sound in ms, in turn
        int seams, completions;
        bool onlyHeld = false;  // it mixes while held
    } cases[] = {
        {"a seek", 0,
         [](Steps& s) {
             s.mix(100);
             s.source.set_position(1500);
             s.head(1500, 0);
             s.mix(100);
             s.head(1500, 0);
             s.release();
             s.mix(200);
             s.head(1700, 0);
         },
         {{0, 300}, {1500, 2000}}, 0, 1, true},
        {"a seek, then more repeats", 0,
         [](Steps& s) {
             s.source.set_position(1500);
             s.source.set_loops(1);
             s.head(1500, 0);
             s.release();
         },
         {{0, 300}, {1500, 2000}, {0, 2000}}, 1, 1},
        {"a seek to before a queued seam", 1,
         [](Steps& s) {
             s.source.set_position(1900);
             s.head(1900, 0);
             s.release();
             s.mix(50);
             s.head(1950, 0);
             s.mix(100);
             s.head(50, 1);
         },
         {{0, 300}, {1900, 2000}, {0, 2000}}, 1, 1},
        {"two loop changes", -1,
         [](Steps& s) {
             s.source.setLoop(100, 400.0, 1);
             s.head(300, 0);
             s.source.setLoop(100, 350.0, 1);
             s.head(300, 0);
             s.release();
         },
         {{0, 350}, {100, 350}}, 1, 1},
        // Stopped where the seek put it; played again, from the start.
        {"a stop after a seek", 0,
         [](Steps& s) {
             s.source.set_position(1500);
             s.source.stop();
             s.head(1500, 0);
             s.release();
             ASSERT_TRUE(s.source.play());
         },
         {{0, 300}, {0, 2000}}, 0, 1},
        // At the end of its stretch nothing is queued; more repeats queue the next pass, and the
        // voice that had nothing to play plays it.
        {"a seek to the end, then more repeats", 0,
         [](Steps& s) {
             s.source.set_position(2000);
             s.head(2000, 0);
             s.source.set_loops(1);
             s.release();
         },
         {{0, 300}, {0, 2000}}, 1, 1},
        {"a seek past the end, then more repeats", 0,
         [](Steps& s) {
             s.source.set_position(2500);
             s.head(2500, 0);
             s.source.set_loops(2);
             s.release();
         },
         {{0, 300}, {0, 2000}, {0, 2000}}, 2, 1},
        {"a loop's end passed, then more repeats", 0,
         [](Steps& s) {
             s.source.setLoop(100, 250.0, 0);
             s.head(300, 0);
             s.source.setLoop(100, 250.0, 1);
             s.release();
         },
         {{0, 300}, {100, 250}}, 1, 1},
        // Held, it waits at the seam: the next pass's start.
        {"a seek to the end, more repeats, a wait", 0,
         [](Steps& s) {
             s.source.set_position(2000);
             s.source.set_loops(1);
             s.mix(100);
             s.head(0, 1);
             s.release();
         },
         {{0, 300}, {0, 2000}}, 1, 1, true},
    };
    for (const Hold how : {Hold::None, Hold::Pause, Hold::Suspend}) {
        for (const bool streamed : {false, true}) {
            for (const Case& c : cases) {
                if (c.onlyHeld && how == Hold::None) continue;
                SCOPED_TRACE(::testing::Message()
                             << c.name
                             << (how == Hold::None ? " while playing"
                                 : how == Hold::Pause ? " while paused"
                                                      : " while suspended")
                             << (streamed ? ", streamed" : ", decoded"));
                Noise n = noiseSource(streamed, 0, 0);
                n.source->set_loops(c.loops);
                Steps steps(*n.source, how);
                n.source->onLoop.add([&] { ++steps.seams; });
                n.source->onComplete.add([&] { ++steps.completions; });
                ASSERT_TRUE(n.source->play());
                // Each sequence starts 300 ms in, held there unless it plays on.
                steps.mix(300);
                steps.hold();
                steps.head(300, 0);
                c.run(steps);
                std::vector<std::int16_t> plays;
                for (const auto& [from, to] : c.plays)
                    plays.insert(plays.end(), n.samples.begin() + framesOf(from),
                                 n.samples.begin() + framesOf(to));
                const long rest = static_cast<long>(plays.size()) - static_cast<long>(steps.heard.left.size());
                append(steps.heard, render(rest + 4096));
                expectPlays(steps.heard, plays);
                EXPECT_EQ(steps.seams, c.seams);
                EXPECT_EQ(steps.completions, c.completions);
                EXPECT_FALSE(n.source->playing());
            }
        }
    }
}

TEST_F(AudioSourceTest, GainAndPanReachTheOutput) {
    auto buffer = sine(1.0);
    AudioSource source(buffer);
    ASSERT_TRUE(source.play());
    Mix centre = render(4096);
    double l = rms(centre.left, 2048), r = rms(centre.right, 2048);
    EXPECT_GT(l, 0.1);
    EXPECT_NEAR(l / r, 1.0, 0.02);

    source.set_gain(0.5);
    Mix half = render(4096);
    EXPECT_NEAR(rms(half.left, 2048) / l, 0.5, 0.03);

    source.set_gain(1);
    source.set_pan(-1);
    Mix left = render(4096);
    EXPECT_LT(rms(left.right, 2048), 0.02 * rms(left.left, 2048));

    source.set_pan(1);
    Mix right = render(4096);
    EXPECT_LT(rms(right.left, 2048), 0.02 * rms(right.right, 2048));

    source.set_pan(0.5);
    Mix between = render(4096);
    EXPECT_GT(rms(between.right, 2048), 1.5 * rms(between.left, 2048));
    EXPECT_GT(rms(between.left, 2048), 0.01);
}

TEST_F(AudioSourceTest, StereoSoundsPanToo) {
    AudioSource source(sine(1.0, 441, 0.5, 2));
    source.set_pan(1);
    ASSERT_TRUE(source.play());
    Mix mix = render(4096);
    EXPECT_GT(rms(mix.right, 2048), 0.1);
    EXPECT_LT(rms(mix.left, 2048), 0.05 * rms(mix.right, 2048));
}

TEST_F(AudioSourceTest, PitchChangesWhilePlaying) {
    auto buffer = sine(2.0);
    AudioSource source(buffer);
    ASSERT_TRUE(source.play());
    Mix normal = render(kRate / 10 + 1024);
    // 441 Hz over 0.1 s: 88 zero crossings.
    EXPECT_NEAR(crossings(normal.left, 1024, 1024 + kRate / 10), 88, 3);
    source.set_pitch(2);
    EXPECT_DOUBLE_EQ(source.get_pitch(), 2.0);
    Mix fast = render(kRate / 10 + 1024);
    EXPECT_NEAR(crossings(fast.left, 1024, 1024 + kRate / 10), 176, 4);
    // Twice the speed moves the position twice as far.
    double before = source.get_position();
    render(kRate / 10);
    EXPECT_NEAR(source.get_position() - before, 200.0, 15.0);
}

TEST_F(AudioSourceTest, PauseStopAndPosition) {
    AudioSource source(sine(1.0));
    ASSERT_TRUE(source.play());
    render(kRate / 10);
    source.pause();
    double at = source.get_position();
    EXPECT_NEAR(at, 100.0, 15.0);
    Mix quiet = render(4096);
    EXPECT_LT(rms(quiet.left), 1e-6);
    EXPECT_DOUBLE_EQ(source.get_position(), at);
    ASSERT_TRUE(source.play());
    render(kRate / 10);
    EXPECT_NEAR(source.get_position(), at + 100.0, 15.0);

    source.set_position(800);
    render(kRate / 20);
    EXPECT_NEAR(source.get_position(), 850.0, 15.0);

    source.stop();
    EXPECT_FALSE(source.playing());
    EXPECT_NEAR(source.get_position(), 850.0, 15.0);
    ASSERT_TRUE(source.play());
    render(1024);
    EXPECT_LT(source.get_position(), 40.0);
}

TEST_F(AudioSourceTest, SuspendSilencesEverythingUntilResume) {
    AudioSource a(sine(1.0)), b(sine(1.0, 882));
    ASSERT_TRUE(a.play());
    AudioManager::suspend();
    ASSERT_TRUE(b.play());  // waits for resume
    double at = a.get_position();
    Mix quiet = render(4096);
    EXPECT_LT(rms(quiet.left), 1e-6);
    EXPECT_DOUBLE_EQ(a.get_position(), at);
    AudioManager::resume();
    Mix loud = render(4096);
    EXPECT_GT(rms(loud.left, 2048), 0.1);
    EXPECT_GT(a.get_position(), at);
    EXPECT_GT(b.get_position(), 0.0);
}

TEST_F(AudioSourceTest, AFadedStopRampsDownOverTheNextStepAndOutlivesItsSource) {
    // A mixing step of 512 frames: the voice ramps down over it, then is let go.
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "the source gone at once" : "the source kept");
        auto source = std::make_unique<AudioSource>(sine(1.0));
        ASSERT_TRUE(source->play());
        Mix mix = mixFrames(4096 + 60);
        const std::size_t stopped = mix.left.size();
        source->stop(true);
        EXPECT_FALSE(source->playing());
        EXPECT_DOUBLE_EQ(source->get_position(), stopped * 1000.0 / kRate);
        if (gone) source.reset();
        append(mix, mixFrames(4096));
        double steepest = 0;
        for (std::size_t i = 1; i < mix.left.size(); ++i)
            steepest = std::max(steepest, double(std::abs(mix.left[i] - mix.left[i - 1])));
        // The sine's own steepest step, at 441 Hz and about 0.3 of full scale: 0.019.
        EXPECT_LT(steepest, 0.02);
        EXPECT_GT(rms(mix.left, stopped, stopped + 128), 0.1) << "cut, not faded";
        EXPECT_LT(rms(mix.left, stopped + 512), 1e-6);
    }
    // Closed while a voice fades: it goes with the device.
    AudioSource last(sine(1.0));
    ASSERT_TRUE(last.play());
    mixFrames(1024);
    last.stop(true);
    AudioManager::shutdown();
    ASSERT_TRUE(AudioManager::initLoopback(kRate));
    EXPECT_LT(rms(mixFrames(1024).left), 1e-6);
}

TEST_F(AudioSourceTest, StreamsAnOggFileToItsEnd) {
    auto stream =
        platform::media::vorbis::VorbisFile::fromFile(std::string(QV_TEST_DATA) + "/platform/tone.ogg");
    ASSERT_NE(stream, nullptr);
    AudioSource source(stream, 0, std::nullopt, 1);
    EXPECT_DOUBLE_EQ(source.get_length(), 500.0);
    int completions = 0;
    source.onComplete.add([&] { ++completions; });
    ASSERT_TRUE(source.play());
    Mix mix = render(kRate / 2);
    EXPECT_GT(rms(mix.left), 0.1);
    EXPECT_GT(source.leftPeak(), 0.3);
    EXPECT_EQ(source.leftPeak(), source.rightPeak());
    EXPECT_EQ(completions, 0);
    render(kRate * 6 / 10);  // the second time through
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(source.leftPeak(), 0.0);
}

TEST(AudioWithoutDevice, KeepsTimeInSilence) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a fresh process, so the audio library meets the missing driver on its first use.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            // Three times round, each seam told before the end.
            const std::optional<double> toTheEnd;
            AudioSource source(sine(0.05), 0, toTheEnd, 2);
            int completions = 0;
            int seams = 0;
            source.onLoop.add([&] { ++seams; });
            source.onComplete.add([&] { completions += seams == 2 ? 1 : 100; });
            bool played = source.play();
            for (int i = 0; i < 60 && completions == 0; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                AudioManager::update();
            }
            std::exit(played && !AudioManager::available() && completions == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "Sound is off: no audio output device could be opened");
}

// With and without leaving out the library queries whose answer a source can tell.
class LeanQueries : public AudioSourceTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        AudioSourceTest::SetUp();
        lean_.emplace("QV_SOUND_LEAN", GetParam() ? "1" : "0");
    }
    void TearDown() override {
        lean_.reset();
        AudioSourceTest::TearDown();
    }
    std::optional<qvtest::SwitchSetting> lean_;
};

INSTANTIATE_TEST_SUITE_P(Both, LeanQueries, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "lean" : "askingEverything"; });

// Mixed with no update in between: what was queued plays out and the voice stops.
Mix renderWithoutUpdates(long frames) {
    Mix mix;
    std::vector<float> block(2 * 512);
    for (long done = 0; done < frames; done += 512) {
        AudioManager::renderLoopback(block.data(), 512);
        for (int i = 0; i < 512; ++i) {
            mix.left.push_back(block[2 * i]);
            mix.right.push_back(block[2 * i + 1]);
        }
    }
    return mix;
}

TEST_P(LeanQueries, AVoiceThatRanDryReadsAtItsQueuesEndAndIsRestarted) {
    AudioSource source(sine(3.0));
    ASSERT_TRUE(source.play());
    Mix dry = renderWithoutUpdates(kRate);  // longer than the queue
    EXPECT_LT(rms(dry.left, dry.left.size() - 2048), 1e-6);
    // Ran dry, it stands at the end of what was queued (four chunks of 8192 frames), not at its start.
    EXPECT_NEAR(source.get_position(), 4 * 8192 * 1000.0 / kRate, 1.0);
    EXPECT_TRUE(source.playing());
    Mix again = render(8192);
    EXPECT_GT(rms(again.left, 4096), 0.1) << "fed again, the voice plays on";
    EXPECT_GT(source.get_position(), 4 * 8192 * 1000.0 / kRate + 50);
}

// Paused after it ran dry, and played again: it goes on after what it played, not from the top of
// its queue.
TEST_P(LeanQueries, AVoiceThatRanDryAndWasPausedGoesOnAfterItsQueue) {
    const auto sound = noise(3.0);
    AudioSource source(sound);
    ASSERT_TRUE(source.play());
    renderWithoutUpdates(kRate);
    source.pause();
    ASSERT_TRUE(source.play());
    const auto& pcm = sound->samples();
    expectPlays(render(8192), std::vector<std::int16_t>(pcm.begin() + 4 * 8192, pcm.begin() + 5 * 8192));
}

}  // namespace
