#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/app/Application.h"
#include "platform/ui/WindowAttributes.h"
#include "tests/support/OwnDisplay.h"
#include "tests/support/SwitchSetting.h"

// The ends of a run in play on a display of its own, apart from the start's: the race checker runs
// these too (the drawing thread's and the stop's watch's ends).
namespace {

using platform::app::Application;
using qvtest::OwnDisplay;

// In the child of a death test: the run's display is the test's own X server, through x11 alone.
void playOnOwnDisplay(const OwnDisplay& display) {
    if (display.name.empty()) _exit(5);
    setenv("DISPLAY", display.name.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

void openInPlayWindow(Application& app) {
    platform::ui::WindowAttributes attributes;
    attributes.width = 64;
    attributes.height = 48;
    app.createWindow(attributes);
}

// A stop signal in play while the display does not answer (the X server stopped: the game's thread
// waits for the drawing thread's frame, which waits for the server) still saves and ends, 3 seconds
// after the signal, with its line and the status the exit leaves; the display is never waited for
// again. Ended by the stop itself, the run's exit is made once.
TEST(DisplayWatch, AStopInPlayOnADisplayThatDoesNotAnswerSavesAndEnds) {
    if (access(OwnDisplay::XVFB, X_OK) != 0) GTEST_SKIP() << "no X server to stop";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const OwnDisplay display;
            playOnOwnDisplay(display);
            const qvtest::SwitchSetting threaded("QV_GL_THREAD", "1");
            Application app;
            openInPlayWindow(app);
            int frames = 0;
            std::thread stopper;
            app.onFrame.add([&](double) {
                if (++frames != 3) return;
                kill(display.pid, SIGSTOP);
                stopper = std::thread([] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    kill(getpid(), SIGTERM);
                });
                stopper.detach();
            });
            app.onExit.add([&](int code) {
                std::fprintf(stderr, "exit %d\n", code);
                app.failExit(3);
                kill(display.pid, SIGCONT);
                display.kill();
            });
            const int status = app.exec();
            _exit(status == 0 ? 7 : 8);
        },
        ::testing::ExitedWithCode(3),
        "^Stopped by SIGTERM while the display did not answer; saving and closing.\nexit 0\n$");
}

// A display lost in play ends the run as an exit does, with status 1: the exit's listeners (the
// saves) hear it as the exit it is, and one that cannot save leaves the status at 1.
TEST(DisplayWatch, ADisplayLostInPlayEndsAsAnExitWithStatus1) {
    if (access(OwnDisplay::XVFB, X_OK) != 0) GTEST_SKIP() << "no X server to lose";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const OwnDisplay display;
            playOnOwnDisplay(display);
            Application app;
            openInPlayWindow(app);
            int frames = 0;
            app.onFrame.add([&](double) {
                if (++frames == 3) display.kill();
                if (frames == 600) _exit(6);
            });
            app.onExit.add([&](int code) {
                std::fprintf(stderr, "exit %d%s\n", code, app.exiting() ? ", exiting" : "");
                app.failExit(3);
            });
            app.exec();
            _exit(7);
        },
        ::testing::ExitedWithCode(1),
        "^The connection to the display was lost; saving and closing.\nexit 1, exiting\n$");
}

}  // namespace
