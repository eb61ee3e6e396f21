/*
 * Checks the sounds SfxManager starts: a pitched blip for a letter, and effects for picking up and
 * delivering a task. The fixture registers a long and a short asset for speech and again for
 * effects, so a test can tell by length which one was played. A test triggers sounds, then reads
 * them back through playing(), which picks the live ones out of the global sound list in list
 * order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/sfx/SfxManager.h"
#include "tests/game/sfx/GameSoundFixture.h"

namespace {

using game::sfx::SfxManager;
using quorvane::QvG;

class SfxManagerTest : public game::testbed::GameSoundTest {
protected:
    void SetUp() override {
        GameSoundTest::SetUp();
        sound("assets/sounds/speech/a.ogg", "long").sound("assets/sounds/speech/b.ogg", "short");
        sound("assets/sounds/sfx/three_tone_2.ogg", "long")
            .sound("assets/sounds/sfx/power_up_1.ogg", "short");
        install();
    }
    std::vector<std::shared_ptr<quorvane::sound::QvSound>> playing() const {
        std::vector<std::shared_ptr<quorvane::sound::QvSound>> out;
        // An entry is tested for null before its flags are read, since the list can hold empty
        // slots.
        for (auto& s : QvG::sound->list->members)
            if (s && s->exists && s->get_playing()) out.push_back(s);
        return out;
    }

    SfxManager sfx;
};

TEST_F(SfxManagerTest, OnlyLettersAToZSpeak) {
    // The first entry is the two UTF-8 bytes of an accented e, so a letter outside A to Z is
    // silent too.
    for (const char* silent : {"\xC3\xA9", "1", "?", " ", ""}) sfx.playVoiceChar(silent, 1.0);
    EXPECT_TRUE(playing().empty());
    sfx.playVoiceChar("A", 1.0);
    sfx.playVoiceChar("a", 1.2);
    auto sounds = playing();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_DOUBLE_EQ(sounds[0]->get_length(), sounds[1]->get_length());
    EXPECT_NEAR(sounds[0]->get_length(), 200, 1);
    EXPECT_DOUBLE_EQ(sounds[0]->get_pitch(), 1.5);
    EXPECT_DOUBLE_EQ(sounds[1]->get_pitch(), 1.2 * 1.5);
}

TEST_F(SfxManagerTest, PanIsDrawnBeforeVolume) {
    // A second generator with the same seed foretells the values. Pan has to be drawn first here
    // as well: swapping the two draws would change both numbers.
    quorvane::math::QvRandom same(7);
    const double pan = same.float_(-0.1, 0.1);
    const double volume = same.float_(0.5, 0.7);
    sfx.playVoiceChar("a", 1.0);
    auto sounds = playing();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NEAR(sounds[0]->get_pan(), pan, 1e-6);
    EXPECT_DOUBLE_EQ(sounds[0]->get_volume(), volume);
}

TEST_F(SfxManagerTest, LongBlipsAreCutShortOnesEndAlone) {
    sfx.playVoiceChar("a", 1.0);
    sfx.playVoiceChar("b", 1.0);
    ASSERT_EQ(playing().size(), 2u);
    advance(0.04);
    ASSERT_EQ(playing().size(), 1u);  // the 0.03 s blip ended by itself
    auto longOne = playing()[0];
    // All steps together make 0.101 s, about half of the long clip's 0.2 s, so it is a timer that
    // stops it and not its own end.
    timers->update(0.05);
    EXPECT_TRUE(longOne->get_playing());
    timers->update(0.011);
    EXPECT_FALSE(longOne->get_playing());
    EXPECT_TRUE(playing().empty());
}

TEST_F(SfxManagerTest, EffectsPlayIndependentSoundsAtTheirVolumes) {
    sfx.playTaskPickup();
    sfx.playTaskDelivered();
    auto sounds = playing();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NE(sounds[0], sounds[1]);
    EXPECT_DOUBLE_EQ(sounds[0]->get_volume(), 0.3);
    EXPECT_NEAR(sounds[0]->get_length(), 200, 1);
    EXPECT_NEAR(sounds[1]->get_length(), 30, 1);
}

}  // namespace
