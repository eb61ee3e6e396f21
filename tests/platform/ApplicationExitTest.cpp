#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/app/Application.h"
#include "platform/graphics/opengl/GLThread.h"
#include "platform/system/System.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowAttributes.h"
#include "tests/support/SwitchSetting.h"

namespace {

using platform::app::Application;

// An application still open when the program ends, as a game's is when it quits through exit().
Application* openAtExit = nullptr;

// Registered while the program starts, before any application exists, so it runs after every
// static made later is torn down: what a static owner releases then may still ask for the current
// application (the sanitizers report a read of freed memory if the list of them is gone).
bool askedAtExit = [] {
    std::atexit([] {
        if (Application::current() != openAtExit) std::abort();
    });
    return true;
}();

TEST(ApplicationExit, TheCurrentApplicationCanBeAskedForWhileTheProgramEnds) {
    EXPECT_TRUE(askedAtExit);
    openAtExit = new Application();
    EXPECT_EQ(Application::current(), openAtExit);
}

// Standard output piped into a program that has ended: every write fails with EPIPE and nothing
// else happens. The run goes on to its end, its exit listeners (the save) run, and the program ends
// with its own status, also when what is still buffered is written at exit, after the application.
TEST(ApplicationExit, AClosedOutputPipeEndsNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int ends[2];
            if (pipe(ends) != 0 || close(ends[0]) != 0 || dup2(ends[1], STDOUT_FILENO) < 0) std::_Exit(10);
            int status = 0;
            {
                Application app;
                int frames = 0;
                app.onFrame.add([&](double) {
                    errno = 0;
                    const bool written = std::printf("frame %d\n", frames) >= 0 && std::fflush(stdout) == 0;
                    if (written || errno != EPIPE) std::_Exit(11);
                    if (++frames == 3) app.quit(0);
                });
                app.onExit.add([&](int code) {
                    std::fprintf(stderr, "exit listeners ran with %d after %d frames\n", code, frames);
                });
                status = app.exec();
            }
            std::printf("after the application\n");
            std::exit(status);
        },
        ::testing::ExitedWithCode(0), "^exit listeners ran with 0 after 3 frames\n$");
}

// Caught rather than ignored: a program started from the game (a link's opener) meets a closed pipe
// as programs do, where an ignored signal would have stayed ignored in it.
TEST(ApplicationExit, AProgramItStartsEndsAtAClosedPipeAsUsual) {
    struct sigaction before {};
    sigaction(SIGPIPE, nullptr, &before);
    if (before.sa_handler == SIG_IGN) GTEST_SKIP() << "started with broken pipes ignored";
    Application app;
    char sh[] = "/bin/sh", c[] = "-c", script[] = "kill -PIPE $$; exit 7";
    char* argv[] = {sh, c, script, nullptr};
    char* noVariables[] = {nullptr};
    pid_t child = -1;
    ASSERT_EQ(posix_spawn(&child, sh, nullptr, nullptr, argv, noVariables), 0);
    int raw = 0;
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGPIPE) << "status " << raw;
}

using platform::graphics::opengl::GLThread;

// The drawing threads alive in this process, found by the name they run under.
int drawingThreadsAlive() {
    int alive = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return -1;
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
        std::string name;
        if (std::getline(comm, name) && name == GLThread::kThreadName) ++alive;
    }
    closedir(tasks);
    return alive;
}

// A call that holds its drawing thread for a while, as a driver compiling the first frame's shaders
// does, or until the exit's handler has looked.
std::atomic<bool> threadHeld{false}, callMade{false}, lookedAtExit{false};

void holdTheThread(GLThread& thread) {
    thread.post([](const std::byte*) {
        threadHeld = true;
        threadHeld.notify_all();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        while (!lookedAtExit && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        callMade = true;
    });
    thread.flush();
    threadHeld.wait(false);
}

// Made after the drawing thread, as the driver's own exit handlers are: it runs before the drawing
// threads' stop at exit, and whatever the exit tears down in it must no longer be in use there.
void lookAtExit() {
    std::atexit([] {
        std::fprintf(stderr, "at exit: %d drawing threads, the long call %s\n", drawingThreadsAlive(),
                     callMade ? "made" : "still being made");
        lookedAtExit = true;
        std::fflush(stderr);
    });
}

// A program's end through System::exit, with a drawing thread in the middle of a long call: by the
// time the exit's handlers run, every drawing thread has made its calls, let its context go and been
// joined. The end of a game whose loop is over (a quit, a stop signal, the display closing it) and
// of a run of a set number of frames (their window still open), and a thread of a program without
// an application.
TEST(ApplicationExit, AnExitStopsEveryDrawingThreadBeforeItsHandlersRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        // Leaves a drawing thread of a program about to end; answers it.
        std::function<GLThread*()> start;
        const char* output;
    };
    // A game's window, threaded whatever the video driver; `run` drives the application.
    const auto windowed = [](std::function<void(Application&)> run) {
        return [run] {
            const qvtest::SwitchSetting threaded("QV_GL_THREAD", "1");
            auto* app = new Application();
            openAtExit = app;
            platform::ui::WindowAttributes attributes;
            attributes.width = 64;
            attributes.height = 48;
            auto window = app->createWindow(attributes);
            run(*app);
            window->makeCurrent();
            return GLThread::current();
        };
    };
    const Case cases[] = {
        {"the loop over",
         windowed([](Application& app) {
             app.onFrame.add([&app](double) { app.quit(0); });
             app.exec();
         }),
         "^at exit: 0 drawing threads, the long call made\n$"},
        {"frames stepped",
         windowed([](Application& app) {
             for (int frame = 0; frame < 3; ++frame) app.step();
         }),
         "^at exit: 0 drawing threads, the long call made\n$"},
        {"no application",
         [] {
             return new GLThread([] { return true; }, [] { std::fputs("context let go\n", stderr); });
         },
         "^context let go\nat exit: 0 drawing threads, the long call made\n$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                alarm(60);  // a hang ends here
                GLThread* thread = c.start();
                if (!thread || thread->mode() != GLThread::Mode::Threaded) std::_Exit(9);
                holdTheThread(*thread);
                lookAtExit();
                platform::system::System::exit(0);
            },
            ::testing::ExitedWithCode(0), c.output);
    }
}

}  // namespace
