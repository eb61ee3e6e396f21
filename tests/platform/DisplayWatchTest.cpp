#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/app/Application.h"
#include "tests/support/OwnDisplay.h"

namespace {

using platform::app::Application;
using qvtest::OwnDisplay;

// A read of a page that is there but may not be read: a fault met, as the GL driver's read of a
// reply its connection never brought is, and no undefined behaviour to the sanitizers.
void readAForbiddenPage() {
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) _exit(3);
    (void)*static_cast<volatile char*>(page);
    _exit(4);
}

// While the application starts (made, its first window not yet open), the X server going away
// ends the run with the start's line and status 1, nothing saved: met by the display library
// (a window asked for), or as a crash of the GL driver on the broken connection. With the server
// there a crash is the crash it is, never taken for the display's loss.
TEST(DisplayWatch, TheServerGoneWhileStartingIsOneLineAndACrashOtherwiseIsACrash) {
    if (access(OwnDisplay::XVFB, X_OK) != 0) GTEST_SKIP() << "no X server to lose";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        bool serverGoes;
        bool crashes;  // or asks for a window
    };
    const Case cases[] = {
        {"gone, a window asked for", true, false},
        {"gone, a crash", true, true},
        {"there, a crash", false, true},
    };
    for (const Case& c : cases) {
        const auto ended = [&c](int status) {
            if (c.serverGoes) return WIFEXITED(status) && WEXITSTATUS(status) == 1;
            // The sanitizers report the fault and end with their status; without them the signal ends it.
            return (WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) ||
                   (WIFEXITED(status) && WEXITSTATUS(status) == 1);
        };
        // The child names its display first: its number is its own.
        const auto said = [&c](const std::string& err) {
            const std::size_t end = err.find('\n');
            if (err.rfind("display ", 0) != 0 || end == std::string::npos) return false;
            const std::string display = err.substr(0, end).substr(sizeof "display " - 1);
            const std::string rest = err.substr(end + 1);
            if (!c.serverGoes) return rest.find("No display") == std::string::npos;
            return rest == "No display to open a window on: the connection to the display \"" + display +
                               "\" (DISPLAY) was lost while starting\n";
        };
        EXPECT_EXIT(
            {
                const OwnDisplay display;
                if (display.name.empty()) _exit(5);
                setenv("DISPLAY", display.name.c_str(), 1);
                setenv("SDL_VIDEODRIVER", "x11", 1);
                std::fprintf(stderr, "display %s\n", display.name.c_str());
                Application app;
                if (c.serverGoes) display.kill();
                if (c.crashes) readAForbiddenPage();
                platform::ui::WindowAttributes attributes;
                app.createWindow(attributes);
                _exit(6);
            },
            ended, ::testing::Truly(said))
            << c.name;
    }
}

}  // namespace
