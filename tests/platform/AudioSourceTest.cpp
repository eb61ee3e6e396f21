#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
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
            AudioSource source(sine(0.05));
            int completions = 0;
            source.onComplete.add([&] { ++completions; });
            bool played = source.play();
            for (int i = 0; i < 40 && completions == 0; ++i) {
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

}  // namespace
