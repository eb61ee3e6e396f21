#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../quorvane/support/CameraFixture.h"
#include "../quorvane/util/SaveFixture.h"
#include "CreditsState.h"
#include "GameTestSupport.h"
#include "MenuState.h"
#include "game/Palette.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/util/QvSave.h"

namespace {

class MenuStateTest : public quorvane::testbed::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        quorvane::QvG::game = std::make_shared<quorvane::QvGame>(240, 160, std::nullopt, 60, 60, true);
        quorvane::QvG::width = 240;
        quorvane::QvG::height = 160;
        quorvane::QvG::camera = make(0, 0, 240, 160);
    }
};

// Without a save: two entries at the bottom, the first highlighted between marks, each centred
// to the nearest whole pixel; Down and Up wrap around.
TEST_F(MenuStateTest, EntriesStackCentreAndWrap) {
    auto menu = std::make_shared<MenuState>();
    menu->create();
    ASSERT_EQ(menu->optionTexts.size(), 2u);
    struct Row {
        int selected;
        std::vector<std::string> texts;
    };
    for (const Row& row : {Row{0, {"> NEW GAME <", "CREDITS"}}, Row{1, {"NEW GAME", "> CREDITS <"}}}) {
        menu->selectedIdx = row.selected;
        menu->refresh();
        for (std::size_t i = 0; i < 2; ++i) {
            const auto& text = *menu->optionTexts[i];
            SCOPED_TRACE(row.texts[i]);
            EXPECT_EQ(text.text.value_or(""), row.texts[i]);
            EXPECT_EQ(static_cast<std::uint32_t>(static_cast<int>(text.color)),
                      static_cast<int>(i) == row.selected ? game::Palette::YELLOW : game::Palette::WHITE);
            EXPECT_EQ(text.x, std::floor((240 - text.get_width()) * 0.5 + 0.5));
            EXPECT_EQ(text.y, i == 0 ? 130 : 141);
        }
    }
    menu->destroy();
    // The track outlives screens; drop it before the audio service goes at exit.
    ASSERT_NE(quorvane::QvG::sound->music, nullptr);
    quorvane::QvG::sound->music->destroy();
    quorvane::QvG::sound->music = nullptr;
}

// Headings lose their mark and turn bold yellow; the lines rise until the last one passes the
// middle, then stand still.
TEST_F(MenuStateTest, CreditsRiseAndStopAtTheMiddle) {
    auto credits = std::make_shared<CreditsState>();
    credits->create();
    ASSERT_EQ(credits->texts.size(), 14u);
    for (std::size_t i : {0u, 2u, 6u, 9u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(credits->texts[i]->text.value_or(""), std::string(CreditsState::LINES[i]).substr(1));
        EXPECT_EQ(static_cast<std::uint32_t>(static_cast<int>(credits->texts[i]->color)),
                  game::Palette::YELLOW);
    }
    EXPECT_EQ(static_cast<std::uint32_t>(static_cast<int>(credits->texts[13]->color)), game::Palette::WHITE);
    EXPECT_EQ(credits->texts[13]->y, 160 + 13 * 12);
    credits->update(17.0);
    EXPECT_FALSE(credits->leaving);
    EXPECT_DOUBLE_EQ(credits->texts[13]->y, 316 - 17.0 * 14);
    credits->update(0.5);
    EXPECT_TRUE(credits->leaving);
    const double stopped = credits->texts[13]->y;
    EXPECT_LT(stopped, 74);
    credits->update(1.0);
    EXPECT_EQ(credits->texts[13]->y, stopped);
    credits->destroy();
}

}  // namespace
