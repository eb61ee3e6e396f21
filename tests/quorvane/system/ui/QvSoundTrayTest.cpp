/*
 * Follows the volume tray from its hidden start above the window, through showing a volume and an
 * optional beep, to sliding away and saving the settings. Most tests run without audio on a
 * 960-pixel stage with a fresh sound front end and a bound save slot. Time passes only through
 * update calls, in steps of 16 milliseconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/display/Bitmap.h"
#include "kit/text/TextField.h"
#include "quorvane/QvG.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/system/ui/QvSoundTray.h"
#include "quorvane/util/QvSave.h"
#include "tests/quorvane/input/InputStage.h"
#include "tests/quorvane/sound/SoundFixture.h"
#include "tests/quorvane/util/SaveFixture.h"

namespace {

using quorvane::QvG;
using quorvane::system::frontEnds::SoundFrontEnd;
using quorvane::system::ui::QvSoundTray;

// A bar counts as lit at an opacity of exactly 1, so any dimmer value means unlit.
int litBars(const QvSoundTray& tray) {
    int lit = 0;
    for (const auto& bar : tray._bars) lit += bar->get_alpha() == 1 ? 1 : 0;
    return lit;
}

// A bound save slot and a fresh front end; no audio, so the tray stays silent.
class SoundTrayTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        ASSERT_TRUE(QvG::save->bind("Pawrindle"));
        previous = QvG::sound;
        // Made after the slot is bound, since a sound front end reads its saved volume and mute as
        // it is constructed.
        QvG::sound = std::make_shared<SoundFrontEnd>();
    }
    void TearDown() override {
        QvG::sound = previous;
        QvG::save->destroy();
        SaveFixture::TearDown();
    }
    quorvane::testbed::InputStage host;
    std::shared_ptr<SoundFrontEnd> previous;
};

TEST_F(SoundTrayTest, LightsAsManyBarsAsTheVolumeHasTenths) {
    // Tenths are rounded with halves going up: 0.55 lights 6 bars, 0.54 lights 5, and 0.05 already
    // lights one. The two odd values are what repeated steps of 0.1 leave near 1 and 0.
    struct Case {
        double volume;
        int lit;
    } cases[] = {
        {0.55, 6}, {0.54, 5}, {0.05, 1}, {0, 0}, {0.9999999999999999, 10}, {1.3877787807814457e-16, 0}};
    QvSoundTray tray;
    tray.silent = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        tray.showAnim(c.volume);
        EXPECT_EQ(litBars(tray), c.lit);
        EXPECT_TRUE(tray.get_visible());
        EXPECT_TRUE(tray.active);
        EXPECT_EQ(tray.get_y(), 0);
    }
    QvG::sound->volume = 0.8;
    // Mute overrides the stored 0.8, so no bar is lit.
    QvG::sound->muted = true;
    tray.showIncrement();
    EXPECT_EQ(litBars(tray), 0);
}

TEST_F(SoundTrayTest, BuildsCentredAboveTheWindow) {
    QvSoundTray tray;
    EXPECT_FALSE(tray.get_visible());
    EXPECT_FALSE(tray.active);
    EXPECT_EQ(tray.get_scaleX(), 2);
    EXPECT_EQ(tray.get_y(), -tray.get_height());
    EXPECT_EQ(tray._bg->get_width(), 80);
    EXPECT_EQ(tray._label->get_text(), "VOLUME");
    // (960 - 80 × 2) / 2 on a 960-pixel stage.
    EXPECT_EQ(tray.get_x(), 400);
    for (int i = 0; i < 10; ++i) {
        // Each bar is one pixel taller than the last and starts one pixel higher, so they share a
        // bottom edge: 14 - i + i + 1 = 15.
        EXPECT_EQ(tray._bars[i]->get_x(), 10 + 6 * i);
        EXPECT_EQ(tray._bars[i]->get_y(), 14 - i);
        EXPECT_EQ(tray._bars[i]->get_height(), i + 1);
    }
}

TEST_F(SoundTrayTest, AWideLabelWidensThePanelAndRecentresTheBars) {
    QvSoundTray tray;
    tray.showAnim(1, nullptr, 1, "A RATHER LONG VOLUME LABEL");
    const double width = tray._label->get_textWidth() + 10;
    ASSERT_GT(width, 80);
    EXPECT_EQ(tray._bg->get_width(), width);
    EXPECT_EQ(tray._label->get_width(), width);
    // The ten bars take up 60 pixels, so starting 30 left of the middle centres them. With the
    // normal width of 80 this gives the 10 used in the test above. The tray is drawn at twice its
    // size, hence width * 2 for its own position.
    const int bx = static_cast<int>(width * 0.5 - 30);
    EXPECT_EQ(tray._bars[0]->get_x(), bx);
    EXPECT_EQ(tray._bars[9]->get_x(), bx + 54);
    EXPECT_DOUBLE_EQ(tray.get_x(), (960 - width * 2) * 0.5);
}

TEST_F(SoundTrayTest, StaysASecondThenSlidesAwayAndSavesOnce) {
    QvSoundTray tray;
    QvG::sound->volume = 0.7;
    QvG::sound->muted = true;
    tray.show(true);
    int frames = 0;
    // 63 steps of 16 ms make 1008 ms, just past the first second, and the tray has not yet moved.
    while (frames < 63) {
        tray.update(16);
        ++frames;
    }
    EXPECT_EQ(tray.get_y(), 0);
    const double height = tray.get_height();
    // The limit of 400 ends the loop even if the tray never becomes inactive.
    while (tray.active && frames < 400) {
        tray.update(16);
        ++frames;
        // One step before the earliest possible end (2000 / 16 = 125 steps of rising), nothing may
        // have been saved yet.
        if (frames == 63 + 124) {
            EXPECT_TRUE(tray.get_visible());
            EXPECT_TRUE(QvG::save->data.field("volume").isNull());
        }
    }
    // Two seconds of rising; the sum of 125 steps may fall a rounding short of the full height.
    EXPECT_GE(frames, 63 + 125);
    EXPECT_LE(frames, 63 + 126);
    EXPECT_LE(tray.get_y(), -height);
    EXPECT_FALSE(tray.get_visible());
    EXPECT_EQ(QvG::save->data.field("mute").asBool(), true);
    // The real volume is saved, not 0, although the sound is muted.
    EXPECT_EQ(QvG::save->data.field("volume").asFloat(), 0.7);
    EXPECT_TRUE(std::filesystem::exists(fileOf("Pawrindle")));
}

// Needs working audio, which SoundTrayTest does without, so it builds on the sound fixture
// instead.
class SoundTrayBeep : public SoundFixture {};

TEST_F(SoundTrayBeep, SilentShowsWithoutASound) {
    QvSoundTray tray;
    tray.volumeUpSound = kTone;
    tray.silent = true;
    tray.showIncrement();
    // An empty pool shows that no sound was even created, not merely that it was quiet.
    EXPECT_EQ(QvG::sound->list->length, 0);
    tray.silent = false;
    tray.showIncrement();
    ASSERT_EQ(QvG::sound->list->length, 1);
    EXPECT_TRUE(QvG::sound->list->members[0]->get_playing());
    EXPECT_TRUE(QvG::sound->list->members[0]->autoDestroy);
    // The beep is still playing and has to be cleared from the shared front end.
    QvG::sound->destroy(true);
}

}  // namespace
