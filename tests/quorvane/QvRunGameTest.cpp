#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "quorvane/QvG.h"
#include "quorvane/QvRunGame.h"
#include "quorvane/system/QvCommandLine.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "runtime/Error.h"

namespace {

using quorvane::QvG;
using quorvane::QvRunSettings;
using quorvane::system::QvCommandLine;

struct Ran {
    int status = 0;
    int starts = 0;
    std::string out, err;
};

Ran runWith(std::vector<std::string> args, const QvRunSettings& settings, int answer = 7,
            bool throws = false) {
    args.insert(args.begin(), "stroll");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Ran ran;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    ran.status =
        quorvane::runProgram(static_cast<int>(args.size()), argv.data(), settings, [&](const QvCommandLine&) {
            ++ran.starts;
            if (throws) throw runtime::Error("no map");
            return answer;
        });
    ran.err = ::testing::internal::GetCapturedStderr();
    ran.out = ::testing::internal::GetCapturedStdout();
    return ran;
}

TEST(QvRunGame, OptionsAreAnsweredBeforeTheGameStarts) {
    QvRunSettings settings;
    settings.program = "stroll";
    settings.title = "Stroll";
    settings.summary = "A courier walks a little map.";
    const bool echo = QvG::log->echo;
    const std::string folder = ::testing::TempDir() + "qv_run_game_" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    struct Case {
        std::vector<std::string> args;
        int status, starts;
        std::string outStart, err;
    } cases[] = {
        {{"--bogus"},
         2,
         0,
         "",
         "stroll: unknown option \"--bogus\"\nTry \"stroll --help\" for the options.\n"},
        {{"--window-type=bogus"},
         2,
         0,
         "",
         "stroll: --window-type=bogus: \"type\" needs opengl (the only context a window opens here) or "
         "null\nTry \"stroll --help\" for the options.\n"},
        {{"--help"}, 0, 0, "Usage: stroll", ""},
        // Without a version text of its own: the title and the engine's record.
        {{"--version"}, 0, 0, "Stroll, on Quorvane", ""},
        {{}, 7, 1, "", ""},
        // An error that escapes the game is the run time's: its line and status 255.
        {{"--frames=3"}, 255, 1, "Error : no map", ""},
        {{"--frames=3", "--frames=5"},
         2,
         0,
         "",
         "stroll: --frames is given twice: 3 frames, then \"5\"\nTry \"stroll --help\" for the options.\n"},
        // Found before a frame runs, not after all of them.
        {{"--frames=3", "--png=/no/such/folder/last.png"},
         2,
         0,
         "",
         "stroll: --png=/no/such/folder/last.png: the picture cannot be written there: No such file or "
         "directory\nTry \"stroll --help\" for the options.\n"},
        {{"--frames=3", "--png=" + folder},
         2,
         0,
         "",
         "stroll: --png=" + folder +
             ": the picture cannot be written there: Is a directory\nTry \"stroll --help\" "
             "for the options.\n"},
        // A picture that can be written is only tried: no file is left before the frames run.
        {{"--frames=3", "--png=" + folder + "/tried.png"}, 7, 1, "", ""},
    };
    for (const Case& c : cases) {
        const Ran ran = runWith(c.args, settings, 7, c.status == 255);
        std::string row = c.args.empty() ? "(none)" : "";
        for (const std::string& arg : c.args) row += arg + " ";
        EXPECT_EQ(ran.status & 0xFF, c.status) << row;
        EXPECT_EQ(ran.starts, c.starts) << row;
        EXPECT_EQ(ran.out.substr(0, c.outStart.size()), c.outStart) << row << ": " << ran.out;
        EXPECT_EQ(ran.err, c.err) << row;
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/tried.png"));
    std::filesystem::remove_all(folder);
    settings.version = "Stroll 2\n";
    EXPECT_EQ(runWith({"--version"}, settings).out, "Stroll 2\n");
    // --debug lets the log echo to standard error from the start, in a release build too.
    QvG::log->echo = false;
    runWith({"--debug"}, settings);
    EXPECT_TRUE(QvG::log->echo);
    QvG::log->echo = echo;
}

}  // namespace
