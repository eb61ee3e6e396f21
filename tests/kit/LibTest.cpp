#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "kit/Lib.h"

namespace {

namespace fs = std::filesystem;
using kit::Lib;

TEST(Lib, TimerCountsMillisecondsFromAFixedOrigin) {
    const int a = Lib::getTimer();
    EXPECT_GE(a, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int b = Lib::getTimer();
    EXPECT_GE(b - a, 20);
    // The wide upper limit leaves room for a busy machine and still catches a wrong unit: 20 ms
    // counted in microseconds would read 20000.
    EXPECT_LT(b - a, 5000);
}

// The scripted readings are ones the real clock never gives.
TEST(Lib, AScriptedClockStandsInUntilItIsCleared) {
    int now = -50;
    // The lambda holds a reference to now, so it has to be cleared before now goes out of scope.
    Lib::setTimer([&now] { return now; });
    EXPECT_EQ(Lib::getTimer(), -50);
    now = -34;
    EXPECT_EQ(Lib::getTimer(), -34);
    Lib::setTimer(nullptr);
    EXPECT_GE(Lib::getTimer(), 0);
}

TEST(Lib, OnlyHttpAddressesAreOpenable) {
    for (const char* url : {"http://example.org", "https://example.org/a?b=c&d=e#f", "HTTPS://Example.org"})
        EXPECT_TRUE(Lib::isOpenableURL(url)) << url;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "example.org",
                            "https://", "http:///etc", "https://a b", "https://a\nb", "-https://a", ""})
        EXPECT_FALSE(Lib::isOpenableURL(url)) << url;
    EXPECT_FALSE(Lib::getURL(kit::net::URLRequest("file:///etc/passwd")));
}

// A stand-in opener records what it was given: the address arrives as one argument, untouched
// by any shell.
TEST(Lib, GetURLRunsTheOpenerWithoutAShell) {
    const fs::path dir = fs::path(testing::TempDir()) / ("qv_opener_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / "args";
    fs::remove(out);
    {
        std::ofstream script(dir / "xdg-open");
        // The script writes under a temporary name and then renames, so the wait below never finds
        // a half-written file.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '"
               << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (dir.string() + ":/usr/bin:/bin").c_str(), 1);

    const std::string url = "https://example.org/a?x=$(touch%20pwned);echo&y='z'";
    const bool started = Lib::getURL(kit::net::URLRequest(url), "_blank");
    // PATH goes back before the assertion, which leaves the test at once when it fails.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(started);

    for (int i = 0; i < 200 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    // The count is 1: a shell would have cut the address at the ; and the & and run the $(...).
    EXPECT_EQ(got.str(), "1|" + url);
    fs::remove_all(dir);
}

}  // namespace
