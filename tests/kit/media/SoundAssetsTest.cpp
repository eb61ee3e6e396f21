/*
 * Checks how sounds and streamed music are looked up by asset id, cached and refused, using a
 * library built from a manifest in the test data. The fixture registers that library and starts
 * loopback audio before each test, then undoes both, since the two are reached through static
 * calls that tests share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/media/Sound.h"
#include "kit/media/SoundChannel.h"
#include "kit/utils/Assets.h"
#include "platform/media/AudioManager.h"
#include "platform/media/AudioSource.h"

namespace {

using kit::media::Sound;
using kit::utils::AssetLibrary;
using kit::utils::Assets;

const std::string kMediaRoot = std::string(QV_TEST_DATA) + "/media";

class SoundAssets : public testing::Test {
protected:
    void SetUp() override {
        Assets::registerLibrary("default",
                                AssetLibrary::fromManifest(kMediaRoot + "/manifest/default.json", kMediaRoot));
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(platform::media::AudioManager::initLoopback());
    }
    void TearDown() override {
        Assets::registerLibrary("default", nullptr);
        platform::media::AudioManager::shutdown();
    }
};

TEST_F(SoundAssets, SoundsAreFoundByTypeDecodedAndCached) {
    EXPECT_TRUE(Assets::exists("sounds/tone.ogg", "SOUND"));
    EXPECT_FALSE(Assets::exists("text/tone.txt", "SOUND"));
    EXPECT_EQ(Assets::list("SOUND").size(), 4u);

    auto tone = Assets::getSound("sounds/tone.ogg");
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->get_length(), 1000.0);
    EXPECT_EQ(Assets::getSound("sounds/tone.ogg"), tone);
    // The held `tone` keeps its address taken, so a differing pointer here, or after the removal
    // below, does mean another object.
    EXPECT_NE(Assets::getSound("sounds/tone.ogg", false), tone);
    Assets::cache.removeSound("sounds/tone.ogg");
    EXPECT_NE(Assets::getSound("sounds/tone.ogg"), tone);

    EXPECT_EQ(Assets::getSound("sounds/script.ogg"), nullptr);  // not Ogg Vorbis
    EXPECT_EQ(Assets::getSound("sounds/gone.ogg"), nullptr);    // listed, not on disk
    EXPECT_EQ(Assets::getSound("sounds/unlisted.ogg"), nullptr);

    // Completion is checked with no wait, so the load must have finished by the time the call
    // returns.
    auto loaded = Assets::loadSound("sounds/noise.ogg");
    ASSERT_TRUE(loaded.isComplete());
    EXPECT_EQ(loaded.value()->get_length(), 2000.0);
    // Where getSound gives only null, loadSound carries the reason.
    auto failed = Assets::loadSound("sounds/script.ogg");
    ASSERT_TRUE(failed.isError());
    EXPECT_EQ(failed.error(), "The asset \"sounds/script.ogg\" is not a sound: not an Ogg Vorbis sound");
}

TEST_F(SoundAssets, MusicStreamsOnlyFromOggVorbisFiles) {
    auto music = Assets::getMusic("sounds/noise.ogg");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->get_length(), 2000.0);
    EXPECT_EQ(Assets::getMusic("sounds/noise.ogg"), music);
    // Streamed and decoded forms of one id are separate objects, so neither lookup may answer with
    // the other's.
    EXPECT_NE(Assets::getMusic("sounds/noise.ogg"), Assets::getSound("sounds/noise.ogg"));
    auto channel = music->play(1500);
    ASSERT_NE(channel, nullptr);
    ASSERT_NE(channel->get_source(), nullptr);
    // The source covers what is left after the start position: 2000 - 1500 = 500 ms.
    EXPECT_DOUBLE_EQ(channel->get_source()->get_length(), 500.0);
    channel->stop();

    EXPECT_EQ(Assets::getMusic("sounds/script.ogg"), nullptr);
    EXPECT_EQ(Assets::getMusic("sounds/gone.ogg"), nullptr);
    EXPECT_EQ(Assets::getMusic("sounds/unlisted.ogg"), nullptr);
}

}  // namespace
