/*
 * Exercises the sound front end from its saved settings to playback. One fixture binds a save slot
 * and builds front ends that read it; the other drives the shared QvG::sound with a private
 * keyboard on a test stage and records each volume notification. Key tests go through real stage
 * events followed by a keyboard update and then a sound update, in that order. The playback tests
 * advance time by hand and look at how sounds are pooled, kept, loaded and paused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "kit/events/KeyboardEvent.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/input/keyboard/QvKey.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/sound/QvSoundGroup.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/system/ui/QvSoundTray.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSignal1.h"
#include "tests/quorvane/input/InputStage.h"
#include "tests/quorvane/sound/SoundFixture.h"
#include "tests/quorvane/support/LogCapture.h"
#include "tests/quorvane/util/SaveFixture.h"

namespace {

using quorvane::QvG;
using quorvane::input::keyboard::QvKey;
using quorvane::input::keyboard::QvKeyboard;
using quorvane::sound::QvSound;
using quorvane::system::frontEnds::SoundFrontEnd;
using runtime::Dynamic;

// The slot has to be bound after the base fixture is set up and destroyed before the base is torn
// down, as QvG::save is used in both steps.
class SoundPrefs : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        ASSERT_TRUE(QvG::save->bind("Pawrindle"));
    }
    void TearDown() override {
        QvG::save->destroy();
        SaveFixture::TearDown();
    }
};

TEST_F(SoundPrefs, SavedVolumeAndMuteAreReadOnceNeverThrowing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Values of the wrong type are converted rather than refused: true counts as volume 1, text
    // and NaN end up as 0, and 1.7 is cut to 1. A null field leaves the defaults of volume 1 and
    // not muted.
    struct Case {
        const char* name;
        Dynamic volume, mute;
        double expectedVolume;
        bool expectedMute;
    } cases[] = {
        {"none", Dynamic(), Dynamic(), 1, false},
        {"0.3 and true", Dynamic(0.3), Dynamic(true), 0.3, true},
        {"clamped", Dynamic(1.7), Dynamic(false), 1, false},
        {"text", Dynamic("x"), Dynamic(0), 0, false},
        {"NaN", Dynamic(nan), Dynamic("yes"), 0, true},
        {"boolean", Dynamic(true), Dynamic(1), 1, true},
        {"whole", Dynamic(0), Dynamic(""), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QvG::save->data.setField("volume", c.volume);
        QvG::save->data.setField("mute", c.mute);
        // Built after both fields are written, because the saved values are picked up during
        // construction.
        SoundFrontEnd frontEnd;
        EXPECT_EQ(frontEnd.volume, c.expectedVolume);
        EXPECT_EQ(frontEnd.muted, c.expectedMute);
    }
    // Without a bound slot the front end has nothing to read and falls back to the same defaults
    // as the "none" row.
    QvG::save->destroy();
    SoundFrontEnd unbound;
    EXPECT_EQ(unbound.volume, 1);
    EXPECT_FALSE(unbound.muted);
}

// Works on the shared QvG::sound, so each test has to leave it empty. The host stage is a member
// and thus exists before SetUp creates the keyboard that listens to key events sent there.
class SoundFrontEndTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        previousKeys = QvG::keys;
        QvG::keys = std::make_shared<QvKeyboard>();
        sound().onVolumeChange->add([this](double v) { notified.push_back(v); });
    }
    void TearDown() override {
        // The forced form also clears persistent music, which a plain destroy would carry over
        // into the next test. It runs while the base fixture is still up.
        sound().destroy(true);
        QvG::keys = previousKeys;
        SoundFixture::TearDown();
    }
    static SoundFrontEnd& sound() { return *QvG::sound; }

    void key(const std::string& type, int code) {
        kit::events::KeyboardEvent event(type, true, false, 0, code);
        host.stage->dispatchEvent(event);
    }
    // One update step in which the keys were released.
    void release(std::initializer_list<int> codes) {
        // Two steps are played: one with the keys going down and one with them going up. Codes
        // passed together change in the same step, which lets a test pit two keys against each
        // other. The keyboard updates before the sound each time, so the sound sees the state of
        // the current step.
        for (int code : codes) key(kit::events::KeyboardEvent::KEY_DOWN, code);
        QvG::keys->update();
        sound().update(0);
        for (int code : codes) key(kit::events::KeyboardEvent::KEY_UP, code);
        QvG::keys->update();
        sound().update(0);
    }

    quorvane::testbed::InputStage host;
    std::shared_ptr<QvKeyboard> previousKeys;
    std::vector<double> notified;
};

TEST_F(SoundFrontEndTest, TheVolumeSetterClampsAndNotifies) {
    struct Case {
        double given, stored;
    } cases[] = {{1.7, 1}, {-0.2, 0}, {0.25, 0.25}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    std::vector<double> handled;
    // The handler and the signal are fed separately; comparing the two lists later shows that both
    // get the same values in the same order.
    sound().volumeHandler = [&](double v) { handled.push_back(v); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(sound().set_volume(c.given), c.stored);
        EXPECT_EQ(sound().volume, c.stored);
    }
    // While muted, listeners are told 0 but the 0.5 is still stored. This gives the fifth entry,
    // after 1, 0, 0.25 and the 0 from NaN, and it lets changeVolume below reach 0.6.
    sound().muted = true;
    sound().set_volume(0.5);
    EXPECT_EQ(handled, (std::vector<double>{1, 0, 0.25, 0, 0}));
    EXPECT_EQ(notified, handled);
    // Unmutes first, then notifies with the raised volume.
    sound().changeVolume(0.1);
    EXPECT_FALSE(sound().muted);
    EXPECT_EQ(notified.back(), 0.6);
}

TEST_F(SoundFrontEndTest, VolumeKeysActOnReleaseInTenthSteps) {
    sound().set_volume(0);
    // Adding 0.1 ten times in doubles stops just short of 1, so an eleventh press is needed to
    // reach the limit. Going down leaves a tiny rest above 0 in the same way, and the eleventh
    // press clamps it. The exact comparisons pin this step-by-step sum; rounding the volume after
    // each step would break them.
    for (int i = 0; i < 10; ++i) release({QvKey::PLUS});
    EXPECT_EQ(sound().volume, 0.9999999999999999);
    release({QvKey::NUMPADPLUS});
    EXPECT_EQ(sound().volume, 1);
    for (int i = 0; i < 10; ++i) release({QvKey::MINUS});
    EXPECT_EQ(sound().volume, 1.3877787807814457e-16);
    release({QvKey::NUMPADMINUS});
    EXPECT_EQ(sound().volume, 0);

    // Mute wins over a volume key of the same step; holding does nothing.
    sound().set_volume(0.5);
    // Had PLUS acted as well, the volume would be 0.6.
    release({QvKey::ZERO, QvKey::PLUS});
    EXPECT_TRUE(sound().muted);
    EXPECT_EQ(sound().volume, 0.5);
    // The key goes down and is never let up, so three steps pass without a release and the volume
    // stays put.
    key(kit::events::KeyboardEvent::KEY_DOWN, QvKey::PLUS);
    for (int i = 0; i < 3; ++i) {
        QvG::keys->update();
        sound().update(0);
    }
    EXPECT_EQ(sound().volume, 0.5);
}

TEST_F(SoundFrontEndTest, PlayReusesDestroyedPoolSounds) {
    auto first = sound().play(kTone);
    EXPECT_TRUE(first->get_playing());
    EXPECT_TRUE(first->autoDestroy);
    EXPECT_EQ(first->group, sound().defaultSoundGroup);
    // Twelve steps of 0.1 make 1.2 seconds, enough for the tone to end and destroy itself.
    for (int i = 0; i < 12; ++i) advance(0.1, {});
    sound().update(0);
    EXPECT_FALSE(first->exists);
    auto second = sound().play(kTone);
    // The destroyed object is handed out again, so the list doesn't grow. A caller that keeps a
    // pointer to an ended sound may find it playing something else.
    EXPECT_EQ(second, first);
    EXPECT_EQ(sound().list->length, 1);
    // A finished sound that keeps existing is not handed out again.
    auto kept = sound().play(kTone, 1, false, nullptr, false);
    // The second sound still exists, so the pool has nothing to reuse and gains a member.
    EXPECT_NE(kept, first);
    EXPECT_EQ(sound().list->length, 2);
}

TEST_F(SoundFrontEndTest, DestroyKeepsPersistentSoundsUnlessForced) {
    sound().startMusic(kNoise, 0.5, true);
    // Holding our own pointer keeps the object alive, so its exists flag can be read after the
    // front end has let go of it.
    auto music = sound().music;
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->persist);
    EXPECT_EQ(music->group, sound().defaultMusicGroup);
    auto a = sound().play(kTone);
    auto b = sound().play(kTone);
    // The plain form spares music because it is persistent; the two pooled effects are destroyed.
    // Forcing it ends the music too and clears the music pointer.
    sound().destroy();
    EXPECT_EQ(sound().music, music);
    EXPECT_TRUE(music->get_playing());
    EXPECT_FALSE(a->exists);
    EXPECT_FALSE(b->exists);
    sound().destroy(true);
    EXPECT_EQ(sound().music, nullptr);
    EXPECT_FALSE(music->exists);
}

TEST_F(SoundFrontEndTest, RecycleMusicStopsAndRewindsTheSameObject) {
    sound().startMusic(kNoise, 1, false);
    auto music = sound().music;
    // Moves playback on first, so that a time of 0 afterwards means a rewind.
    advance(0.3, {music.get()});
    auto again = sound().recycleMusic();
    EXPECT_EQ(again, music);
    EXPECT_FALSE(music->get_playing());
    EXPECT_EQ(music->get_time(), 0);
    // Recycling leaves the object marked as persistent, so it would survive a plain destroy.
    EXPECT_TRUE(music->persist);
}

TEST_F(SoundFrontEndTest, LoadWarnsWithoutAnAssetOrWithBoth) {
    quorvane::test::WarningCapture warnings;
    EXPECT_EQ(sound().load(), nullptr);
    int loads = 0;
    // With both sources given, the embedded tone wins and the URL is merely reported. No time is
    // advanced before the checks, so an embedded sound calls its load callback within load()
    // itself.
    auto loaded = sound().load(kTone, 0.5, false, nullptr, false, true, std::string("elsewhere.ogg"), nullptr,
                               [&] { ++loads; });
    EXPECT_EQ(warnings.texts,
              (std::vector<std::string>{
                  "QvG.sound.load() requires either\nan embedded sound or a URL to work.",
                  "QvG.sound.load() received both an embedded asset and a url, ignoring url."}));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->get_playing());
    EXPECT_EQ(loaded->get_volume(), 0.5);
    EXPECT_EQ(loads, 1);
}

TEST_F(SoundFrontEndTest, URLSoundsKeepTheirGroupAndStartWhenLoaded) {
    auto group = std::make_shared<quorvane::sound::QvSoundGroup>(0.5);
    int loads = 0;
    // No volume is passed for the sound, so the 0.5 measured on its channel at the end comes from
    // the group.
    auto s = sound().playFromURL(std::string(QV_TEST_DATA) + "/media/tone.ogg", group, [&] { ++loads; });
    EXPECT_EQ(s->group, group);
    // A URL sound gets a step of time before its callback is counted, unlike the embedded one in
    // the test above.
    advance(0.01);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(s->get_playing());
    EXPECT_EQ(s->get_length(), 1000.0);
    EXPECT_EQ(channelVolume(*s), 0.5);
}

TEST_F(SoundFrontEndTest, FocusAndPauseReachMusicAndPool) {
    sound().startMusic(kNoise, 1, true);
    auto effect = sound().play(kNoise);
    // Music is held outside the pool, so both are named here and both are checked after each focus
    // change.
    advance(0.2, {sound().music.get(), effect.get()});
    sound().onFocusLost();
    EXPECT_FALSE(sound().music->get_playing());
    EXPECT_FALSE(effect->get_playing());
    sound().onFocus();
    EXPECT_TRUE(sound().music->get_playing());
    EXPECT_TRUE(effect->get_playing());
    sound().pause();
    // Pausing sets the sound's own flag, and resume() then has to bring it back to playing.
    EXPECT_TRUE(effect->_paused);
    sound().resume();
    EXPECT_TRUE(effect->get_playing());
}

}  // namespace
