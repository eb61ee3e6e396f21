#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/Entry.h"
#include "runtime/Error.h"
#include "runtime/StartError.h"
#include "runtime/Resources.h"
#include "runtime/Trace.h"

namespace {

TEST(Entry, UncaughtErrorPrintsItsMessageOnBothOutputsAndAnswersMinusOne) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = runtime::runEntry([]() -> int { throw runtime::Error("Invalid state"); });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error : Invalid state\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error : Invalid state\n");
    EXPECT_EQ(code, -1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    code = runtime::runEntry([]() -> int { throw 7; });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error : unknown error\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error : unknown error\n");
    EXPECT_EQ(code, -1);
    // A message said on standard error already is not said there twice.
    runtime::toldOnStandardError("The manifest is cut short");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    code = runtime::runEntry([]() -> int { throw runtime::Error("The manifest is cut short"); });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error : The manifest is cut short\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(code, -1);
    EXPECT_EQ(runtime::runEntry([] { return 3; }), 3);
}

// A file whose problem was said on standard error (by its own line, naming it) and an error that
// ends the program for want of it: the error's line is said on standard output only. A name
// counts whole, in the double quotes messages put around it.
TEST(Entry, AnErrorNamingAFileToldAboutIsNotSaidTwiceOnStandardError) {
    struct Case {
        const char* toldAbout;
        const char* error;
        bool alsoOnStandardError;
    };
    const Case cases[] = {
        {"assets/maps/level_1.tmx", "There is no map asset with the id \"assets/maps/level_1.tmx\"", false},
        {"assets/maps/tilemap_packed.png",
         "The tile sheet \"assets/maps/tilemap_packed.png\" cannot be drawn", false},
        // Another file, whose name only starts or ends like the one told about.
        {"assets/fonts/glass.fnt", "The font description \"assets/fonts/glass.fnt.bak\" cannot be read",
         true},
        {"town.png", "The tile sheet \"assets/maps/town.png\" cannot be drawn", true},
        {"", "The tile set \"\" is empty", true},
    };
    for (const Case& c : cases) {
        runtime::toldOnStandardErrorAbout(c.toldAbout);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = runtime::runEntry([&]() -> int { throw runtime::Error(c.error); });
        const std::string line = std::string("Error : ") + c.error + "\n";
        EXPECT_EQ(testing::internal::GetCapturedStdout(), line) << c.error;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.alsoOnStandardError ? line : "") << c.error;
        EXPECT_EQ(code, -1);
    }
}

// Runs the body with standard output and standard error both sent to the file opened at the path
// (each its own opening, as a shell's `>file 2>file` or a terminal's two streams), then puts them back.
int runIntoOne(const char* path, int flags, const std::function<int()>& body) {
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = dup(STDOUT_FILENO), savedErr = dup(STDERR_FILENO);
    const int out = open(path, flags), err = open(path, flags);
    EXPECT_GE(out, 0);
    EXPECT_GE(err, 0);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    const int code = runtime::runEntry(body);
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    for (int fd : {out, err, savedOut, savedErr}) close(fd);
    return code;
}

TEST(Entry, AnUncaughtErrorIsOneLineWhereBothOutputsAreOne) {
    // `2>&1` and `>file 2>file` alike: one file behind both.
    char path[] = "/tmp/qv-entry-XXXXXX";
    close(mkstemp(path));
    EXPECT_EQ(runIntoOne(path, O_WRONLY | O_APPEND, []() -> int { throw runtime::Error("no map"); }), -1);
    std::stringstream written;
    written << std::ifstream(path).rdbuf();
    unlink(path);
    EXPECT_EQ(written.str(), "Error : no map\n");

    // A terminal: both streams on one pseudo-terminal, read from its other side.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    EXPECT_EQ(runIntoOne(ptsname(master), O_WRONLY | O_NOCTTY, []() -> int { throw runtime::Error("no tiles"); }),
              -1);
    std::string shown;
    char buffer[256];
    fcntl(master, F_SETFL, O_NONBLOCK);
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, std::size_t(n));
    close(master);
    EXPECT_EQ(shown, "Error : no tiles\r\n");  // the terminal turns the newline into a carriage return too
}

TEST(Entry, AStartErrorIsOneLineOnStandardErrorWithItsStatus) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runtime::runEntry([]() -> int { throw runtime::StartError("No display here", 4); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "No display here\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(code, 4);
}

TEST(Trace, LineCarriesARepositoryRelativePosition) {
    testing::internal::CaptureStdout();
    int line = __LINE__ + 1;
    QV_TRACE("loaded 3 tasks");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "tests/runtime/EntryTest.cpp:" + std::to_string(line) + ": loaded 3 tasks\n");
}

TEST(Resources, UnknownNameGivesNothing) {
    EXPECT_FALSE(runtime::Resources::find("no/such/resource.png"));
    static const unsigned char bytes[] = {1, 2, 3};
    runtime::Resources::add("tests/three", bytes, 3);
    auto found = runtime::Resources::find("tests/three");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size(), 3u);
    EXPECT_EQ((*found)[2], 3);
}

}  // namespace
