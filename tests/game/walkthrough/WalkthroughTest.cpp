#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GameDriver.h"
#include "GameState.h"
#include "MenuState.h"
#include "Walk.h"
#include "game/Player.h"
#include "game/World.h"
#include "game/state/ExploringState.h"
#include "kit/display/BitmapData.h"
#include "kit/utils/Assets.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/math/QvPoint.h"

namespace {

using game::testing::GameDriver;
using game::testing::talkThrough;
using game::testing::walkTo;

constexpr int SCALE = 4;  // 960 by 640 window, 240 by 160 game

// Where an image drawn at game pixel (left, top) differs from the frame: "" when every opaque
// pixel of it shows in its colour (within `tolerance` per channel), else the first few misses.
std::string imageAt(const kit::display::BitmapData& frame, const kit::display::BitmapData& image, int left,
                    int top, int tolerance = 3) {
    std::string misses;
    int wrong = 0;
    for (int j = 0; j < image.get_height(); ++j)
        for (int i = 0; i < image.get_width(); ++i) {
            const std::uint32_t want = image.getPixel32(i, j);
            if ((want >> 24) != 0xFF) continue;
            const std::uint32_t got =
                frame.getPixel32((left + i) * SCALE + SCALE / 2, (top + j) * SCALE + SCALE / 2);
            bool near = true;
            for (int shift : {0, 8, 16})
                near = near && std::abs(static_cast<int>((got >> shift) & 0xFF) -
                                        static_cast<int>((want >> shift) & 0xFF)) <= tolerance;
            if (!near && wrong++ < 4) {
                char text[80];
                std::snprintf(text, sizeof text, " (%d, %d): %08X wanted %08X;", left + i, top + j, got,
                              want);
                misses += text;
            }
        }
    return misses;
}

class Walkthrough : public ::testing::Test {
protected:
    // Splash, then the title, once its fade-in is over.
    MenuState& title() {
        EXPECT_TRUE(driver.runUntil([this] { return driver.stateAs<MenuState>() != nullptr; }, 7))
            << driver.describe();
        auto* menu = driver.stateAs<MenuState>();
        EXPECT_TRUE(driver.runUntil([menu] { return menu->ready; }, 1)) << driver.describe();
        return *menu;
    }

    // The title's choice made, until the play screen stands.
    ::testing::AssertionResult play() {
        if (!driver.runUntil([this] { return driver.world() != nullptr; }, 1))
            return ::testing::AssertionFailure() << "no play screen: " << driver.describe();
        // Past the play screen's fade-in.
        driver.frames(30);
        return ::testing::AssertionSuccess();
    }

    // The cat's picture in the middle of the last frame. The camera locks onto the cat's 6 by 6 box,
    // centred across and a quarter of its height above the middle: the box at (117, 75.5), its
    // 8 by 10 picture 1 left and 3 above it, on whole pixels (116, 73).
    void expectCatInTheMiddle() {
        game::World* world = driver.world();
        ASSERT_NE(world, nullptr);
        const auto& cat = *world->player;
        EXPECT_EQ(quorvane::QvG::camera->scroll->x, cat.x - 117) << driver.describe();
        EXPECT_EQ(quorvane::QvG::camera->scroll->y, cat.y - 75.5) << driver.describe();
        auto frame = driver.readFrame();
        ASSERT_NE(frame, nullptr);
        auto image = kit::utils::Assets::getBitmapData(game::Player::IMAGE);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(imageAt(*frame, *image, 116, 73), "") << driver.describe();
    }

    GameDriver driver;
};

TEST_F(Walkthrough, NewGameToVuvoz) {
    MenuState& menu = title();
    ASSERT_EQ(menu.options.front(), MenuOption::NewGame) << driver.describe();
    driver.tap(SDLK_e);
    ASSERT_TRUE(play());
    ASSERT_TRUE(walkTo(driver, "vuvoz_house"));
    driver.frame();
    expectCatInTheMiddle();
}

}  // namespace
