#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "quorvane/QvG.h"
#include "quorvane/QvRunGame.h"
#include "quorvane/system/QvCommandLine.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "runtime/Error.h"
#include "tests/support/SmallDisk.h"

extern char** environ;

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
        // An error that escapes the game is the run time's: its line on both outputs and status 255.
        {{"--frames=3"}, 255, 1, "Error : no map", "Error : no map\n"},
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

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Ended {
    // The exit status, or null when a signal ended the process (then `signal` names it).
    std::optional<int> status;
    int signal = 0;
    std::string out, err;
};

// A copy of the example's folder (the program, its assets and manifest) that a test may damage,
// with a save folder of its own; the program runs in it as a player's would, headless.
class StrollProgram : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / ("qv_stroll_" + std::to_string(getpid()) + "_" + test->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path built = fs::path(QV_TEST_BUILD_DIR) / "stroll";
        // The program finds its assets beside itself: a link keeps the copy cheap.
        std::error_code linked;
        fs::create_hard_link(built / "stroll", dir / "stroll", linked);
        if (linked) fs::copy_file(built / "stroll", dir / "stroll");
        fs::copy(built / "assets", dir / "assets", fs::copy_options::recursive);
        fs::copy(built / "manifest", dir / "manifest", fs::copy_options::recursive);
    }

    void TearDown() override {
        for (pid_t* pid : {&child, &displayServer}) {
            if (*pid <= 0) continue;
            kill(*pid, SIGKILL);
            waitpid(*pid, nullptr, 0);
        }
        fs::remove_all(dir);
    }

    // A display server of the test's own, on a free display number it reports itself; false when
    // the machine has none to start.
    bool startDisplayServer() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return false;
        int report[2];
        if (pipe2(report, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, report[1], 3);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args{"/usr/bin/Xvfb", "-displayfd", "3", "-nolisten",
                                      "tcp",           "-screen",    "0", "320x240x24"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&displayServer, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        close(report[1]);
        std::string number;
        pollfd ready{report[0], POLLIN, 0};
        char c = 0;
        while (spawned == 0 && poll(&ready, 1, 30000) == 1 && read(report[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(report[0]);
        if (number.empty()) return false;
        display = ":" + number;
        return true;
    }

    // Starts the program in its folder with a small window, on the offscreen driver or, with `x11`,
    // on the display server started before. Its hand presses Space on the title and holds Right.
    void start(std::vector<std::string> args, const std::string& data = "data", bool x11 = false) {
        args.insert(args.begin(), {(dir / "stroll").string(), "--window-width=240", "--window-height=160"});
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("XDG_DATA_HOME=", 0) != 0 && entry.rfind("ASAN_OPTIONS=", 0) != 0 &&
                (!x11 || (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0)))
                env.push_back(entry);
        }
        if (x11) {
            env.push_back("DISPLAY=" + display);
            env.push_back("SDL_VIDEODRIVER=x11");
        }
        env.push_back("XDG_DATA_HOME=" + (dir / data).string());
        for (const auto& [name, value] : variables) {
            std::erase_if(env, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
            if (value) env.push_back(name + "=" + *value);
        }
        // Leaks are the unit tests' to find: the GL driver unloaded at exit leaves reports that
        // cannot be named for the suppressions.
        env.push_back("ASAN_OPTIONS=detect_leaks=0");
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, (dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&files, 2, (dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addchdir_np(&files, (workingFolder.empty() ? dir : workingFolder).c_str());
        // A group of its own, so that what it starts is ended with it, and the quit signals as a
        // player's shell leaves them, whatever this runner ignores.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults, none;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGTERM);
        sigaddset(&defaults, SIGINT);
        sigemptyset(&none);
        posix_spawnattr_setflags(&attributes,
                                 POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &none);
        const int spawned = posix_spawn(&child, argv[0], &files, &attributes, argv.data(), envp.data());
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
        ASSERT_EQ(spawned, 0) << argv[0];
    }

    // Waits for the program; one still running after `limit` is killed, and the test fails.
    Ended finish(std::chrono::seconds limit = std::chrono::seconds(300)) {
        Ended ended;
        const auto deadline = Clock::now() + limit;
        int raw = 0;
        while (waitpid(child, &raw, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                ADD_FAILURE() << "still running after " << limit.count() << " s";
                kill(-child, SIGKILL);
                waitpid(child, &raw, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        child = -1;
        if (WIFEXITED(raw)) ended.status = WEXITSTATUS(raw);
        if (WIFSIGNALED(raw)) ended.signal = WTERMSIG(raw);
        ended.out = contents(dir / "out.txt");
        ended.err = contents(dir / "err.txt");
        return ended;
    }

    Ended run(const std::vector<std::string>& args, const std::string& data = "data", bool x11 = false) {
        start(args, data, x11);
        return finish();
    }

    fs::path dir;
    // The program's environment beyond that, by name: a value, or null for none. And its working
    // folder, when not `dir`.
    std::vector<std::pair<std::string, std::optional<std::string>>> variables;
    fs::path workingFolder;
    pid_t child = -1;
    pid_t displayServer = -1;
    std::string display;
};

// The frames count from the first, whatever starting took: the same run draws the same picture,
// and one frame more (the coins bob, the courier walks) draws another.
TEST_F(StrollProgram, ScriptedRunsDrawTheSamePictureEveryTime) {
    std::vector<std::string> pictures;
    for (const auto& [frames, name] :
         {std::pair{"--frames=90", "one"}, {"--frames=90", "two"}, {"--frames=91", "three"}}) {
        const std::string png = (dir / (std::string(name) + ".png")).string();
        // Each run on a save of its own: the best score of one would show on the next one's title.
        const Ended ended = run({frames, "--png=" + png}, std::string("data-") + name);
        ASSERT_EQ(ended.status, 0) << name << ": " << ended.out << ended.err;
        pictures.push_back(contents(png));
        ASSERT_FALSE(pictures.back().empty()) << name;
    }
    EXPECT_TRUE(pictures[0] == pictures[1]) << "two runs of 90 frames drew different pictures";
    EXPECT_FALSE(pictures[0] == pictures[2]) << "the 91st frame drew the 90th again";
}

// An error that escapes the game ends the run with the run time's line and status 255, never a
// signal, with the debugger overlay or without: the overlay and the engine let go of the video
// system in order. The map fails inside the play state's create (reached on the 21st frame, after
// the hand's Space and the title's fade: within 30 frames only when they count from the first), the font
// inside the title's, while the game is put on the stage. On a display server a call made after the video
// system went crashes; the offscreen driver forgives it.
TEST_F(StrollProgram, AFatalErrorEndsWithItsLineAndStatus255) {
    const bool x11 = startDisplayServer();
    if (!x11) std::fprintf(stderr, "no display server: the runs are on the offscreen driver only\n");
    struct Case {
        const char* removed;
        const char* debug;
        bool x11;
        int status;
        const char* line;
    } cases[] = {
        // Undamaged, the run ends well on the display server too: the window opens there.
        {"", "--debug", x11, 0, ""},
        {"assets/maps/tiles.tsx", "", false, 255,
         "Error : Invalid TSX tileset path: assets/maps/tiles.tsx\n"},
        {"assets/maps/tiles.tsx", "--debug", x11, 255,
         "Error : Invalid TSX tileset path: assets/maps/tiles.tsx\n"},
        {"assets/fonts/glasstown.fnt", "", x11, 255, "Error : "},
        {"assets/fonts/glasstown.fnt", "--debug", x11, 255, "Error : "},
    };
    for (const Case& c : cases) {
        const std::string row = std::string(c.removed) + " " + c.debug + (c.x11 ? " on X11" : " offscreen");
        const fs::path removed = dir / c.removed;
        const fs::path kept = dir / "kept";
        if (*c.removed) fs::rename(removed, kept);
        std::vector<std::string> args{"--frames=30"};
        if (*c.debug) args.emplace_back(c.debug);
        const Ended ended = run(args, "data", c.x11);
        if (*c.removed) fs::rename(kept, removed);
        EXPECT_EQ(ended.signal, 0) << row << "\n" << ended.out << ended.err;
        EXPECT_EQ(ended.status, c.status) << row << "\n" << ended.out << ended.err;
        EXPECT_EQ(ended.out.rfind(c.line, 0), 0u) << row << "\n" << ended.out;
        // The run time's line is the only one: no error of the video system on the way out.
        EXPECT_EQ(ended.out.find("Error", 1), std::string::npos) << row << "\n" << ended.out;
    }
}

// A missing asset is said in one line naming it, once however often the game asks for it (every
// coin loads its picture, every pickup plays the sound), in a release run too; the game plays on.
TEST_F(StrollProgram, AMissingAssetIsSaidOnceInOneLine) {
    const fs::path manifest = dir / "manifest" / "default.json";
    const std::string listed = contents(manifest);
    struct Case {
        const char* unlisted;  // the id whose manifest line is taken out, or none
        const char* removed;   // the listed file taken away, or none
        std::string line;      // the one line, also where the log echoes unasked
    } cases[] = {
        {"assets/images/coin.png", "",
         "Asset \"assets/images/coin.png\" not found: the asset manifest lists no such id\n"},
        {"", "assets/sounds/pickup.ogg",
         "Asset file \"" + (dir / "assets/sounds/pickup.ogg").string() + "\" not found\n"},
    };
    for (const Case& c : cases) {
        const std::string row = std::string(c.unlisted) + c.removed;
        std::string lines, line;
        std::istringstream in(listed);
        while (std::getline(in, line))
            if (!*c.unlisted || line.find(std::string("\"") + c.unlisted + "\"") == std::string::npos)
                lines += line + "\n";
        std::ofstream(manifest) << lines;
        const fs::path removed = dir / c.removed, kept = dir / "kept";
        if (*c.removed) fs::rename(removed, kept);
        const Ended ended = run({"--frames=300"}, "data-" + std::to_string(&c - cases));
        if (*c.removed) fs::rename(kept, removed);
        std::ofstream(manifest) << listed;
        EXPECT_EQ(ended.status, 0) << row << "\n" << ended.out << ended.err;
        EXPECT_EQ(ended.err, c.line) << row;
        EXPECT_EQ(ended.out, "") << row;
        // More than one coin was picked up: the sound was asked for again.
        const std::string save =
            contents(dir / ("data-" + std::to_string(&c - cases)) / "Quorvane" / "stroll.sol");
        EXPECT_TRUE(std::regex_match(save, std::regex("oy4:besti([2-9]|[1-9][0-9]+)g")))
            << row << ": " << save;
    }
}

// A game whose files are not beside it stops at once with status 255 and one line on standard error
// naming where it looked: the program's error line naming the manifest when the assets and manifest
// are gone; the first file it cannot do without when only the assets folder is, its error on
// standard output then naming the file as that line does, in quotes.
TEST_F(StrollProgram, NoAssetsFolderIsOneLineNamingWhereItLooked) {
    const std::string manifest = (dir / "manifest" / "default.json").string();
    const std::string font = (dir / "assets" / "fonts" / "glasstown.png").string();
    struct Case {
        std::vector<const char*> removed;
        std::string err, out;
    } cases[] = {
        {{"assets", "manifest"},
         "Error : Asset manifest \"" + manifest + "\" cannot be read: No such file or directory\n",
         "Error : Asset manifest \"" + manifest + "\" cannot be read: No such file or directory\n"},
        {{"assets"},
         "Asset file \"" + font + "\" not found\n",
         "Error : Invalid bitmap font image: \"assets/fonts/glasstown.png\"\n"},
    };
    for (const Case& c : cases) {
        for (const char* folder : c.removed) fs::rename(dir / folder, dir / (std::string(folder) + ".kept"));
        const Ended ended = run({"--frames=30"}, "data-" + std::to_string(&c - cases));
        for (const char* folder : c.removed) fs::rename(dir / (std::string(folder) + ".kept"), dir / folder);
        EXPECT_EQ(ended.status, 255) << c.removed.size() << " moved away\n" << ended.out << ended.err;
        EXPECT_EQ(ended.err, c.err) << c.removed.size() << " moved away";
        EXPECT_EQ(ended.out, c.out) << c.removed.size() << " moved away";
    }
}

// A save folder that takes no write: the first coin's save says so and play goes on; at the end of
// the run the exit's write fails too, one more line says the play is lost, and the program ends with
// status 3 rather than 0.
TEST_F(StrollProgram, AnExitThatCannotSaveEndsWithStatus3) {
    const fs::path folder = dir / "data" / "Quorvane";
    tests::SmallDisk disk(folder.string(), 64);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
    ASSERT_TRUE(disk.makeReadOnly());
    const Ended ended = run({"--frames=300"});
    const std::string file = (folder / "stroll.sol").string();
    // The lines that name the file: a build with the log's echo adds the log's own account.
    std::string told, line;
    for (std::istringstream in(ended.err); std::getline(in, line);)
        if (line.find(file) != std::string::npos) told += line + "\n";
    const std::string cannot = "Cannot write \"" + file + "\": Read-only file system; ";
    EXPECT_EQ(ended.status, 3) << ended.out << ended.err;
    EXPECT_EQ(told, cannot + "the data stays in memory but is not saved.\n" + cannot +
                        "the game ends unsaved, and the play since the last save is lost.\n");
    EXPECT_FALSE(fs::exists(file));
}

// With no folder to save in (a relative HOME, XDG_DATA_HOME unset) the game plays unsaved: one line
// at the first save, one at the end, status 3, and nothing written, least of all relative to the
// working folder, two folders above which a save joined onto a stand-in for the folder would lie.
TEST_F(StrollProgram, NoFolderToSaveInPlaysUnsavedAndWritesNothing) {
    const fs::path here = dir / "play" / "here";
    fs::create_directories(here);
    fs::create_directories(dir / "Quorvane");
    std::ofstream(dir / "Quorvane" / "stroll.sol") << "game over";
    workingFolder = here;
    // A library of the system may keep a cache under HOME: theirs go elsewhere, the tree shows the
    // game's files alone.
    variables = {
        {"XDG_DATA_HOME", std::nullopt}, {"HOME", "rel/home"}, {"XDG_CACHE_HOME", (dir / "cache").string()}};
    const auto tree = [&] {
        std::vector<std::string> paths;
        for (const char* top : {"play", "Quorvane"})
            for (const auto& entry : fs::recursive_directory_iterator(dir / top))
                paths.push_back(fs::relative(entry.path(), dir).string());
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    const std::vector<std::string> before = tree();
    const Ended ended = run({"--frames=300"});
    std::string told, line;
    for (std::istringstream in(ended.err); std::getline(in, line);)
        if (line.find("No folder to save in") != std::string::npos) told += line + "\n";
    const std::string why =
        "No folder to save in: neither XDG_DATA_HOME nor HOME (\"rel/home\") is an absolute path; ";
    EXPECT_EQ(ended.status, 3) << ended.out << ended.err;
    EXPECT_EQ(told, why + "the data stays in memory but is not saved.\n" + why +
                        "the game ends unsaved, and the play since the last save is lost.\n");
    EXPECT_EQ(tree(), before);
    EXPECT_EQ(contents(dir / "Quorvane" / "stroll.sol"), "game over");
}

// A quit request ends a long scripted run after the frame under way, and the exit saves the slot
// as the player's loop does.
TEST_F(StrollProgram, SigtermAndSigintEndAScriptedRunWithTheExitSave) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const std::string row = signal == SIGTERM ? "SIGTERM" : "SIGINT";
        const fs::path save = dir / ("data-" + row) / "Quorvane" / "stroll.sol";
        start({"--frames=1000000"}, "data-" + row);
        // The first coin picked up saves the best score: the frames are running.
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        while (!fs::exists(save) && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::exists(save)) << row << ": no coin picked up";
        // Only the exit save can bring it back.
        fs::remove(save);
        kill(child, signal);
        const Ended ended = finish(std::chrono::seconds(60));
        EXPECT_EQ(ended.signal, 0) << row;
        EXPECT_EQ(ended.status, 0) << row << "\n" << ended.out << ended.err;
        // The game's field alone: without --debug the engine keeps none of its own in the game's save.
        EXPECT_TRUE(std::regex_match(contents(save), std::regex("oy4:besti[1-9]g")))
            << row << ": " << contents(save);
    }
}

}  // namespace
