#include <gtest/gtest.h>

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

}  // namespace
