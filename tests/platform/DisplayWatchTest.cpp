#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/app/Application.h"
#include "runtime/StartError.h"
#include "tests/support/OwnDisplay.h"
#include "tests/support/SwitchSetting.h"

namespace {

using platform::app::Application;
using qvtest::OwnDisplay;

// Only these of the variables a start reads to find its display set, as a case asks.
void setDisplayVariables(const std::vector<std::pair<const char*, std::string>>& set) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"})
        unsetenv(name);
    for (const auto& [name, value] : set) setenv(name, value.c_str(), 1);
}

// The line a start ends with, or what went wrong instead.
std::string startLine() {
    try {
        Application app;
        return "(started)";
    } catch (const runtime::StartError& e) {
        return e.what();
    }
}

// The line quotes the variables' values and the libraries' reasons as outside text: control bytes
// and bytes that are no UTF-8 escaped, so that it stays one line and nothing reaches the terminal
// raw; a value cut after 80 characters, a reason after 200, "..." marking the cut. In a child of
// its own: an application left open by another test would have the video system started already.
TEST(DisplayWatch, TheLineShowsAValueEscapedAndCut) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string lead = "No display to open a window on: ";
    const std::string nines(300, '9'), xs(300, 'x');
    struct Case {
        std::vector<std::pair<const char*, std::string>> set;
        std::string line;
    };
    const std::vector<Case> cases = {
        {{{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ":1\n\x1b[2J"}},
         lead + "the display \":1\\x0A\\x1B[2J\" (DISPLAY) cannot be opened"},
        {{{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ":" + nines}},
         lead + "the display \":" + nines.substr(0, 79) + "...\" (DISPLAY) cannot be opened"},
        {{{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", "\xff:0"}},
         lead + "the display \"\\xFF:0\" (DISPLAY) cannot be opened"},
        {{{"SDL_VIDEODRIVER", "wayland"}, {"XDG_RUNTIME_DIR", "/tmp"}, {"WAYLAND_DISPLAY", "w\tx"}},
         lead + "the display \"w\\x09x\" (WAYLAND_DISPLAY) cannot be opened"},
        {{{"SDL_VIDEODRIVER", "no\x1bpe"}},
         lead + "the video driver \"no\\x1Bpe\" (SDL_VIDEODRIVER) cannot start: no\\x1Bpe not available"},
        {{{"SDL_VIDEODRIVER", xs}},
         lead + "the video driver \"" + xs.substr(0, 80) +
             "...\" (SDL_VIDEODRIVER) cannot start: " + xs.substr(0, 200) + "..."},
    };
    std::string lines;
    for (const Case& c : cases) lines += c.line + "\n";
    EXPECT_EXIT(
        {
            for (const Case& c : cases) {
                setDisplayVariables(c.set);
                const std::string line = startLine() + "\n";
                if (write(STDERR_FILENO, line.data(), line.size()) != ssize_t(line.size())) _exit(6);
            }
            _exit(0);
        },
        ::testing::ExitedWithCode(0), ::testing::Eq(lines));
}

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

// SIGTERM, SIGINT and SIGHUP before the first window is open end the start with a line of their
// own, the process ended by the signal as the shell that sent it expects: a start held by its
// display never reaches the loop that would take them as a request to quit. From the program's
// first moments (StopsFromTheStart), before its application exists, as once it is made.
TEST(DisplayWatch, AStopSignalBeforeTheFirstWindowEndsTheStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool made : {true, false})
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            const std::string name = signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
            EXPECT_EXIT(
                {
                    struct sigaction fallback {};
                    fallback.sa_handler = SIG_DFL;
                    sigaction(signal, &fallback, nullptr);
                    setDisplayVariables({{"SDL_VIDEODRIVER", "offscreen"}});
                    const Application::StopsFromTheStart stops;
                    std::optional<Application> app;
                    if (made) app.emplace();
                    raise(signal);
                    _exit(6);
                },
                ::testing::KilledBySignal(signal),
                "^Stopped by " + name + " while starting; nothing was saved.\n$")
                << name << (made ? ", the application made" : ", before the application");
        }
}

// A program that ends without a window has the stop signals back as they were: they then end it as
// they would have.
TEST(DisplayWatch, AProgramThatEndsWithoutAWindowHasTheStopSignalsBack) {
    std::vector<int> atDefault;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction before {};
        sigaction(signal, nullptr, &before);
        if (before.sa_handler == SIG_DFL && (before.sa_flags & SA_SIGINFO) == 0) atDefault.push_back(signal);
    }
    if (atDefault.empty()) GTEST_SKIP() << "started with no stop signal at its default";
    { const Application::StopsFromTheStart stops; }
    for (const int signal : atDefault) {
        struct sigaction after {};
        sigaction(signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, SIG_DFL) << signal;
    }
}

// A stop signal met on the thread that is ending the start (here the game's thread, its line held
// up by a full standard error) lets it finish with its own line and status 1; held there, the
// start never ended. (The line goes into the pipe, read by no one once the process has gone.)
TEST(DisplayWatch, AStopSignalOnTheThreadEndingTheStartLetsItFinish) {
    if (access(OwnDisplay::XVFB, X_OK) != 0) GTEST_SKIP() << "no X server to lose";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(10);
            const OwnDisplay display;
            if (display.name.empty()) _exit(5);
            setDisplayVariables({{"DISPLAY", display.name}, {"SDL_VIDEODRIVER", "x11"}});
            const qvtest::SwitchSetting inlined("QV_GL_THREAD", "0");  // the game's thread meets the loss
            const int out = dup(STDERR_FILENO);
            int ends[2];
            if (out < 0 || pipe(ends) != 0 || dup2(ends[1], STDERR_FILENO) < 0) _exit(6);
            // Full: the start's line waits for room.
            fcntl(ends[1], F_SETFL, O_NONBLOCK);
            std::size_t filled = 0;
            for (char byte = '.'; write(ends[1], &byte, 1) == 1;) ++filled;
            fcntl(ends[1], F_SETFL, 0);
            const pthread_t game = pthread_self();
            const pid_t gameTask = gettid();
            std::thread drain([&] {
                const std::string syscall = "/proc/self/task/" + std::to_string(gameTask) + "/syscall";
                for (;;) {  // until the game's thread writes the line
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    char first[8] = {};
                    const int fd = open(syscall.c_str(), O_RDONLY);
                    const ssize_t n = fd >= 0 ? read(fd, first, sizeof first - 1) : -1;
                    if (fd >= 0) close(fd);
                    if (n > 1 && first[0] == '1' && first[1] == ' ') break;
                }
                pthread_kill(game, SIGTERM);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                char bytes[4096];
                for (ssize_t n; (n = read(ends[0], bytes, sizeof bytes)) > 0;) {
                    const std::size_t skip = std::min(filled, std::size_t(n));
                    filled -= skip;
                    if (write(out, bytes + skip, std::size_t(n) - skip) < 0) _exit(7);
                }
            });
            drain.detach();
            Application app;
            display.kill();
            platform::ui::WindowAttributes attributes;
            app.createWindow(attributes);
            _exit(8);
        },
        ::testing::ExitedWithCode(1), "");
}

// A start that succeeds writes out, in order, what was said on standard error while it was held:
// here by another thread while the display was slow to answer (the X server stopped, and let go
// on again by that thread once it has spoken), then by the wayland library, tried first and failing
// without a runtime folder, before the X server takes the start.
TEST(DisplayWatch, AStartThatSucceedsWritesOutWhatWasSaidMeanwhile) {
    if (access(OwnDisplay::XVFB, X_OK) != 0) GTEST_SKIP() << "no X server to start on";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string said =
        "before\nheld\nerror: XDG_RUNTIME_DIR is invalid or not set in the environment.\n"
        "after\n";
    EXPECT_EXIT(
        {
            const OwnDisplay display;
            if (display.name.empty()) _exit(5);
            setDisplayVariables({{"DISPLAY", display.name}, {"SDL_VIDEODRIVER", "wayland,x11"}});
            const auto say = [](std::string_view text) {
                if (write(STDERR_FILENO, text.data(), text.size()) != ssize_t(text.size())) _exit(6);
            };
            // Standard error points at the file in memory the start holds it in.
            const auto held = [] {
                char target[64];
                const ssize_t n = readlink("/proc/self/fd/2", target, sizeof target);
                return n > 0 && std::string_view(target, std::size_t(n)).starts_with("/memfd:");
            };
            say("before\n");
            kill(display.pid, SIGSTOP);
            std::thread other([&] {
                while (!held()) std::this_thread::yield();
                say("held\n");
                kill(display.pid, SIGCONT);
                while (held()) std::this_thread::yield();
                say("after\n");
            });
            const std::string line = startLine();
            other.join();
            _exit(line == "(started)" ? 0 : 7);
        },
        ::testing::ExitedWithCode(0), ::testing::Eq(said));
}

}  // namespace
