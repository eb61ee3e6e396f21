#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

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
        const fs::path built = fs::path(QV_STROLL_PROGRAM).parent_path();
        // The program finds its assets beside itself: a link keeps the copy cheap.
        std::error_code linked;
        fs::create_hard_link(QV_STROLL_PROGRAM, dir / "stroll", linked);
        if (linked) fs::copy_file(QV_STROLL_PROGRAM, dir / "stroll");
        fs::copy(built / "assets", dir / "assets", fs::copy_options::recursive);
        fs::copy(built / "manifest", dir / "manifest", fs::copy_options::recursive);
    }

    void TearDown() override {
        if (child > 0) {
            kill(-child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        fs::remove_all(dir);
    }

    // Starts the program in its folder with a small window, on the offscreen driver or, with `x11`,
    // on a display server of its own; `keys` are held from the first frame.
    void start(std::vector<std::string> args, const std::string& keys = "RIGHT",
               const std::string& data = "data", bool x11 = false) {
        args.insert(args.begin(), {(dir / "stroll").string(), "--window-width=240", "--window-height=160"});
        if (x11) args.insert(args.begin(), {"/usr/bin/xvfb-run", "-a"});
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("XDG_DATA_HOME=", 0) != 0 && entry.rfind("STROLL_KEYS=", 0) != 0 &&
                entry.rfind("ASAN_OPTIONS=", 0) != 0 && (!x11 || entry.rfind("SDL_VIDEODRIVER=", 0) != 0))
                env.push_back(entry);
        }
        env.push_back("XDG_DATA_HOME=" + (dir / data).string());
        env.push_back("STROLL_KEYS=" + keys);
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
        posix_spawn_file_actions_addchdir_np(&files, dir.c_str());
        // A group of its own, so that what still runs at the end (a display server too) is ended as
        // one, and the quit signals as a player's shell leaves them, whatever this runner ignores.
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

    Ended run(const std::vector<std::string>& args, const std::string& keys = "RIGHT",
              const std::string& data = "data", bool x11 = false) {
        start(args, keys, data, x11);
        return finish();
    }

    fs::path dir;
    pid_t child = -1;
};

// The frames count from the first, whatever starting took: the same run draws the same picture,
// and one frame more (the coins bob, the courier walks) draws another.
TEST_F(StrollProgram, ScriptedRunsDrawTheSamePictureEveryTime) {
    std::vector<std::string> pictures;
    for (const auto& [frames, name] :
         {std::pair{"--frames=90", "one"}, {"--frames=90", "two"}, {"--frames=91", "three"}}) {
        const std::string png = (dir / (std::string(name) + ".png")).string();
        // Each run on a save of its own: the best score of one would show on the next one's title.
        const Ended ended = run({frames, "--png=" + png}, "RIGHT", std::string("data-") + name);
        ASSERT_EQ(ended.status, 0) << name << ": " << ended.out << ended.err;
        pictures.push_back(contents(png));
        ASSERT_FALSE(pictures.back().empty()) << name;
    }
    EXPECT_TRUE(pictures[0] == pictures[1]) << "two runs of 90 frames drew different pictures";
    EXPECT_FALSE(pictures[0] == pictures[2]) << "the 91st frame drew the 90th again";
}

// An error that escapes the game ends the run with the run time's line and status 255, never a
// signal, with the debugger overlay or without: the overlay and the engine let go of the video
// system in order. The map fails inside the play state's create (reached on the second frame:
// within 30 frames only when they count from the first), the font inside the title's, while the
// game is put on the stage. The display server's library is the one that fails on a late call.
TEST_F(StrollProgram, AFatalErrorEndsWithItsLineAndStatus255) {
    const bool x11 = access("/usr/bin/xvfb-run", X_OK) == 0;
    if (!x11) std::fprintf(stderr, "no xvfb-run: the runs are on the offscreen driver only\n");
    struct Case {
        const char* removed;
        const char* debug;
        bool x11;
        const char* line;
    } cases[] = {
        {"assets/maps/tiles.tsx", "", false, "Error : Invalid TSX tileset path: assets/maps/tiles.tsx\n"},
        {"assets/maps/tiles.tsx", "--debug", x11,
         "Error : Invalid TSX tileset path: assets/maps/tiles.tsx\n"},
        {"assets/fonts/glasstown.fnt", "", x11, "Error : "},
        {"assets/fonts/glasstown.fnt", "--debug", x11, "Error : "},
    };
    for (const Case& c : cases) {
        const std::string row = std::string(c.removed) + " " + c.debug + (c.x11 ? " on X11" : " offscreen");
        const fs::path removed = dir / c.removed;
        const fs::path kept = dir / "kept";
        fs::rename(removed, kept);
        std::vector<std::string> args{"--frames=30"};
        if (*c.debug) args.emplace_back(c.debug);
        const Ended ended = run(args, "RIGHT", "data", c.x11);
        fs::rename(kept, removed);
        EXPECT_EQ(ended.signal, 0) << row << "\n" << ended.out << ended.err;
        // Through the display server's wrapper a crash shows as status 139.
        EXPECT_EQ(ended.status, 255) << row << "\n" << ended.out << ended.err;
        EXPECT_EQ(ended.out.rfind(c.line, 0), 0u) << row << "\n" << ended.out;
    }
}

// A quit request ends a long scripted run after the frame under way, and the exit saves the slot
// as the player's loop does.
TEST_F(StrollProgram, SigtermAndSigintEndAScriptedRunWithTheExitSave) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const std::string row = signal == SIGTERM ? "SIGTERM" : "SIGINT";
        const fs::path save = dir / ("data-" + row) / "Quorvane" / "stroll.sol";
        start({"--frames=1000000"}, "RIGHT", "data-" + row);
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
