#include <gtest/gtest.h>

#include <string>

#include "Walkthrough.h"
#include "game/World.h"
#include "game/time/DaySummary.h"
#include "game/time/TimeController.h"

namespace game::testbed {

namespace {

// E held down, away from every door, from a moment before the day's end: the summary opens and
// stays open, the delay long past, until E is let go and pressed anew.
TEST_F(Walkthrough, AnInteractHeldAcrossTheDaysEndLeavesTheSummaryOpen) {
    writeSave(record(0, {{"intro", "Delivered"}}, 290));
    ASSERT_TRUE(continueGame());
    World& world = *driver.world();
    ASSERT_TRUE(walkToPoint(driver, 81, 201, 1));
    ASSERT_LT(world.timeController->time, 299);
    driver.keyDown(SDLK_e);
    ASSERT_TRUE(driver.runUntil([this] { return driver.mode() == "game.state.DaySummaryState"; }, 10))
        << driver.describe();
    driver.frames(static_cast<int>(time::DaySummary::INPUT_DELAY * 15) * 3);
    EXPECT_TRUE(world.daySummary->isOpen) << driver.describe();
    driver.keyUp(SDLK_e);
    driver.frames(10);
    EXPECT_TRUE(world.daySummary->isOpen) << driver.describe();
    driver.shot("summary-after-a-held-e");
    driver.tap(SDLK_e);
    EXPECT_TRUE(driver.runUntil([this] { return driver.mode() == "game.state.ExploringState"; }, 1))
        << driver.describe();
    EXPECT_FALSE(world.daySummary->isOpen);
}

// Vuvoz's everyday line read to its end by quick presses: the press that follows the closing one
// at once starts nothing; a press a moment later talks to him again.
TEST_F(Walkthrough, AQuickPressAfterADialogueDoesNotStartItAgain) {
    writeSave(record(0, {{"intro", "Delivered"}}, 76));
    ASSERT_TRUE(continueGame());
    ASSERT_TRUE(walkTo(driver, "vuvoz_house"));
    driver.tap(SDLK_e);
    ASSERT_TRUE(driver.runUntil([this] { return driver.mode() == "game.state.DialogueState"; }, 1))
        << driver.describe();
    for (int i = 0; i < 20 && driver.mode() == "game.state.DialogueState"; ++i) driver.tap(SDLK_e);
    ASSERT_EQ(driver.mode(), "game.state.ExploringState") << driver.describe();
    driver.tap(SDLK_e);
    driver.frames(15);
    EXPECT_EQ(driver.mode(), "game.state.ExploringState") << driver.describe();
    driver.tap(SDLK_e);
    EXPECT_TRUE(driver.runUntil([this] { return driver.mode() == "game.state.DialogueState"; }, 1))
        << driver.describe();
}

}  // namespace

}  // namespace game::testbed
