#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "GameState.h"
#include "Walkthrough.h"
#include "game/Player.h"
#include "game/World.h"
#include "game/state/ExploringState.h"
#include "game/store/StoreManager.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/task/TaskState.h"
#include "game/time/TimeController.h"
#include "kit/display/BitmapData.h"
#include "kit/utils/Assets.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/util/QvSharedObject.h"
#include "runtime/Dynamic.h"

namespace game::testbed {

namespace {

constexpr const char* HAT = "assets/images/cat_hat.png";

// Where pictures drawn one over the other at game pixel (left, top) differ from the frame: "" when
// every pixel that the topmost picture covering it covers fully shows in that picture's colour
// under the tint of the phase (within 3 per channel), else the first few misses.
std::string imageAt(const kit::display::BitmapData& frame,
                    const std::vector<std::shared_ptr<kit::display::BitmapData>>& layers, int left, int top,
                    double phase) {
    std::string misses;
    int wrong = 0;
    for (int j = 0; j < layers.front()->get_height(); ++j)
        for (int i = 0; i < layers.front()->get_width(); ++i) {
            std::uint32_t source = 0;
            for (const auto& layer : layers)
                if (const std::uint32_t p = layer->getPixel32(i, j); (p >> 24) != 0) source = p;
            if ((source >> 24) != 0xFF) continue;
            const std::uint32_t want = tinted(source, phase);
            const std::uint32_t got =
                frame.getPixel32((left + i) * SCALE + SCALE / 2, (top + j) * SCALE + SCALE / 2);
            if (!near(got, want) && wrong++ < 4) {
                char text[80];
                std::snprintf(text, sizeof text, " (%d, %d): %08X wanted %08X;", left + i, top + j, got,
                              want);
                misses += text;
            }
        }
    return misses;
}

}  // namespace

// The cat's picture in the middle of the last frame. The camera locks onto the cat's 6 by 6 box,
// centred across and a quarter of its height above the middle: the box at (117, 75.5), its
// 8 by 10 picture 1 left and 3 above it, on whole pixels (116, 73); what it wears over it.
void Walkthrough::expectCatInTheMiddle(const std::vector<std::string>& images) {
    game::World* world = driver.world();
    ASSERT_NE(world, nullptr);
    const auto& cat = *world->player;
    EXPECT_EQ(quorvane::QvG::camera->scroll->x, cat.x - 117) << driver.describe();
    EXPECT_EQ(quorvane::QvG::camera->scroll->y, cat.y - 75.5) << driver.describe();
    auto frame = driver.readFrame();
    ASSERT_NE(frame, nullptr);
    // The whole picture goes through the day-night tint of the clock's phase.
    const double phase = world->timeController->getPhase();
    std::vector<std::shared_ptr<kit::display::BitmapData>> layers;
    for (const std::string& id : images) {
        layers.push_back(kit::utils::Assets::getBitmapData(id));
        ASSERT_NE(layers.back(), nullptr) << id;
    }
    EXPECT_EQ(imageAt(*frame, layers, 116, 73, phase), "")
        << "at phase " << phase << ", " << driver.describe();
}

// New game to the first two errands, back through the title, the hat bought with their rewards and
// the volume turned down, and back again: every step by the keys a player presses, every walk by a
// path over the town's collision layer.
TEST_F(Walkthrough, FirstErrandsTheHatAndTheVolumeSavedAndContinued) {
    MenuState* menu = title();
    ASSERT_NE(menu, nullptr) << driver.describe();
    ASSERT_EQ(menu->options.front(), MenuOption::NewGame) << driver.describe();
    driver.tap(SDLK_e);
    ASSERT_TRUE(play());
    fadeIn();

    // The opening line holds the cat until it is read.
    ASSERT_EQ(driver.mode(), "game.state.DialogueState") << driver.describe();
    EXPECT_TRUE(driver.world()->player->frozen);
    std::vector<std::string> said;
    ASSERT_TRUE(talkThrough(driver, &said));
    EXPECT_EQ(said, std::vector<std::string>{"I should go see Vuvoz... I think he needs me."});

    ASSERT_TRUE(walkTo(driver, "vuvoz_house"));
    said.clear();
    ASSERT_TRUE(interact(&said));
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), "Tibby! There you are. The whole town needs a helping paw today.");
    driver.frame();
    EXPECT_EQ(taskState("intro"), TaskState::Accepted) << driver.describe();

    // The errand ends as the cat nears the bakery; the walk gives way to Mabel's welcome.
    ASSERT_TRUE(walkTo(driver, "bakery", 10, true));
    ASSERT_TRUE(driver.runUntil([this] { return taskState("intro") == TaskState::Delivered; }, 1))
        << driver.describe();
    said.clear();
    ASSERT_TRUE(talkThrough(driver, &said));
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), "Vuvoz sent you? How sweet! I'm sure I'll have work for you.");
    EXPECT_EQ(driver.world()->storeManager->coins, 5);

    ASSERT_TRUE(walkTo(driver, "bakery"));
    said.clear();
    ASSERT_TRUE(interact(&said));
    EXPECT_EQ(said, std::vector<std::string>{"Could you take this loaf to Vuvoz? It's still warm!"});
    ASSERT_TRUE(driver.runUntil([this] { return taskState("fresh_bread") == TaskState::PickedUp; }, 1))
        << driver.describe();

    ASSERT_TRUE(walkTo(driver, "vuvoz_house", 10, true));
    ASSERT_TRUE(driver.runUntil([this] { return taskState("fresh_bread") == TaskState::Delivered; }, 1))
        << driver.describe();
    // Saved with the delivery; the clock stops once the thanks come up.
    ASSERT_TRUE(driver.runUntil([this] { return driver.mode() == "game.state.DialogueState"; }, 1))
        << driver.describe();
    const double clock = driver.world()->timeController->time;
    said.clear();
    ASSERT_TRUE(talkThrough(driver, &said));
    EXPECT_EQ(said, std::vector<std::string>{"Warm bread! You are a treasure, Tibby."});
    EXPECT_EQ(driver.world()->storeManager->coins, 15);

    const runtime::Dynamic record = savedRecord();
    ASSERT_TRUE(record.hasFields()) << "no game record on disk";
    EXPECT_EQ(record.field("version").toNumber(), 1);
    EXPECT_EQ(record.field("coins").toNumber(), 15);
    EXPECT_EQ(record.field("coinsEarnedToday").toNumber(), 15);
    EXPECT_EQ(record.field("tasksCompletedToday").toNumber(), 2);
    EXPECT_EQ(record.field("tasks").fieldNames(), (std::vector<std::string>{"intro", "fresh_bread"}));
    EXPECT_EQ(record.field("tasks").field("intro").toString(), "Delivered");
    EXPECT_EQ(record.field("tasks").field("fresh_bread").toString(), "Delivered");
    EXPECT_GT(record.field("time").toNumber(), 0);
    EXPECT_NEAR(record.field("time").toNumber(), clock, 1.5 / 60);

    ASSERT_TRUE(quitToTitle());
    ASSERT_EQ(driver.stateAs<MenuState>()->options.front(), MenuOption::Continue) << driver.describe();
    // The title shows its picture without the play screen's tint (above the entries).
    {
        auto frame = driver.readFrame();
        auto picture = kit::utils::Assets::getBitmapData("assets/images/title.png");
        ASSERT_TRUE(frame && picture);
        int wrong = 0;
        for (int y = 0; y < 110; y += 3)
            for (int x = 0; x < 240; x += 3)
                if (!near(frame->getPixel32(x * SCALE + 2, y * SCALE + 2), picture->getPixel32(x, y)) &&
                    wrong++ < 3)
                    ADD_FAILURE() << "title pixel (" << x << ", " << y << ")";
    }
    const double savedClock = savedRecord().field("time").toNumber();
    driver.tap(SDLK_e);
    ASSERT_TRUE(play());
    // Restored, and no opening line: the clock runs on from the saved time at once.
    EXPECT_EQ(driver.mode(), "game.state.ExploringState") << driver.describe();
    EXPECT_EQ(driver.world()->storeManager->coins, 15);
    EXPECT_EQ(taskState("intro"), TaskState::Delivered);
    EXPECT_EQ(taskState("fresh_bread"), TaskState::Delivered);
    EXPECT_GE(driver.world()->timeController->time, savedClock);
    EXPECT_LE(driver.world()->timeController->time, savedClock + driver.stride / 60.0 + 1e-9);
    fadeIn();

    ASSERT_TRUE(walkTo(driver, "store"));
    driver.frame();
    expectCatInTheMiddle({game::Player::IMAGE});

    // The two rewards buy the hat; the cat wears it at once.
    driver.tap(SDLK_e);
    ASSERT_TRUE(driver.runUntil([this] { return driver.mode() == "game.state.StoreState"; }, 1))
        << driver.describe();
    driver.frames(10);
    ASSERT_TRUE(choose("Fancy Hat - 15c"));
    driver.tap(SDLK_e);
    ASSERT_TRUE(driver.runUntil([this] { return driver.mode() == "game.state.DialogueState"; }, 2))
        << driver.describe();
    said.clear();
    ASSERT_TRUE(talkThrough(driver, &said));
    EXPECT_EQ(said, std::vector<std::string>{"Do I look fancy? I feel fancy."});
    EXPECT_EQ(driver.world()->storeManager->coins, 0);
    EXPECT_EQ(driver.world()->storeManager->getAllPurchased(), std::vector<std::string>{"hat"});
    driver.frame();
    expectCatInTheMiddle({game::Player::IMAGE, HAT});

    // One step down the volume, kept in the slot.
    driver.tap(SDLK_ESCAPE);
    ASSERT_TRUE(driver.runUntil([this] { return driver.mode() == "game.state.PauseState"; }, 1))
        << driver.describe();
    driver.frames(10);
    ASSERT_TRUE(choose("Volume  < 100% >"));
    driver.tap(SDLK_LEFT);
    ASSERT_TRUE(choose("Volume  < 90% >"));
    EXPECT_DOUBLE_EQ(quorvane::QvG::sound->get_volume(), 0.9);
    ASSERT_TRUE(quitToTitle());
    EXPECT_DOUBLE_EQ(savedSlot().field("volume").toNumber(), 0.9);
    EXPECT_EQ(savedRecord().field("coins").toNumber(), 0);

    driver.tap(SDLK_e);
    ASSERT_TRUE(play());
    EXPECT_EQ(driver.world()->storeManager->coins, 0);
    EXPECT_TRUE(driver.world()->storeManager->isPurchased("hat"));
    EXPECT_DOUBLE_EQ(quorvane::QvG::sound->get_volume(), 0.9);
    fadeIn();
    ASSERT_TRUE(walkTo(driver, "store"));
    driver.frame();
    const double phase = driver.world()->timeController->getPhase();
    // Morning: the tint is no plain copy of the picture.
    EXPECT_LT(phase, 0.25);
    EXPECT_NE(tinted(0xFFFFFFFFu, phase), 0xFFFFFFFFu);
    expectCatInTheMiddle({game::Player::IMAGE, HAT});
}

}  // namespace game::testbed
