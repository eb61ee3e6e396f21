#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "InputManager.h"
#include "Walkthrough.h"
#include "game/World.h"
#include "game/time/DaySummary.h"
#include "game/time/TimeController.h"
#include "quorvane/input/gamepad/QvGamepadManager.h"
#include "tests/support/VirtualPad.h"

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

// A press under a long load: the key down, the system's repeat of it and the key up all before the
// next frame (the window drops the repeat); and Return with the number pad's Enter pressed and let
// go together, which reach the game as two downs and two ups of one key. Each counts like any
// press: Escape opens the pause, the two Enters choose Resume.
TEST_F(Walkthrough, APressRepeatedBetweenTwoFramesStillCounts) {
    writeSave(record(0, {{"intro", "Delivered"}}, 76));
    ASSERT_TRUE(continueGame());
    driver.keyDown(SDLK_ESCAPE);
    driver.keyRepeat(SDLK_ESCAPE);
    driver.keyUp(SDLK_ESCAPE);
    driver.frame();
    ASSERT_EQ(driver.mode(), "game.state.PauseState") << driver.describe();
    driver.frames(10);
    driver.keyDown(SDLK_RETURN);
    driver.keyDown(SDLK_KP_ENTER);
    driver.keyUp(SDLK_RETURN);
    driver.keyUp(SDLK_KP_ENTER);
    driver.frame();
    EXPECT_EQ(driver.mode(), "game.state.ExploringState") << driver.describe();
}

// In play a tap between two frames opens the pause and another closes it; a held button toggles it
// once, and a double tap, quick or not, opens and closes it. `press` puts the button down or up,
// its event counting from the next frame. `shot` names the picture of the first pause.
void expectTapsToggleThePause(GameDriver& driver, const std::function<void(bool)>& press,
                              const std::string& shot) {
    const std::string pause = "game.state.PauseState", exploring = "game.state.ExploringState";
    auto quickTap = [&] {
        press(true);
        press(false);
        driver.frame();
    };
    auto tap = [&] {
        press(true);
        driver.frame();
        press(false);
        driver.frame();
    };
    for (int i = 0; i < 3; ++i) {
        quickTap();
        EXPECT_EQ(driver.mode(), pause) << "tap " << i << ": " << driver.describe();
        driver.frames(10);
        if (i == 0) driver.shot(shot);
        quickTap();
        EXPECT_EQ(driver.mode(), exploring) << "tap " << i << ": " << driver.describe();
        driver.frames(10);
    }

    press(true);
    driver.frame();
    EXPECT_EQ(driver.mode(), pause) << driver.describe();
    driver.frames(30);
    EXPECT_EQ(driver.mode(), pause) << driver.describe();
    press(false);
    driver.frames(10);
    EXPECT_EQ(driver.mode(), pause) << driver.describe();

    for (const bool quick : {false, true}) {
        for (int i = 0; i < 2; ++i) quick ? quickTap() : tap();
        driver.frames(10);
        EXPECT_EQ(driver.mode(), pause)
            << (quick ? "quick" : "plain") << " double tap: " << driver.describe();
    }
}

TEST_F(Walkthrough, ATapBetweenTwoFramesTogglesThePause) {
    writeSave(record(0, {{"intro", "Delivered"}}, 76));
    ASSERT_TRUE(continueGame());
    expectTapsToggleThePause(
        driver, [this](bool down) { down ? driver.keyDown(SDLK_ESCAPE) : driver.keyUp(SDLK_ESCAPE); },
        "pause-after-a-quick-tap");
}

// The same with a controller's START. The platform reads the pad at each of its event pumps, so a
// press and a release with a pump between them and no frame are a tap the game is too busy to see.
TEST_F(Walkthrough, APadTapBetweenTwoFramesTogglesThePause) {
    writeSave(record(0, {{"intro", "Delivered"}}, 76));
    ASSERT_TRUE(continueGame());
    // The offscreen window never has the focus, and a pad's input is dropped without it otherwise.
    struct Background {
        Background() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }
        ~Background() { SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS); }
    } background;
    testsupport::VirtualPad pad(testsupport::kXInputPad);
    driver.frame();
    ASSERT_NE(quorvane::QvG::gamepads->firstActive, nullptr);
    expectTapsToggleThePause(
        driver,
        [&pad](bool down) {
            pad.button(SDL_CONTROLLER_BUTTON_START, down);
            SDL_PumpEvents();
        },
        "pause-after-a-quick-pad-tap");
    EXPECT_TRUE(InputManager::usingGamepad);
}

}  // namespace

}  // namespace game::testbed
