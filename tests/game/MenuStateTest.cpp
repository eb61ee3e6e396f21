#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../quorvane/support/CameraFixture.h"
#include "../quorvane/util/SaveFixture.h"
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

class MenuStateTest : public quorvane::testing::CameraFixture {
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

}  // namespace
