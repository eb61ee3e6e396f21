#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// Old Finn's line read to its end on a host that draws a frame every three updates: a second E
// 0.2 s or 0.35 s after the press that closed the line, a quick double tap, starts nothing.
TEST_F(Walkthrough, ADoubleTapAfterTheLastLineStartsNothing) {
    writeSave(record(0, {{"intro", "Delivered"}}, 76));
    ASSERT_TRUE(continueGame());
    ASSERT_TRUE(walkTo(driver, "wharf"));
    driver.stride = 3;
    for (const double later : {0.2, 0.35}) {
        driver.tap(SDLK_e);
        ASSERT_TRUE(driver.runUntil([this] { return driver.mode() == "game.state.DialogueState"; }, 1))
            << driver.describe();
        // A key goes down for the first update of the next frame: the one that closed the line.
        int closed = -1;
        for (int i = 0; i < 40 && closed < 0; ++i) {
            driver.keyDown(SDLK_e);
            const int first = driver.steps() + 1;
            driver.frame();
            if (driver.mode() == "game.state.ExploringState") closed = first;
            driver.keyUp(SDLK_e);
            driver.frames(2);
        }
        ASSERT_GE(closed, 0) << driver.describe();
        const int again = closed + static_cast<int>(std::lround(later * 60));
        ASSERT_LT(driver.steps(), again - 1);
        while (driver.steps() < again - 1) driver.frame(std::min(driver.stride, again - 1 - driver.steps()));
        driver.keyDown(SDLK_e);
        driver.frame();
        driver.keyUp(SDLK_e);
        for (int i = 0; i < 20; ++i) {
            driver.frame();
            ASSERT_EQ(driver.mode(), "game.state.ExploringState") << later << " s: " << driver.describe();
        }
    }
    driver.shot("double-tap-after-the-last-line");
}

// A key pressed and let go again before the next frame, as a quick tap under load comes: it
// counts like any press. From the title it starts play.
TEST_F(Walkthrough, ATapBetweenTwoFramesStartsPlayFromTheTitle) {
    ASSERT_NE(title(), nullptr) << driver.describe();
    driver.keyDown(SDLK_e);
    driver.keyUp(SDLK_e);
    EXPECT_TRUE(play());
}

// In play a tap between two frames opens the pause and another closes it; a held Escape toggles it
// once, and a double tap, quick or not, opens and closes it.
TEST_F(Walkthrough, ATapBetweenTwoFramesTogglesThePause) {
    writeSave(record(0, {{"intro", "Delivered"}}, 76));
    ASSERT_TRUE(continueGame());
    const std::string pause = "game.state.PauseState", exploring = "game.state.ExploringState";
    auto quickTap = [this] {
        driver.keyDown(SDLK_ESCAPE);
        driver.keyUp(SDLK_ESCAPE);
        driver.frame();
    };
    for (int i = 0; i < 3; ++i) {
        quickTap();
        EXPECT_EQ(driver.mode(), pause) << "tap " << i << ": " << driver.describe();
        driver.frames(10);
        if (i == 0) driver.shot("pause-after-a-quick-tap");
        quickTap();
        EXPECT_EQ(driver.mode(), exploring) << "tap " << i << ": " << driver.describe();
        driver.frames(10);
    }

    driver.keyDown(SDLK_ESCAPE);
    driver.frame();
    EXPECT_EQ(driver.mode(), pause) << driver.describe();
    driver.frames(30);
    EXPECT_EQ(driver.mode(), pause) << driver.describe();
    driver.keyUp(SDLK_ESCAPE);
    driver.frames(10);
    EXPECT_EQ(driver.mode(), pause) << driver.describe();

    for (const bool quick : {false, true}) {
        for (int i = 0; i < 2; ++i) quick ? quickTap() : driver.tap(SDLK_ESCAPE);
        driver.frames(10);
        EXPECT_EQ(driver.mode(), pause) << (quick ? "quick" : "plain") << " double tap: " << driver.describe();
    }
}

}  // namespace

}  // namespace game::testbed
