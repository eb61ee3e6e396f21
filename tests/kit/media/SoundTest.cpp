/*
 * Plays sounds into a loopback mixer at 44100 Hz, started by the fixture, and pulls the mix out
 * with render(). Rendering is what moves playback on, so positions, levels and completion events
 * are checked against the seconds rendered so far, not against a clock. ID3 and load-complete
 * events come another way, through Application::step(). The last two tests do without the fixture:
 * one loads embedded resources, the other runs in a child process that has no audio driver, where
 * real time passes and AudioManager::update() is called by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kit/events/Event.h"
#include "kit/media/Sound.h"
#include "kit/media/SoundChannel.h"
#include "kit/media/SoundMixer.h"
#include "kit/media/SoundTransform.h"
#include "kit/net/URLRequest.h"
#include "kit/utils/ByteArray.h"
#include "platform/app/Application.h"
#include "platform/media/AudioManager.h"
#include "platform/media/AudioSource.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tests/support/LoopbackMix.h"

namespace {

using kit::events::Event;
using kit::media::Sound;
using kit::media::SoundChannel;
using kit::media::SoundMixer;
using kit::media::SoundTransform;
using platform::media::AudioManager;

constexpr int kRate = 44100;
const std::string kTone = std::string(QV_TEST_DATA) + "/media/tone.ogg";
// Two seconds over several Ogg pages; its audio pages start at these byte offsets.
const std::string kNoise = std::string(QV_TEST_DATA) + "/media/noise.ogg";
// The bytes before this offset hold the headers and about the first half second. Tests cut or
// overwrite the file from around here to get a sound that still opens and has a good start.
constexpr std::size_t kNoiseSecondPage = 7508;

std::vector<unsigned char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using testsupport::crossings;
using testsupport::Mix;
using testsupport::rms;

// Rounds to whole frames, so 0.5 s is 22050. Calls follow on from one another: render(0.5) and
// then render(0.6) bring a playing channel to 1.1 s.
Mix render(double seconds) { return testsupport::renderLoopback(std::lround(seconds * kRate)); }

// Seconds of the mix that carry sound, counted in blocks of 256 frames.
double loudSeconds(const Mix& mix) {
    std::size_t loud = 0;
    // A last block of fewer than 256 frames is not counted, so the result can fall short by almost
    // 6 ms (256 / 44100 s).
    for (std::size_t i = 0; i + 256 <= mix.left.size(); i += 256)
        if (rms(mix.left, i, i + 256) > 0.05) loud += 256;
    return double(loud) / kRate;
}

class SoundTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
    // mixer being up.
    void SetUp() override { ASSERT_TRUE(AudioManager::initLoopback(kRate)) << AudioManager::failure(); }
    void TearDown() override {
        // The pause belongs to SoundMixer as a whole, not to a channel. A test that returned early
        // between pauseAll() and resumeAll() could otherwise leave later tests silent.
        SoundMixer::resumeAll();
        AudioManager::shutdown();
    }

    // Reports a failed load with its message but still returns the null, because ASSERT macros
    // only work in functions returning void. Callers have to check the pointer themselves.
    std::shared_ptr<Sound> tone() {
        std::string error;
        auto sound = Sound::fromFile(kTone, &error);
        EXPECT_NE(sound, nullptr) << error;
        return sound;
    }
};

// Counts one event type on a dispatcher.
struct Counter {
    int count = 0;
    void listen(kit::events::EventDispatcher& target, const std::string& type) {
        // The listener keeps the counter and the target by address, so the counter must neither
        // move nor go away while the target can still dispatch.
        target.addEventListener(type, [this, &target](Event& e) {
            ++count;
            EXPECT_EQ(e.get_target(), &target);
        });
    }
};

TEST_F(SoundTest, PlaysToItsEndAndCompletesOnce) {
    auto sound = tone();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->get_length(), 1000.0);
    auto channel = sound->play();
    ASSERT_NE(channel, nullptr);
    Counter completes;
    completes.listen(*channel, Event::SOUND_COMPLETE);

    Mix first = render(0.5);
    EXPECT_NEAR(channel->get_position(), 500.0, 20.0);
    // Leaves out the first 2048 frames, about 46 ms, so that the very start of playback does not
    // weigh on the level.
    EXPECT_GT(rms(first.left, 2048), 0.2);
    EXPECT_GT(channel->get_leftPeak(), 0.4);
    EXPECT_EQ(completes.count, 0);

    // 0.5 s and 0.6 s pass the end of the 1000 ms tone by 100 ms. The position must stop at the
    // length instead of reading 1100.
    render(0.6);
    EXPECT_EQ(completes.count, 1);
    EXPECT_EQ(channel->get_position(), 1000.0);
    EXPECT_EQ(channel->get_leftPeak(), 0.0);
    // Rendering on after the end shows that completion is not reported a second time.
    render(0.3);
    EXPECT_EQ(completes.count, 1);
}

TEST_F(SoundTest, AChannelNobodyHoldsPlaysOn) {
    auto sound = tone();
    ASSERT_NE(sound, nullptr);
    // The returned pointer is gone at the end of this statement, so the sound heard below cannot
    // depend on the caller keeping the channel.
    ASSERT_NE(sound->play(), nullptr);
    Mix mix = render(0.3);
    EXPECT_GT(rms(mix.left, 4096), 0.2);
}

TEST_F(SoundTest, LoopsRepeatTheStretchFromTheStartTime) {
    auto sound = tone();
    ASSERT_NE(sound, nullptr);
    // 200 ms from 800 ms, three times.
    auto channel = sound->play(800, 2);
    ASSERT_NE(channel, nullptr);
    Counter completes;
    completes.listen(*channel, Event::SOUND_COMPLETE);
    // The passes end at 0.2, 0.4 and 0.6 s. This render stops inside the third, so nothing has
    // completed yet; the next one runs to 0.9 s and goes past the end.
    Mix mix = render(0.5);
    EXPECT_EQ(completes.count, 0);
    Mix rest = render(0.4);
    EXPECT_EQ(completes.count, 1);
    // Both renders are joined so that the sound is measured over the whole run: three passes of
    // 0.2 s make 0.6 s. The 20 ms of tolerance covers the 256-frame blocks.
    mix.left.insert(mix.left.end(), rest.left.begin(), rest.left.end());
    EXPECT_NEAR(loudSeconds(mix), 0.6, 0.02);

    // A start past the end completes at once, having played nothing.
    auto late = sound->play(5000);
    ASSERT_NE(late, nullptr);
    Counter lateCompletes;
    lateCompletes.listen(*late, Event::SOUND_COMPLETE);
    render(0.05);
    EXPECT_EQ(lateCompletes.count, 1);
}

TEST_F(SoundTest, ALoopedChannelGoesRoundWithNoGap) {
    const auto samples = testsupport::decodedMono(kNoise);
    const long frames500 = kRate / 2, frames1500 = 3 * kRate / 2;
    // The first letter selects how the sound is made: d decodes the whole file, s streams it, and
    // w starts with an empty sound that gets its bytes only after play(), setLoop() and the
    // listeners are in place.
    for (const char* kind : {"decoded", "streamed", "waiting for its data"}) {
        SCOPED_TRACE(kind);
        std::shared_ptr<Sound> sound = kind[0] == 'd'   ? Sound::fromFile(kNoise)
                                       : kind[0] == 's' ? Sound::streamFile(kNoise)
                                                        : std::make_shared<Sound>();
        ASSERT_NE(sound, nullptr);
        auto channel = sound->play();
        ASSERT_NE(channel, nullptr);
        // From 500 ms to 1500 ms twice more after the first pass.
        channel->setLoop(500, 1500.0, 2);
        std::vector<std::string> events;
        for (const auto& type : {Event::SOUND_LOOP, Event::SOUND_COMPLETE})
            channel->addEventListener(type, [&events](Event& e) { events.push_back(e.get_type()); });
        // The data comes last on purpose here: the loop set on a channel that has no data yet must
        // still hold once the sound starts.
        if (kind[0] == 'w') {
            const auto bytes = bytesOf(kNoise);
            sound->loadCompressedDataFromByteArray(bytes, bytes.size());
        }
        // The first pass runs from 0 to 1500 ms and two more of 1000 ms follow, 3.5 s in all. That
        // leaves the last 0.5 s of the render to be silent.
        Mix mix = render(4.0);
        const auto plays = testsupport::looped(samples, 0, frames500, frames1500, 2);
        // The gain is worked out from the mix first, so the comparison judges the waveform and not
        // its loudness. A frame lost or doubled at a seam would shift everything after it and show
        // up as a mismatch.
        const double gain = testsupport::mixGain(mix.left, 0, plays);
        EXPECT_EQ(testsupport::firstMismatch(mix.left, 0, plays, gain), plays.size());
        EXPECT_LT(rms(mix.left, plays.size()), 1e-6);
        EXPECT_EQ(events, (std::vector<std::string>{"soundLoop", "soundLoop", "soundComplete"}));
        // Only the repeats count as loops, not the first pass: three passes give 2, in step with
        // the two soundLoop events.
        EXPECT_EQ(channel->get_playhead().loops, 2);
        EXPECT_EQ(channel->get_position(), 1500.0);
    }
}

TEST_F(SoundTest, PositionStopAndPauseAll) {
    auto sound = tone();
    ASSERT_NE(sound, nullptr);
    auto channel = sound->play();
    ASSERT_NE(channel, nullptr);
    Counter completes;
    completes.listen(*channel, Event::SOUND_COMPLETE);
    render(0.2);
    EXPECT_NEAR(channel->get_position(), 200.0, 20.0);

    SoundMixer::pauseAll();
    EXPECT_TRUE(SoundMixer::get_paused());
    // Read after the pause, so the later comparison can be exact: rendering while paused must not
    // move the position at all.
    const double at = channel->get_position();
    Mix paused = render(0.2);
    EXPECT_LT(rms(paused.left), 1e-6);
    EXPECT_EQ(channel->get_position(), at);
    SoundMixer::resumeAll();
    render(0.1);
    // The 0.2 s rendered during the pause must not be made up for on resuming, so only the new 0.1
    // s is added.
    EXPECT_NEAR(channel->get_position(), at + 100.0, 20.0);

    channel->stop();
    const double stoppedAt = channel->get_position();
    EXPECT_NEAR(stoppedAt, 300.0, 25.0);
    // The tone was stopped near 300 ms, so another full second would have taken it past its end.
    // The count of 0 therefore shows that stop() is not reported as completion.
    Mix silent = render(1.0);
    EXPECT_LT(rms(silent.left), 1e-6);
    EXPECT_EQ(completes.count, 0);
    EXPECT_EQ(channel->get_position(), stoppedAt);

    // A stopped sound can be played again. Positions count from the start of the sound, not from
    // the start time given, so this channel begins at 900 and not at 0.
    auto again = sound->play(900);
    ASSERT_NE(again, nullptr);
    render(0.02);
    EXPECT_GE(again->get_position(), 900.0);
}

TEST_F(SoundTest, VolumePanAndPitchReachTheMix) {
    auto sound = tone();
    ASSERT_NE(sound, nullptr);
    auto full = sound->play();
    ASSERT_NE(full, nullptr);
    Mix reference = render(0.1);
    // The level at full volume and centre pan, which the checks below use as their measure.
    const double level = rms(reference.left, 2048);
    EXPECT_NEAR(level / rms(reference.right, 2048), 1.0, 0.02);
    // Stopped so that the next render holds the new channel alone; two at once would spoil the
    // ratio.
    full->stop();

    SoundTransform quiet(0.5);
    auto channel = sound->play(0, 0, quiet);
    ASSERT_NE(channel, nullptr);
    Mix half = render(0.1);
    EXPECT_NEAR(rms(half.left, 2048) / level, 0.5, 0.03);

    SoundTransform left(1, -1);
    channel->set_soundTransform(left);
    left.volume = 0;  // the channel keeps its own copy
    EXPECT_EQ(channel->get_soundTransform().volume, 1.0);
    EXPECT_EQ(channel->get_soundTransform().pan, -1.0);
    Mix panned = render(0.1);
    // Panning hard left raises the left side above its centred level instead of leaving it the
    // same, while the right side drops to under 2% of it.
    EXPECT_GT(rms(panned.left, 2048), level);
    EXPECT_LT(rms(panned.right, 2048), 0.02 * level);

    channel->set_soundTransform(SoundTransform());
    ASSERT_NE(channel->get_source(), nullptr);
    // 0.15 s is 6615 frames, enough for the counting window from 2048 to 2048 + 4410 = 6458.
    Mix normal = render(0.15);
    EXPECT_NEAR(crossings(normal.left, 2048, 2048 + kRate / 10), 88, 3);
    // Pitch 2 plays the tone twice as fast, so the same 0.1 s window holds twice the crossings:
    // 176 instead of 88.
    channel->get_source()->set_pitch(2);
    Mix fast = render(0.15);
    EXPECT_NEAR(crossings(fast.left, 2048, 2048 + kRate / 10), 176, 4);
}

TEST_F(SoundTest, AllVoicesBusyGivesNoChannel) {
    auto sound = tone();
    ASSERT_NE(sound, nullptr);
    std::vector<std::shared_ptr<SoundChannel>> channels;
    // The bound only matters if voices never run out; the loop then ends with 4096 channels and
    // the check after it fails.
    for (int i = 0; i < 4096; ++i) {
        auto channel = sound->play(0, 0, SoundTransform(0.001));
        if (!channel) break;
        channels.push_back(channel);
    }
    ASSERT_LT(channels.size(), 4096u);
    EXPECT_EQ(sound->play(), nullptr);
    channels.front()->stop();
    EXPECT_NE(sound->play(), nullptr);  // a stopped channel frees its voice
}

TEST_F(SoundTest, StreamsAFileAndADamagedStreamEndsOnlyItself) {
    std::string error;
    auto music = Sound::streamFile(kTone, &error);
    ASSERT_NE(music, nullptr) << error;
    EXPECT_EQ(music->get_length(), 1000.0);
    EXPECT_EQ(music->get_id3().songName, "Tone");

    // Everything after the first half second overwritten.
    auto bytes = bytesOf(kNoise);
    // The cast keeps the low byte of the product: at 7508 it is 52556, which leaves 76. The
    // headers lie before this point, so the file still opens and the damage is met only during
    // playback.
    for (std::size_t i = kNoiseSecondPage; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7);
    const std::string damagedPath = ::testing::TempDir() + "damaged-tone.ogg";
    std::ofstream(damagedPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto damaged = Sound::streamFile(damagedPath, &error);
    ASSERT_NE(damaged, nullptr) << error;

    // The two streams are panned to opposite sides, so the level measured on the left below comes
    // from the good one.
    auto good = music->play(0, 0, SoundTransform(1, -1));
    auto bad = damaged->play(0, 0, SoundTransform(1, 1));
    ASSERT_NE(good, nullptr);
    ASSERT_NE(bad, nullptr);
    Counter goodCompletes, badCompletes;
    goodCompletes.listen(*good, Event::SOUND_COMPLETE);
    badCompletes.listen(*bad, Event::SOUND_COMPLETE);
    // After 0.8 s the damaged stream has run out, having about half a second of usable sound,
    // while the tone still has 0.2 s to go.
    Mix mix = render(0.8);
    EXPECT_EQ(badCompletes.count, 1);
    EXPECT_EQ(goodCompletes.count, 0);
    EXPECT_GT(rms(mix.left, mix.left.size() - 4096), 0.2);  // the good stream still plays
    render(0.3);
    EXPECT_EQ(goodCompletes.count, 1);
    std::remove(damagedPath.c_str());
}

TEST_F(SoundTest, BadDataGivesNoSoundOrLeavesItEmpty) {
    std::string error;
    const std::string text = "not a sound at all";
    const std::span<const unsigned char> textBytes(reinterpret_cast<const unsigned char*>(text.data()),
                                                   text.size());
    EXPECT_EQ(Sound::fromBytes(textBytes, &error), nullptr);
    EXPECT_EQ(error, "not an Ogg Vorbis sound");
    EXPECT_EQ(Sound::fromFile("/no/such/sound.ogg", &error), nullptr);
    EXPECT_EQ(error, "\"/no/such/sound.ogg\" is missing or not an Ogg Vorbis sound");
    // This file exists but holds no sound, so the refusal comes from its content and not from a
    // missing path.
    EXPECT_EQ(Sound::streamFile(std::string(QV_TEST_DATA) + "/media/make-fixtures.sh", &error), nullptr);

    auto bytes = bytesOf(kNoise);
    EXPECT_EQ(Sound::fromBytes(std::span(bytes.data(), 2000)), nullptr);  // cut inside the headers
    // Cut part way: what came before the cut plays.
    auto whole = Sound::fromBytes(bytes);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->get_length(), 2000.0);
    // The 100 bytes past the page start belong to a page that is cut short. The load still
    // succeeds, with a length near 500 ms.
    auto cut = Sound::fromBytes(std::span(bytes.data(), kNoiseSecondPage + 100));
    ASSERT_NE(cut, nullptr);
    EXPECT_NEAR(cut->get_length(), 500.0, 30.0);

    std::vector<std::string> traces;
    // The sink is global and refers to a local vector, so it must be taken out before this
    // function returns. An ASSERT in between could return early and leave it pointing at a dead
    // object.
    runtime::setTraceSink([&](const char*, int, std::string_view m) { traces.emplace_back(m); });
    Sound empty;
    empty.loadCompressedDataFromByteArray(textBytes, textBytes.size());
    runtime::setTraceSink(nullptr);
    EXPECT_EQ(empty.get_length(), 0.0);
    EXPECT_EQ(traces, std::vector<std::string>{"Cannot load the sound data: not an Ogg Vorbis sound"});

    // The length given counts, not the size of the bytes.
    Sound prefix;
    prefix.loadCompressedDataFromByteArray(bytes, kNoiseSecondPage + 100);
    EXPECT_EQ(prefix.get_length(), cut->get_length());
}

TEST_F(SoundTest, TagsAndLateDataArriveOnTheMainLoop) {
    platform::app::Application app;
    auto bytes = bytesOf(kTone);

    // Channels of an empty sound wait in silence and start when its data comes.
    auto sound = std::make_shared<Sound>();
    EXPECT_EQ(sound->get_length(), 0.0);
    EXPECT_FALSE(sound->get_id3().songName.has_value());
    // With no data there is nothing to attach a source to, yet play() returns a channel and not
    // null. It keeps the 500 ms start time as its position until the data comes.
    auto channel = sound->play(500);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->get_source(), nullptr);
    EXPECT_EQ(channel->get_position(), 500.0);
    Counter completes, tags;
    completes.listen(*channel, Event::SOUND_COMPLETE);
    tags.listen(*sound, Event::ID3);
    Mix quiet = render(0.1);
    EXPECT_LT(rms(quiet.left), 1e-6);

    sound->loadCompressedDataFromByteArray(bytes, bytes.size());
    EXPECT_EQ(sound->get_length(), 1000.0);
    const auto& id3 = sound->get_id3();
    EXPECT_EQ(id3.songName, "Tone");
    EXPECT_EQ(id3.artist, "Pawrindle tests");
    EXPECT_EQ(id3.album, "Fixtures");
    EXPECT_EQ(id3.year, "2024");
    EXPECT_EQ(id3.genre, "Test");
    EXPECT_EQ(id3.track, "3");
    EXPECT_EQ(id3.comment, "A plain sine");
    EXPECT_EQ(tags.count, 0);  // delivered by the loop, not inside the call
    app.step();
    EXPECT_EQ(tags.count, 1);
    // A second step shows that the event is sent once and not on every turn of the loop.
    app.step();
    EXPECT_EQ(tags.count, 1);

    ASSERT_NE(channel->get_source(), nullptr);
    // Starting at 500 ms leaves half a second of the tone: it still sounds through this 0.3 s and
    // completes within the next.
    Mix loud = render(0.3);
    EXPECT_GT(rms(loud.left, 2048), 0.2);
    render(0.3);
    EXPECT_EQ(completes.count, 1);
}

TEST_F(SoundTest, LoadsLocalFilesAndTellsWhenDone) {
    platform::app::Application app;
    std::vector<std::string> traces;
    runtime::setTraceSink([&](const char*, int, std::string_view m) { traces.emplace_back(m); });
    struct Case {
        std::string url;
        double length;  // 0: refused
        std::string trace;
    };
    const std::string noisePath = std::string(QV_TEST_DATA) + "/media/noise.ogg";
    // The substr call drops the 9 characters of "noise.ogg", and "n%6Fise.ogg" takes their place,
    // %6F being the letter o. The %00 case stands for a zero byte inside the path and must be
    // refused, not cut down to the part before it.
    const Case cases[] = {
        {kTone, 1000, ""},
        // Escapes are decoded, the host may be given as localhost.
        {"file://" + noisePath.substr(0, noisePath.size() - 9) + "n%6Fise.ogg", 2000, ""},
        {"FILE://localhost" + kTone, 1000, ""},
        {"http://example.invalid/tone.ogg", 0,
         "Cannot load the sound \"http://example.invalid/tone.ogg\": only local files can be loaded"},
        {"file://" + kTone + "%00.txt", 0,
         "Cannot load the sound \"file://" + kTone + "%00.txt\": only local files can be loaded"},
        {"file:///no/such.ogg", 0,
         "Cannot load the sound \"file:///no/such.ogg\": \"/no/such.ogg\" is missing or not an Ogg Vorbis "
         "sound"},
    };
    for (const Case& c : cases) {
        // Emptied for each case so that the traces compared below belong to this URL alone.
        traces.clear();
        auto sound = std::make_shared<Sound>();
        Counter completes;
        completes.listen(*sound, Event::COMPLETE);
        sound->load(kit::net::URLRequest(c.url));
        EXPECT_EQ(sound->get_length(), c.length) << c.url;
        // The length is known as soon as load() returns, but listeners hear of it only from the
        // loop.
        EXPECT_EQ(completes.count, 0);
        app.step();
        app.step();
        EXPECT_EQ(completes.count, c.length > 0 ? 1 : 0) << c.url;
        EXPECT_EQ(traces, c.trace.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.trace});
    }
    runtime::setTraceSink(nullptr);

    // A sound let go of before the loop comes round gets no event, and nothing breaks.
    auto gone = std::make_shared<Sound>();
    gone->load(kit::net::URLRequest(kTone));
    // Lets go of the sound after load() has returned but before step() would deliver its event.
    gone.reset();
    app.step();
}

TEST_F(SoundTest, ReadsCompressedDataFromTheArraysPosition) {
    auto bytes = bytesOf(kNoise);
    std::vector<std::uint8_t> withHeader = {1, 2, 3};
    withHeader.insert(withHeader.end(), bytes.begin(), bytes.end());
    kit::utils::ByteArray array(withHeader);
    // Loading begins at the position, here just past the three filler bytes, and leaves the
    // position where it was.
    array.set_position(3);
    Sound sound;
    sound.loadCompressedDataFromByteArray(array, kNoiseSecondPage + 100);
    EXPECT_NEAR(sound.get_length(), 500.0, 30.0);
    EXPECT_EQ(array.get_position(), 3u);
    // Counted from position 3, this length reaches three bytes past the end of the array. The load
    // still gives the full 2000 ms and replaces the shorter sound loaded before.
    sound.loadCompressedDataFromByteArray(array, array.get_length());
    EXPECT_EQ(sound.get_length(), 2000.0);
}

// A sound class: a subclass that loads its embedded resource when made.
class Beep : public Sound {
public:
    Beep() { __loadResource("quorvane/sounds/beep.ogg"); }
};

class Unknown : public Sound {
public:
    // The error leaves the constructor as an exception, so no half-made object remains.
    Unknown() { __loadResource("quorvane/sounds/no-such-sound.ogg"); }
};

TEST(SoundClass, LoadsItsEmbeddedResource) {
    auto beep = std::make_shared<Beep>();
    EXPECT_GT(beep->get_length(), 0.0);
    try {
        Unknown unknown;
        // Reached only when the constructor did not throw; FAIL() then ends the test.
        FAIL() << "a missing resource was loaded";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "No embedded resource \"quorvane/sounds/no-such-sound.ogg\"");
    }
}

TEST(SoundWithoutDevice, PlaysInSilenceToItsEnd) {
    // This style starts the test program afresh for the child instead of carrying on from a plain
    // fork, so no audio state is inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a fresh process, so the audio library meets the missing driver on its first use.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            auto sound = Sound::fromFile(kTone);
            auto channel = sound ? sound->play(900) : nullptr;
            int completes = 0;
            if (channel) channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { ++completes; });
            for (int i = 0; i < 50 && completes == 0; ++i) {
                // Starting at 900 ms leaves 100 ms to play. Fifty turns of 10 ms give it at least
                // 500 ms, and the loop ends as soon as completion has been counted.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                AudioManager::update();
            }
            std::exit(channel && !AudioManager::available() && completes == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "Sound is off: no audio output device could be opened");
}

}  // namespace
