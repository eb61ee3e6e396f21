#include <SDL.h>
#include <gmock/gmock.h>
// The window's system data without the display library's header and its macros.
#undef SDL_VIDEO_DRIVER_X11
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "MenuState.h"
#include "Walkthrough.h"
#include "game/World.h"
#include "game/time/TimeController.h"
#include "kit/display/Application.h"
#include "kit/display/Window.h"
#include "platform/system/System.h"
#include "platform/ui/Window.h"
#include "tests/support/OwnDisplay.h"
#include "tests/support/SwitchSetting.h"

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
         // Once the window is open the application turns the signal into a request to quit; without
         // its handler the signal would end this test program.
         struct sigaction now {};
         ASSERT_EQ(sigaction(SIGTERM, nullptr, &now), 0);
         ASSERT_NE(now.sa_handler, SIG_DFL);
         raise(SIGTERM);
     }},
    // The terminal or session went away; SIGTERM's twin.
    {"HungUp",
     [](GameDriver&) {
         struct sigaction now {};
         ASSERT_EQ(sigaction(SIGHUP, nullptr, &now), 0);
         ASSERT_NE(now.sa_handler, SIG_DFL);
         raise(SIGHUP);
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

using qvtest::OwnDisplay;

// The text after `key` and a space on its own line of `text`.
std::string lineAfter(const std::string& text, const std::string& key) {
    const std::size_t at = text.find("\n" + key + " ");
    if (at == std::string::npos) return "";
    const std::size_t from = at + key.size() + 2;
    return text.substr(from, text.find('\n', from) - from);
}

// Whether standard error `told` the line (when there is one), and the record on disk holds the clock
// that the game's own lines before it gave ("root", "save", "clock"), or one at most `lateBy` seconds
// later; the save folder goes.
bool savedAndTold(const std::string& told, const std::string& line, double lateBy = 0) {
    const std::string root = lineAfter(told, "root"), file = lineAfter(told, "save");
    const std::string clock = lineAfter(told, "clock");
    using quorvane::util::QvSharedObject;
    std::ostringstream whole;
    whole << std::ifstream(file).rdbuf();
    const runtime::Dynamic record = QvSharedObject::readWritable(whole.str()).field("game");
    const double time = record.hasFields() ? record.field("time").toNumber() : -1;
    const bool saved = !clock.empty() && time >= std::stod(clock) && time <= std::stod(clock) + lateBy;
    if (!root.empty()) std::filesystem::remove_all(root);
    return saved && (line.empty() || told.find("\n" + line + "\n") != std::string::npos);
}

// In a child of the test: the game from its first frame into play with the opening line read, on
// the display as the player sees it, drawn every frame, unless `drawn` is false; false when it does
// not get there.
bool intoPlay(GameDriver& driver, bool drawn = true) {
    if (drawn) driver.drawsLikeThePlayer();
    driver.stride = 4;
    const bool titled =
        driver.runUntil([&] { return driver.stateAs<MenuState>() && driver.stateAs<MenuState>()->ready; }, 8);
    if (!titled) return false;
    driver.tap(SDLK_e);
    if (!driver.runUntil([&] { return driver.world() != nullptr; }, 2)) return false;
    driver.frames(30);
    return talkThrough(driver);
}

// The lines savedAndTold reads: the save folder, the save file and the clock as it stands.
void tellWhereItStands(GameDriver& driver) {
    std::fprintf(stderr, "\nroot %s\nsave %s\nclock %.17g\n", driver.saveRoot().c_str(),
                 GameDriver::saveFile().c_str(), driver.world()->timeController->time);
}

// Half way to the school the X server goes away under the game: the record on disk holds the
// clock as it stood, one line says what happened, and the run ends with status 1, as a run whose
// display broke.
TEST(DisplayLost, SavesAsQuitToTitleDoes) {
    if (access(OwnDisplay::XVFB, X_OK) != 0) GTEST_SKIP() << "no X server to lose";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const OwnDisplay display;
            const auto fail = [&display](int status) {
                display.kill();
                std::exit(status);
            };
            if (display.name.empty()) fail(3);
            setenv("DISPLAY", display.name.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            GameDriver driver;
            // The display goes while the drawing thread draws and swaps.
            if (!intoPlay(driver) || !walkTo(driver, "school")) fail(4);
            tellWhereItStands(driver);
            display.kill();
            driver.frames(60);
            std::exit(5);
        },
        ::testing::ExitedWithCode(1), ::testing::Truly([](const std::string& told) {
            return savedAndTold(told, "The connection to the display was lost; saving and closing.");
        }));
}

// Standard output piped into a program that has ended, as into a pager the player quit: the game's
// lines entering play fail to be written, and play goes on; the window closed, the record on disk
// holds the clock as it stood and the run ends with status 0.
TEST(ClosedOutput, PlayGoesOnAndTheExitSaves) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int ends[2];
            if (pipe(ends) != 0 || close(ends[0]) != 0 || dup2(ends[1], STDOUT_FILENO) < 0) std::_Exit(3);
            GameDriver driver;
            if (!intoPlay(driver, false)) std::_Exit(4);
            driver.frames(30);
            if (!std::ferror(stdout)) std::_Exit(5);  // nothing was written: the test would prove nothing
            tellWhereItStands(driver);
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            if (SDL_PushEvent(&quit) != 1) std::_Exit(6);
            platform::system::System::exit(driver.app->exec());
        },
        ::testing::ExitedWithCode(0),
        ::testing::Truly([](const std::string& told) { return savedAndTold(told, ""); }));
}

// Another program's client of the display, as a window-closing tool is: it destroys the window
// by its id and waits until the display has done it.
bool destroyFromOutside(const std::string& displayName, unsigned long window) {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    if (!x11) return false;
    using Open = void* (*)(const char*);
    using Destroy = int (*)(void*, unsigned long);
    using Sync = int (*)(void*, int);
    using Close = int (*)(void*);
    const auto openDisplay = reinterpret_cast<Open>(dlsym(x11, "XOpenDisplay"));
    const auto destroyWindow = reinterpret_cast<Destroy>(dlsym(x11, "XDestroyWindow"));
    const auto sync = reinterpret_cast<Sync>(dlsym(x11, "XSync"));
    const auto closeDisplay = reinterpret_cast<Close>(dlsym(x11, "XCloseDisplay"));
    void* other =
        openDisplay && destroyWindow && sync && closeDisplay ? openDisplay(displayName.c_str()) : nullptr;
    if (!other) return false;
    destroyWindow(other, window);
    sync(other, 0);
    closeDisplay(other);
    return true;
}

// The window's id on its display: the member after the connection in the window's system data.
unsigned long displayIdOf(GameDriver& driver) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(driver.window->get_platformWindow().sdlWindow(), &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return 0;
    unsigned long id = 0;
    std::memcpy(&id, reinterpret_cast<const unsigned char*>(&info.info) + sizeof(void*), sizeof id);
    return id;
}

class WindowDestroyed : public ::testing::TestWithParam<const char*> {};

// In play another program destroys the game's window, as a window-closing tool
// does: the play is saved as for a lost display, one line says what happened, and the run ends
// with status 1 instead of hanging; whether the drawing thread or the game's thread meets the
// display's refusals first.
TEST_P(WindowDestroyed, SavesAsALostDisplayDoes) {
    if (access(OwnDisplay::XVFB, X_OK) != 0) GTEST_SKIP() << "no X server to draw on";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const OwnDisplay display;
            const auto fail = [&display](int status) {
                display.kill();
                std::exit(status);
            };
            if (display.name.empty()) fail(3);
            // A run that hangs ends here, not at the test's time limit.
            alarm(120);
            setenv("DISPLAY", display.name.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            const qvtest::SwitchSetting thread("QV_GL_THREAD", GetParam());
            GameDriver driver;
            if (!intoPlay(driver)) fail(4);
            driver.frames(30);  // the clock runs on past anything saved
            tellWhereItStands(driver);
            if (!destroyFromOutside(display.name, displayIdOf(driver))) fail(6);
            driver.frames(60);
            fail(5);
        },
        ::testing::ExitedWithCode(1), ::testing::Truly([](const std::string& told) {
            // The game's connection learns of the destroyed window at its next request. With the
            // drawing thread that is a swap the game thread hears of when it waits for that frame,
            // after its next update or the one after (four steps a frame): one was seen.
            return savedAndTold(told, "The window was destroyed by another program; saving and closing.",
                                8.0 / 60 + 1e-9);
        }));
}

INSTANTIATE_TEST_SUITE_P(GLThread, WindowDestroyed, ::testing::Values("1", "0"), [](const auto& info) {
    return std::string(*info.param == '1' ? "Threaded" : "Inline");
});

}  // namespace

}  // namespace game::testbed
