#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/app/Application.h"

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

}  // namespace
