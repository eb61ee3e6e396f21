/*
 * Plays sounds on the loopback device, which mixes only when a test asks for it, and compares the
 * state of a sound and the mixed samples with what its times, loops, fades and volumes call for.
 * advance and mix render blocks of 512 frames and update the sounds handed to them. Seam tests
 * build the expected samples from the decoded file, estimate the gain from the mix and look for
 * the first sample that differs. Fades are driven separately, by tweens->update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "kit/media/Sound.h"
#include "kit/media/SoundChannel.h"
#include "kit/utils/ByteArray.h"
#include "platform/media/AudioSource.h"
#include "quorvane/QvObject.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/sound/QvSoundGroup.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "tests/quorvane/sound/SoundFixture.h"

namespace {

using quorvane::QvG;
using quorvane::QvObject;
using quorvane::sound::QvSound;
using quorvane::sound::QvSoundGroup;

class QvSoundTest : public SoundFixture {};

TEST_F(QvSoundTest, ANewSoundIsInert) {
    auto s = QvSound::make();
    EXPECT_FALSE(s->exists);
    EXPECT_FALSE(s->active);
    EXPECT_FALSE(s->visible);
    EXPECT_TRUE(s->alive);
    s->play();
    EXPECT_FALSE(s->get_playing());
    EXPECT_EQ(s->endTime, 0.0);
    EXPECT_EQ(s->toString(), "(playing: false | time: 0 | length: 0 | volume: 1)");
}

TEST_F(QvSoundTest, PlayWithoutForceKeepsThePlaybackWithForceRestarts) {
    auto s = loaded(kNoise);
    EXPECT_EQ(s->get_length(), 2000.0);
    EXPECT_EQ(s->endTime, 2000.0);
    s->play(false, 0, 1800.0);
    advance(0.3, {s.get()});
    EXPECT_NEAR(s->get_time(), 300, 30);
    // Without force, play on a running sound is ignored as a whole: neither the start at 0 nor the
    // new end of 700 is taken over.
    s->play(false, 0, 700.0);
    EXPECT_NEAR(s->_channel->get_position(), 300, 30);
    EXPECT_EQ(s->endTime, 1800.0);

    s->play(true, 200, 700.0);
    EXPECT_NEAR(s->_channel->get_position(), 200, 15);
    EXPECT_EQ(s->endTime, 700.0);
    advance(0.4, {s.get()});
    EXPECT_TRUE(s->get_playing());
    // The end point is noticed by the first update at or past it.
    advance(0.15, {s.get()});
    EXPECT_FALSE(s->get_playing());
    EXPECT_EQ(s->get_time(), 0);
}

TEST_F(QvSoundTest, APausedSoundContinuesWhereItWas) {
    auto s = loaded(kNoise);
    s->play();
    advance(0.3, {s.get()});
    s->pause();
    EXPECT_FALSE(s->get_playing());
    EXPECT_FALSE(s->active);
    const double at = s->get_time();
    EXPECT_NEAR(at, 300, 30);
    // On a paused sound play acts as resume, so the start at 500 gives way to the paused position
    // near 300.
    s->play(false, 500);
    EXPECT_NEAR(s->_channel->get_position(), at, 15);

    s->pause();
    // Seeking while paused only moves the stored time; the sound stays silent until resume.
    s->set_time(1500);
    EXPECT_FALSE(s->get_playing());
    s->resume();
    EXPECT_NEAR(s->_channel->get_position(), 1500, 15);
}

TEST_F(QvSoundTest, LoopUntilBoundsTheRestarts) {
    // loopUntil counts restarts and not passes: 2 gives three passes and three completions, 0
    // gives one pass, and -1 sets no bound.
    struct Case {
        int loopUntil;
        int completions;
        bool playingAfter;
        int loopCount;
    } cases[] = {{2, 3, false, 2}, {0, 1, false, 0}, {-1, 4, true, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loopUntil);
        int completions = 0;
        auto s = QvSound::make()->loadEmbedded(kTone, true, false, [&] { ++completions; });
        s->loopUntil = c.loopUntil;
        s->play();
        // Each 0.1 s is rounded up to 9 blocks, 4608 frames, so 44 steps mix about 4.6 s: enough
        // for four passes of the one-second tone, with the fifth still running in the unbounded
        // case.
        for (int i = 0; i < 44; ++i) advance(0.1, {s.get()});
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(s->get_playing(), c.playingAfter);
        EXPECT_EQ(s->loopCount, c.loopCount);
        if (!c.playingAfter) {
            EXPECT_EQ(s->get_time(), 0);
        }
        s->stop();
    }
}

TEST_F(QvSoundTest, ALoopWithAnEndPointRepeatsTheStretch) {
    auto s = QvSound::make()->loadEmbedded(kNoise, true);
    s->loopTime = 500;
    s->play(false, 0, 1500.0);
    // 1451 ms have been mixed after this step, short of the end at 1500; the next one reaches
    // 1555.7 ms, which puts the loop at 555.7.
    advance(1.45, {s.get()});
    EXPECT_EQ(s->loopCount, 0);
    advance(0.1, {s.get()});
    EXPECT_EQ(s->loopCount, 1);
    // Gone round at 1500 ms with no gap: as far past 500 as the mix is past 1500 (the mix runs in
    // blocks of 512 frames: 1.45 s and 0.1 s are 64000 and 4608 frames).
    EXPECT_NEAR(s->_channel->get_position(), 500 + (64000 + 4608) * 1000.0 / kRate - 1500, 0.1);
    EXPECT_EQ(s->endTime, 1500.0);
}

// Frames of a time in the sound.
long framesOf(double ms) { return std::lround(ms * 44100 / 1000); }

// Joins the left channels only; the right channel of to stays as it was, so a joined mix is good
// for left-side checks alone.
void append(testsupport::Mix& to, const testsupport::Mix& more) {
    to.left.insert(to.left.end(), more.left.begin(), more.left.end());
}

// A half-open range of frames, from included and to left out, with 0 <= from <= to <=
// sound.size(). The decoded sound is mono, so one frame is one sample.
std::vector<std::int16_t> part(const std::vector<std::int16_t>& sound, long from, long to) {
    return {sound.begin() + from, sound.begin() + to};
}

void add(std::vector<std::int16_t>& to, const std::vector<std::int16_t>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

const std::string kNoiseFile = std::string(QV_TEST_DATA) + "/media/noise.ogg";

TEST_F(QvSoundTest, ALoopedSoundsSeamPlaysTheFilesTailThenItsHead) {
    const auto noise = testsupport::decodedMono(kNoiseFile);
    const long length = long(noise.size());
    struct Case {
        bool streamed;
        double loopTime;
        std::optional<double> endTime;
    } cases[] = {{false, 0, std::nullopt}, {true, 0, std::nullopt}, {false, 500, 1500.0}, {true, 500, 1500.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.streamed ? "streamed" : "decoded") << ", loop from "
                                          << c.loopTime << " to " << c.endTime.value_or(-1));
        auto s = c.streamed ? QvSound::make()->loadStreamed("sounds/noise") : loaded(kNoise);
        s->looped = true;
        s->loopTime = c.loopTime;
        s->play(false, 0, c.endTime);
        const long end = c.endTime ? framesOf(*c.endTime) : length;
        // One first pass from 0 to the end, then two more from loopTime. With the stretch 500 to
        // 1500 that makes 1500 + 1000 + 1000 = 3500 ms, or 154350 frames.
        const auto plays = testsupport::looped(noise, 0, framesOf(c.loopTime), end, 2);
        testsupport::Mix out = mix(long(plays.size()), {s.get()});
        const double gain = testsupport::mixGain(out.left, 0, plays);
        // firstMismatch answers with the length of the expected samples when all of them agree, so
        // a gap or a doubled sample at a seam shows up as a smaller index.
        EXPECT_EQ(testsupport::firstMismatch(out.left, 0, plays, gain), plays.size());
        // The third pass is mixed to its end but not yet counted, since the clock runs one block
        // behind the mix.
        EXPECT_EQ(s->loopCount, 2);
        s->stop();
    }
}

TEST_F(QvSoundTest, TheSongClockKeepsTheMixsTime) {
    // A pass is counted when the device has played past its seam: time + loopCount × length is the
    // time mixed (times the pitch) at every update, and onComplete runs once a pass.
    struct Case {
        const char* id;
        bool streamed;
        double pitch;
    } cases[] = {{kTone, false, 1}, {kNoise, true, 1}, {kTone, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.id << (c.streamed ? " streamed" : "") << " at pitch " << c.pitch);
        int completions = 0;
        auto s = c.streamed ? QvSound::make()->loadStreamed("sounds/noise") : loaded(c.id);
        s->init(true, false, [&] { ++completions; });
        s->set_pitch(c.pitch);
        s->loopUntil = 2;
        s->play();
        long mixed = 0;
        // The limit of ten seconds of mix keeps a sound that never ends from hanging the test; the
        // longest case needs about six.
        while (s->get_playing() && mixed < 10 * kRate) {
            mix(512, {s.get()});
            mixed += 512;
            if (!s->get_playing()) break;
            const double clock = s->get_time() + s->loopCount * s->get_length();
            // The clock stands one block of 512 frames behind what has been mixed. At pitch 2 each
            // block adds 2 * 512 frames of sound, about 23.2 ms.
            ASSERT_NEAR(clock, c.pitch * (mixed - 512) * 1000.0 / kRate, 1e-6) << "after " << mixed << " frames";
            ASSERT_EQ(completions, s->loopCount);
        }
        // The last pass completes without starting another, so there is one completion more than
        // there are loops.
        EXPECT_EQ(completions, 3);
        EXPECT_EQ(s->loopCount, 2);
        EXPECT_EQ(s->get_time(), 0);
        // Three passes, ended within the block after the last one's end.
        EXPECT_NEAR(mixed * c.pitch * 1000.0 / kRate, 3 * s->get_length(), 2 * 512 * c.pitch * 1000.0 / kRate);
    }
}

TEST_F(QvSoundTest, ALoopChangedWhilePlayingReachesItsChannel) {
    const auto noise = testsupport::decodedMono(kNoiseFile);
    const long length = long(noise.size());
    // The second case changes in the second pass, with loopCount at 1, so a loopUntil of 1 makes
    // that pass the last. The third moves the end to 1000 ms before the sound has got there, and
    // plays 0 to 1000 twice. The first and last come at 1.5 s, when the seam queued for the old
    // settings has to be replaced.
    struct Case {
        const char* name;
        double changeAt;  // ms of mix, with the next seam already queued from 1.3 s on
        void (*change)(QvSound&);
        std::vector<std::int16_t> plays;
        int completions;
    } cases[] = {
        {"looping given up", 1500, [](QvSound& s) { s.looped = false; }, noise, 1},
        {"a lower loopUntil", 2500, [](QvSound& s) { s.loopUntil = 1; },
         testsupport::looped(noise, 0, 0, length, 1), 2},
        {"an earlier endTime", 500,
         [](QvSound& s) {
             s.endTime = 1000.0;
             s.loopUntil = 1;
         },
         testsupport::looped(noise, 0, 0, framesOf(1000), 1), 2},
        {"a later loopTime", 1500,
         [](QvSound& s) {
             s.loopTime = 500;
             s.loopUntil = 1;
         },
         testsupport::looped(noise, 0, framesOf(500), length, 1), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int completions = 0;
        auto s = QvSound::make()->loadEmbedded(kNoise, true, false, [&] { ++completions; });
        s->play();
        testsupport::Mix out = mix(framesOf(c.changeAt), {s.get()});
        c.change(*s);
        // Rendering goes 8192 frames past the expected end, about 186 ms, so that audio left in
        // the queue would show up in the silence check.
        append(out, mix(long(c.plays.size()) + 8192 - long(out.left.size()), {s.get()}));
        const double gain = testsupport::mixGain(out.left, 0, c.plays);
        EXPECT_EQ(testsupport::firstMismatch(out.left, 0, c.plays, gain), c.plays.size());
        EXPECT_LT(testsupport::rms(out.left, c.plays.size()), 1e-6) << "sound after the end";
        EXPECT_EQ(completions, c.completions);
        EXPECT_FALSE(s->get_playing());
    }
}

TEST_F(QvSoundTest, ALoopChangedWhileAllSoundIsPausedWaitsInPlace) {
    const auto noise = testsupport::decodedMono(kNoiseFile);
    const long length = long(noise.size());
    struct Case {
        const char* name;
        void (*change)(QvSound&);
        std::vector<std::int16_t> plays;
        int completions, loopCount;
    } cases[] = {
        {"looping given up", [](QvSound& s) { s.loopUntil = 0; }, noise, 1, 0},
        {"a later loopTime",
         [](QvSound& s) {
             s.loopTime = 500;
             s.loopUntil = 1;
         },
         testsupport::looped(noise, 0, framesOf(500), length, 1), 2, 1},
    };
    for (const bool streamed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (streamed ? ", streamed" : ", decoded"));
            int completions = 0;
            auto s = streamed ? QvSound::make()->loadStreamed("sounds/noise") : loaded(kNoise);
            s->init(true, false, [&] { ++completions; });
            s->play();
            // Past 1.3 s the next seam is queued.
            testsupport::Mix out = mix(framesOf(1500), {s.get()});
            kit::media::SoundMixer::pauseAll();
            // The change has to reach a channel that is held by the mixer, so that the already
            // queued seam is not heard after resumeAll.
            c.change(*s);
            // This silent stretch is not appended to out, so the samples before the pause and
            // after the resume must join without a gap.
            EXPECT_LT(testsupport::rms(mix(8192, {s.get()}).left), 1e-6);
            // Where the mix stopped.
            EXPECT_DOUBLE_EQ(s->get_time(), double(out.left.size()) * 1000 / kRate);
            EXPECT_EQ(completions, 0);
            EXPECT_EQ(s->loopCount, 0);
            kit::media::SoundMixer::resumeAll();
            append(out, mix(long(c.plays.size()) + 8192 - long(out.left.size()), {s.get()}));
            const double gain = testsupport::mixGain(out.left, 0, c.plays);
            EXPECT_EQ(testsupport::firstMismatch(out.left, 0, c.plays, gain), c.plays.size());
            EXPECT_LT(testsupport::rms(out.left, c.plays.size()), 1e-6) << "sound after the end";
            EXPECT_EQ(completions, c.completions);
            EXPECT_EQ(s->loopCount, c.loopCount);
            EXPECT_FALSE(s->get_playing());
        }
    }
}

TEST_F(QvSoundTest, ALoopPlayedFromTheEndOfItsStretchPlaysItsFurtherPasses) {
    const auto noise = testsupport::decodedMono(kNoiseFile);
    struct Case {
        const char* name;
        double from, loopTime;
        std::optional<double> endTime;
        bool loopedAfterPlay;  // looped in the step of the play, after it
        std::vector<std::int16_t> plays;
    } cases[] = {
        {"from its end", 2000, 0, std::nullopt, false, noise},
        {"from past its end", 2500, 0, std::nullopt, false, noise},
        {"from its endTime, looped after", 1500, 500, 1500.0, true, part(noise, framesOf(500), framesOf(1500))},
    };
    enum class Hold { None, Pause, Suspend };
    for (const Hold how : {Hold::None, Hold::Pause, Hold::Suspend}) {
        for (const bool streamed : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(::testing::Message()
                             << c.name
                             << (how == Hold::None ? " while playing"
                                 : how == Hold::Pause ? " while paused"
                                                      : " while suspended")
                             << (streamed ? ", streamed" : ", decoded"));
                int completions = 0;
                auto s = streamed ? QvSound::make()->loadStreamed("sounds/noise") : loaded(kNoise);
                s->init(!c.loopedAfterPlay, false, [&] { ++completions; });
                s->loopTime = c.loopTime;
                s->loopUntil = 1;
                // A start at 2500 of a 2000 ms sound counts as a start at the end, so both give an
                // empty first pass.
                s->play(false, c.from, c.endTime);
                // In the third case this is what makes the sound loop: it is set after play but
                // before the first update, which must still see it. For the other two it changes
                // nothing.
                s->looped = true;
                // No audio is mixed here; the update alone finishes the empty pass, runs
                // onComplete and moves the sound to loopTime. With loopUntil at 1 just one full
                // pass is left to be heard.
                s->update(0);
                // The pass from its end is over at once; the next one stands at its start.
                EXPECT_EQ(completions, 1);
                EXPECT_EQ(s->loopCount, 1);
                EXPECT_EQ(s->get_time(), c.loopTime);
                // One hold pauses this sound and the other the whole mixer. Either way the next
                // pass has to wait at loopTime without losing or completing anything.
                if (how == Hold::Pause) s->pause();
                if (how == Hold::Suspend) kit::media::SoundMixer::pauseAll();
                if (how != Hold::None) {
                    EXPECT_LT(testsupport::rms(mix(8192, {s.get()}).left), 1e-6);
                    EXPECT_EQ(s->get_time(), c.loopTime);
                    EXPECT_EQ(completions, 1);
                }
                if (how == Hold::Pause) s->resume();
                if (how == Hold::Suspend) kit::media::SoundMixer::resumeAll();
                const testsupport::Mix out = mix(long(c.plays.size()) + 8192, {s.get()});
                const double gain = testsupport::mixGain(out.left, 0, c.plays);
                EXPECT_EQ(testsupport::firstMismatch(out.left, 0, c.plays, gain), c.plays.size());
                EXPECT_LT(testsupport::rms(out.left, c.plays.size()), 1e-6) << "sound after the end";
                EXPECT_EQ(completions, 2);
                EXPECT_EQ(s->loopCount, 1);
                EXPECT_FALSE(s->get_playing());
            }
        }
    }
}

TEST_F(QvSoundTest, PauseResumeAndSeekAcrossASeam) {
    const auto noise = testsupport::decodedMono(kNoiseFile);
    const long length = long(noise.size());
    auto s = QvSound::make()->loadEmbedded(kNoise, true);
    s->play();
    testsupport::Mix out = mix(length - 4096, {s.get()});
    // 100 ms past the seam with nothing told in between: the pause counts the pass and keeps the time.
    std::vector<float> block(2 * std::size_t(length + framesOf(100) - long(out.left.size())));
    // Rendered directly and not through mix, so the sound gets no update before the pause. The
    // buffer is interleaved stereo, and the render stops exactly 4410 frames past the seam, which
    // is why the time below is exactly 100.
    platform::media::AudioManager::renderLoopback(block.data(), int(block.size() / 2));
    for (std::size_t i = 0; i < block.size(); i += 2) out.left.push_back(block[i]);
    s->pause();
    EXPECT_EQ(s->loopCount, 1);
    EXPECT_EQ(s->get_time(), 100);
    EXPECT_LT(testsupport::rms(mix(4096, {s.get()}).left), 1e-6);
    s->resume();
    append(out, mix(2048, {s.get()}));
    // Moved to 10 ms before the end: the tail, then the head again.
    s->set_time(1990);
    // From 1990 ms there are 441 frames to the end, then the head fills the other 87759 of the
    // file's 88200.
    append(out, mix(length, {s.get()}));
    std::vector<std::int16_t> plays = noise;
    add(plays, part(noise, 0, framesOf(100)));
    add(plays, part(noise, framesOf(100), framesOf(100) + 2048));
    add(plays, part(noise, framesOf(1990), length));
    add(plays, part(noise, 0, framesOf(1990)));  // the rest of the last mix
    const double gain = testsupport::mixGain(out.left, 0, plays);
    EXPECT_EQ(testsupport::firstMismatch(out.left, 0, plays, gain), plays.size());
    // The count is 1 again and not 2, though another seam has gone by since the seek.
    EXPECT_EQ(s->loopCount, 1);
}

TEST_F(QvSoundTest, AFadeCarriesAcrossTheSeam) {
    const auto noise = testsupport::decodedMono(kNoiseFile);
    const long length = long(noise.size());
    auto s = QvSound::make()->loadEmbedded(kNoise, true);
    s->play();
    testsupport::Mix out = mix(length - 22 * 1024, {s.get()});
    const long fadeFrom = long(out.left.size());
    // Over one second, from half a second before the seam.
    s->fadeOut(1);
    // The tween is stepped by one block's length before each block, so volume and audio advance
    // together. 80 blocks are 40960 frames, about 0.93 s, so the fade is still running at the end.
    for (int i = 0; i < 80; ++i) {
        tweens->update(512.0 / kRate);
        append(out, mix(512, {s.get()}));
    }
    const double gain = testsupport::mixGain(out.left, 0, noise);
    // Every window of 1024 frames as loud as the fade has it, the seam's too.
    for (long at = fadeFrom; at + 1024 <= fadeFrom + 40 * 1024; at += 1024) {
        double heard = 0, full = 0;
        for (long i = at; i < at + 1024; ++i) {
            // The full-volume sample that would be heard here: past the seam the index wraps to
            // the file's head, and 32768 scales a 16-bit sample to 1.
            const double sample = gain * noise[std::size_t(i % length)] / 32768.0;
            heard += out.left[std::size_t(i)] * out.left[std::size_t(i)];
            full += sample * sample;
        }
        // The expected volume in the middle of the window: at + 512 is its centre, and kRate
        // frames make the whole one-second fade. The tolerance of 0.03 leaves room for the steps
        // in which the volume falls.
        const double fade = 1 - double(at + 512 - fadeFrom) / kRate;
        EXPECT_NEAR(std::sqrt(heard / full), fade, 0.03) << "at " << at - length << " frames from the seam";
    }
    EXPECT_EQ(s->loopCount, 1);
}

TEST_F(QvSoundTest, VolumeIsStoredWithinZeroAndOne) {
    struct Case {
        double given, stored;
    } cases[] = {{1.5, 1}, {-0.2, 0}, {0.4, 0.4}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        auto s = QvSound::make();
        // The setter answers with the value it was given, while the stored volume is clamped; NaN
        // is stored as 0. NaN does not equal itself, hence the second half of the check.
        const double answer = s->set_volume(c.given);
        EXPECT_TRUE(answer == c.given || (std::isnan(answer) && std::isnan(c.given)));
        EXPECT_EQ(s->get_volume(), c.stored);
    }
}

TEST_F(QvSoundTest, ChannelGainMultipliesMasterGroupAndOwnVolume) {
    auto group = std::make_shared<QvSoundGroup>(0.5);
    auto s = loaded(kTone);
    s->set_group(group);
    QvG::sound->set_volume(0.5);
    s->play();
    advance(0.05, {s.get()});
    EXPECT_EQ(channelVolume(*s), 0.25);

    QvG::sound->muted = true;
    advance(0.05, {s.get()});
    EXPECT_EQ(channelVolume(*s), 0);
    EXPECT_EQ(s->amplitude, 0);
    QvG::sound->muted = false;
    group->set_muted(true);
    EXPECT_EQ(channelVolume(*s), 0);
    group->set_muted(false);
    EXPECT_EQ(channelVolume(*s), 0.25);
    // Silence at zero gain, as well as a zero figure.
    QvG::sound->set_volume(0);
    advance(0.05, {s.get()});
    EXPECT_LT(testsupport::rms(testsupport::renderLoopback(8192).left, 4096), 1e-4);
}

TEST_F(QvSoundTest, ProximityAttenuatesAndPansByDistance) {
    // With both at y 0 the distance is |soundX - targetX|. The volume factor is 1 - distance /
    // radius, held at 0 from below, and the pan is (soundX - targetX) / radius held within -1 and
    // 1: 0 and 50 with radius 100 give 0.5 and -0.5. With radius 0 a distance of 10 divides to
    // infinity and ends at 0 and -1.
    struct Case {
        double soundX, targetX, radius, adjust, pan;
    } cases[] = {
        {0, 50, 100, 0.5, -0.5},
        {0, 150, 100, 0, -1},
        {300, 0, 100, 0, 1},
        // A zero radius on the target itself: 0 / 0 counts as no distance and no pan.
        {20, 20, 0, 1, 0},
        {20, 30, 0, 0, -1},
    };
    auto target = QvObject::make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soundX - c.targetX);
        auto s = loaded(kTone);
        s->play();
        target->x = c.targetX;
        s->proximity(c.soundX, 0, target, c.radius);
        EXPECT_EQ(s->_volumeAdjust, c.adjust);
        EXPECT_EQ(s->get_pan(), c.pan);
        EXPECT_EQ(channelVolume(*s), c.adjust);
        EXPECT_EQ(channelPan(*s), c.pan);
        s->stop();
    }
    // A target that is gone leaves the sound at full volume.
    auto s = loaded(kTone);
    s->proximity(0, 0, QvObject::make(), 100);
    EXPECT_EQ(s->_volumeAdjust, 1);
}

TEST_F(QvSoundTest, StopOnAnAutoDestroyingSoundResetsIt) {
    auto group = std::make_shared<QvSoundGroup>();
    auto s = QvSound::make()->loadEmbedded(kTone, false, true);
    s->set_group(group);
    s->set_volume(0.3);
    s->play(false, 0, 800.0);
    // For an auto-destroying sound stop is also the reset: it leaves the group and loses its own
    // volume and end point, so nothing of this use carries over to the next.
    s->stop();
    EXPECT_FALSE(s->exists);
    EXPECT_EQ(s->group, nullptr);
    EXPECT_TRUE(group->sounds.empty());
    EXPECT_EQ(s->get_volume(), 1);
    EXPECT_EQ(s->endTime, 0.0);
    EXPECT_FALSE(s->get_playing());
}

TEST_F(QvSoundTest, FocusPausesOnlyWhatWasPlaying) {
    auto playing = loaded(kNoise);
    auto paused = loaded(kNoise);
    auto stopped = loaded(kNoise);
    playing->play();
    paused->play();
    advance(0.2, {playing.get(), paused.get()});
    paused->pause();
    // All three get the event, but only the playing one may start again on its return; the one
    // paused by hand must still be paused after onFocus.
    for (auto* s : {playing.get(), paused.get(), stopped.get()}) s->onFocusLost();
    EXPECT_FALSE(playing->get_playing());
    const double at = playing->get_time();
    advance(0.3);
    for (auto* s : {playing.get(), paused.get(), stopped.get()}) s->onFocus();
    EXPECT_TRUE(playing->get_playing());
    EXPECT_NEAR(playing->_channel->get_position(), at, 15);
    EXPECT_FALSE(paused->get_playing());
    EXPECT_TRUE(paused->_paused);
    EXPECT_FALSE(stopped->get_playing());
}

// The steepest step between two neighbouring samples of the mix from `from` to `to`.
double steepest(const std::vector<float>& mix, std::size_t from, std::size_t to) {
    double most = 0;
    for (std::size_t i = from + 1; i < to && i < mix.size(); ++i)
        most = std::max(most, double(std::abs(mix[i] - mix[i - 1])));
    return most;
}

TEST_F(QvSoundTest, FocusFadesTheMixOutAndIn) {
    const auto tone = testsupport::decodedMono(std::string(QV_TEST_DATA) + "/media/tone.ogg");
    // The fade-in's 5 ms; the fade-out takes the device's next mixing step, a block of 512 here.
    const long rise = framesOf(5), step = 512;
    struct Case {
        const char* name;
        long away;  // frames mixed between the loss and the return: 0, both before the next step
        bool streamed, looped;
    } cases[] = {
        {"away 93 ms", 8 * step, false, false},
        {"away 93 ms, streamed and looped", 8 * step, true, true},
        {"back after one step", step, false, false},
        {"back before the fade-out is mixed", 0, false, false},
        {"back before the fade-out is mixed, streamed and looped", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = c.streamed ? QvSound::make()->loadStreamed("sounds/tone") : loaded(kTone);
        s->looped = c.looped;
        s->play();
        // 26 blocks: the tone at 0.68 of its height, where a cut is a click.
        testsupport::Mix out = mix(26 * step, {s.get()});
        const long lost = long(out.left.size());
        const double gain = testsupport::mixGain(out.left, 0, tone);
        s->onFocusLost();
        // Paused where the mix was: nothing lost.
        EXPECT_FALSE(s->get_playing());
        EXPECT_DOUBLE_EQ(s->get_time(), lost * 1000.0 / kRate);
        // With away at 0 nothing is mixed, so loss and return both reach the device in the same
        // mixing step.
        append(out, mix(c.away, {s.get()}));
        EXPECT_DOUBLE_EQ(s->get_time(), lost * 1000.0 / kRate);
        const long back = long(out.left.size());
        s->onFocus();
        ASSERT_TRUE(s->get_playing());
        append(out, mix(8 * step, {s.get()}));

        // No step steeper than the tone's own, with room for a fade-out and a rise together.
        const double own = steepest(out.left, 1, std::size_t(lost));
        EXPECT_LT(steepest(out.left, std::size_t(lost) - 8, out.left.size()), 2 * own);
        // Silent from one step after the loss to the return.
        if (c.away > step) {
            EXPECT_LT(testsupport::rms(out.left, std::size_t(lost + step), std::size_t(back)), 1e-6);
        }
        // Never silent after the return: every period of the tone after the rise's first fifth.
        for (long at = back + rise / 5; at + 100 <= back + 4 * step; at += 100) {
            // The bound is a tenth of the level of a sine of peak 0.5, whose rms is 0.5 / sqrt(2);
            // 100 frames are taken as one period.
            ASSERT_GT(testsupport::rms(out.left, std::size_t(at), std::size_t(at + 100)), 0.1 * gain * 0.5 / std::sqrt(2.0))
                << "at " << at - back << " frames from the return";
        }
        // Once the rise and the fade-out are over, the tone from where it paused, sample for sample.
        const long over = std::max(rise, lost + step - back);
        const std::vector<std::int16_t> rest = part(tone, lost + over, lost + 8 * step);
        EXPECT_EQ(testsupport::firstMismatch(out.left, std::size_t(back + over), rest, gain), rest.size());
        // Playing again, the clock is back to one block behind the mix.
        EXPECT_DOUBLE_EQ(s->get_time(), (lost + 8 * step - 512) * 1000.0 / kRate);
        s->stop();
    }
}

TEST_F(QvSoundTest, AnEndMovedBehindThePlayPositionCompletesInThatUpdate) {
    struct Case {
        bool looped;
        bool playingAfter;
        int loopCount;
        double timeAfter;
    } cases[] = {{false, false, 0, 0}, {true, true, 1, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.looped ? "looped" : "once");
        int completions = 0;
        auto s = QvSound::make()->loadEmbedded(kNoise, c.looped, false, [&] { ++completions; });
        s->loopTime = 100;
        s->play();
        advance(0.3, {s.get()});
        // The sound is near 300 ms, so the new end is already behind it.
        s->endTime = 200.0;
        // No audio update or kit event in between: the update itself finds the end passed.
        s->update(0);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(s->get_playing(), c.playingAfter);
        EXPECT_EQ(s->loopCount, c.loopCount);
        EXPECT_EQ(s->get_time(), c.timeAfter);
        // Looped, the sound goes from 100 to about 158 ms, still short of the end at 200, so no
        // second completion is due.
        advance(0.05, {s.get()});
        EXPECT_EQ(completions, 1);
        s->stop();
    }
}

TEST_F(QvSoundTest, ALoopRestartedByItsOnCompleteGoesOnFromLoopTime) {
    // The pass ends with onComplete, then the loop's next pass from loopTime: a restart made by
    // onComplete gives way to it.
    std::shared_ptr<QvSound> s;
    int completions = 0;
    // The lambda holds s by reference, since s gets its value only from this very statement and a
    // copy would be null.
    s = QvSound::make()->loadEmbedded(kNoise, true, false, [&] {
        if (++completions == 1) s->play(true, 1500);
    });
    s->loopTime = 500;
    s->play();
    advance(1.95, {s.get()});
    EXPECT_EQ(completions, 0);
    advance(0.1, {s.get()});
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(s->loopCount, 1);
    ASSERT_TRUE(s->get_playing());
    // Started again from 500 ms when the seam was told, between two blocks of the mix.
    const double at = s->get_time();
    // Had the restart at 1500 won, the time would be at least 1500.
    EXPECT_GE(at, 500);
    EXPECT_LT(at, 500 + 0.1 * 1000);
    advance(0.1, {s.get()});
    EXPECT_DOUBLE_EQ(s->get_time(), at + 9 * 512 * 1000.0 / kRate);
    // completions is destroyed before s, so the callback is dropped while what it refers to still
    // exists.
    s->onComplete = nullptr;
    s->stop();
}

TEST_F(QvSoundTest, ASecondFadeCancelsTheFirst) {
    auto s = loaded(kNoise);
    s->set_volume(0.8);
    s->play();
    bool firstDone = false, secondDone = false;
    s->fadeOut(1, 0, [&](quorvane::tweens::QvTween&) { firstDone = true; });
    tweens->update(0.5);
    EXPECT_NEAR(s->get_volume(), 0.4, 1e-9);
    s->fadeOut(1, 0.2, [&](quorvane::tweens::QvTween&) { secondDone = true; });
    // 1.2 s more bring the total to 1.7 s, well past the first fade's own end, so its callback
    // would have run had it not been cancelled.
    for (int i = 0; i < 12; ++i) tweens->update(0.1);
    EXPECT_FALSE(firstDone);
    EXPECT_TRUE(secondDone);
    EXPECT_NEAR(s->get_volume(), 0.2, 1e-9);
    EXPECT_TRUE(s->get_playing());
}

TEST_F(QvSoundTest, FadeInStartsAStoppedSoundFromSilence) {
    auto s = loaded(kNoise);
    // Without arguments the fade runs from 0 to 1 in one second and starts the stopped sound, so
    // 0.25 s give a volume of 0.25.
    s->fadeIn();
    ASSERT_TRUE(s->get_playing());
    EXPECT_NEAR(s->_channel->get_position(), 0, 15);
    tweens->update(0.25);
    EXPECT_NEAR(s->get_volume(), 0.25, 1e-9);
    tweens->update(0.75);
    EXPECT_EQ(s->get_volume(), 1);
}

TEST_F(QvSoundTest, StreamingNamesTheMissingOrUnstreamableAsset) {
    auto s = QvSound::make()->loadStreamed("sounds/noise");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(s->get_length(), 2000.0);
    EXPECT_TRUE(s->exists);
    s->play();
    EXPECT_TRUE(s->get_playing());

    // The errors are reported by the loads themselves, in the order of loading. The missing sound
    // still exists but has no _sound, so play does nothing.
    auto missing = QvSound::make()->loadStreamed("sounds/none");
    auto script = QvSound::make()->loadStreamed("sounds/script.ogg");
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{
            "Could not find a Sound asset with an ID of 'sounds/none'.",
            "Unable to stream SOUND asset with ID \"sounds/script.ogg\". Expected a .OGG/Vorbis file"}));
    EXPECT_TRUE(missing->exists);
    EXPECT_EQ(missing->_sound, nullptr);
    missing->play();
    EXPECT_FALSE(missing->get_playing());
}

TEST_F(QvSoundTest, DataThatIsNotOggLeavesTheSoundSilent) {
    const std::string junk = "not a sound at all";
    auto bytes = std::make_shared<kit::utils::ByteArray>(junk.data(), junk.size());
    auto s = QvSound::make()->loadByteArray(bytes);
    EXPECT_TRUE(s->exists);
    s->play();
    EXPECT_FALSE(s->get_playing());
    EXPECT_FALSE(s->active);
}

TEST_F(QvSoundTest, AURLLoadThatArrivesAfterTheSoundMovedOnIsIgnored) {
    const std::string url = std::string(QV_TEST_DATA) + "/media/tone.ogg";
    int loads = 0;
    auto s = QvSound::make()->loadFromURL(url, [&] { ++loads; });
    EXPECT_EQ(s->get_length(), 0);
    s->loadEmbedded(kNoise);
    // Gives the load started from the URL its chance to arrive; the embedded noise must keep its
    // place and the load callback must not run.
    advance(0.01);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(s->get_length(), 2000.0);
    s->play();
    EXPECT_TRUE(s->get_playing());

    // The counterpart: the same URL and the same 10 ms do deliver a load when nothing else
    // replaces it, so the zero above is no mere matter of timing.
    auto fresh = QvSound::make()->loadFromURL(url, [&] { ++loads; });
    advance(0.01);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(fresh->get_length(), 1000.0);
}

TEST_F(QvSoundTest, PitchReachesThePlayingSource) {
    auto s = loaded(kTone);
    s->set_pitch(1.5);
    s->play();
    EXPECT_EQ(s->_channel->get_source()->get_pitch(), 1.5);
    s->set_pitch(0.5);
    EXPECT_EQ(s->_channel->get_source()->get_pitch(), 0.5);
    // init puts the pitch back to 1.
    s->init();
    EXPECT_EQ(s->_channel->get_source()->get_pitch(), 1);
}

}  // namespace
