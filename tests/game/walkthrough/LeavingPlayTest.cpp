#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <string>

#include "Walkthrough.h"
#include "game/World.h"
#include "game/time/TimeController.h"
#include "kit/display/Application.h"
#include "kit/display/Window.h"
#include "platform/system/System.h"
#include "platform/ui/Window.h"

namespace game::testbed {

namespace {

struct WayOut {
    const char* name;
    std::function<void(GameDriver&)> leave;
};

const WayOut WAYS_OUT[] = {
    {"WindowClosed",
     [](GameDriver& driver) {
         SDL_Event e{};
         e.type = SDL_WINDOWEVENT;
         e.window.event = SDL_WINDOWEVENT_CLOSE;
         e.window.windowID = driver.window->get_platformWindow().id();
         ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
     }},
    {"Terminated",
     [](GameDriver&) {
         // The video layer turns the signal into a request to quit; without its handler the signal
         // would end this test program.
         struct sigaction now {};
         ASSERT_EQ(sigaction(SIGTERM, nullptr, &now), 0);
         ASSERT_NE(now.sa_handler, SIG_DFL);
         raise(SIGTERM);
     }},
};

class LeavingPlay : public Walkthrough, public ::testing::WithParamInterface<WayOut> {};

// Half way to the bakery with the first task taken, the player leaves without the pause menu: the
// record on disk holds the clock as it stood, as "Quit to Title" would have written it, and the
// program ends with status 0.
TEST_P(LeavingPlay, SavesAsQuitToTitleDoes) {
    ASSERT_TRUE(newGame());
    ASSERT_TRUE(takeTheFirstTask());
    driver.frame();
    const double acceptedAt = savedRecord().field("time").toNumber();
    ASSERT_TRUE(walkTo(driver, "school"));
    const double clock = driver.world()->timeController->time;
    ASSERT_GT(clock, acceptedAt + 1);

    GetParam().leave(driver);
    EXPECT_EQ(driver.app->exec(), 0);
    const runtime::Dynamic record = savedRecord();
    ASSERT_TRUE(record.hasFields()) << "no game record on disk";
    EXPECT_DOUBLE_EQ(record.field("time").toNumber(), clock);
    EXPECT_EQ(record.field("tasks").field("intro").toString(), "Accepted");
}

INSTANTIATE_TEST_SUITE_P(WayOut, LeavingPlay, ::testing::ValuesIn(WAYS_OUT),
                         [](const auto& info) { return std::string(info.param.name); });

class LeavingDuringTheDuck : public Walkthrough {};

// The pause menu has just opened and the music is still sliding down to its ducked volume when the
// signal comes: the program ends as the real one does, through exit with the tween and its sound
// still held by the engine's globals, and nothing touches what is already gone.
TEST_F(LeavingDuringTheDuck, EndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!newGame() || !talkThrough(driver)) std::exit(3);
            driver.tap(SDLK_ESCAPE);
            if (!driver.runUntil([this] { return driver.mode() == "game.state.PauseState"; }, 1))
                std::exit(4);
            raise(SIGTERM);
            platform::system::System::exit(driver.app->exec());
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

}  // namespace game::testbed
