#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kit::display {
class Application;
}

namespace quorvane::system {

/// The options a program on the engine takes from its command line: "--window-KEY=VALUE" (checked
/// here, applied by the platform when the window opens), "--frames=N" and "--png=PATH" for scripted
/// runs, "--seed=N" for repeatable random numbers, "--debug" for the debugger overlay, "--help" and
/// "--version". Parsing never throws and never prints; the program decides what to say and how to end.
class QvCommandLine {
public:
    /// The most frames --frames accepts.
    static constexpr int MAX_FRAMES = 1000000;
    /// The seed of the engine's random generator in a run with --frames and no --seed: two such runs
    /// draw the same numbers.
    static constexpr int FRAMES_SEED = 123456789;

    /// Reads the arguments after the program's name, in order; the first refused one (an unknown option, a
    /// bad or repeated value, --png without --frames) sets error and ends the reading. "-h" is --help.
    static QvCommandLine parse(const std::vector<std::string>& arguments);

    /// What the file system says against the arguments, found before anything runs: a --png picture
    /// that could not be written there (no such folder, no right to write, a folder of that name).
    /// Tries the path without leaving a file behind; null when there is nothing against them.
    std::optional<std::string> checkPaths() const;

    /// The clock of a run with `frames`: kit::Lib's timer and the loading displays' clock read whole
    /// milliseconds of 60 frames a second, 0 until the first frame. Made before the program builds
    /// its game (runProgram does), so that the game object, its first state and a preloader count
    /// from the first frame on, whatever their making took in real time; run() moves it on one frame
    /// at a time. The system clocks are back when it goes.
    class ScriptedClock {
    public:
        ScriptedClock();
        ~ScriptedClock();
        ScriptedClock(const ScriptedClock&) = delete;
        ScriptedClock& operator=(const ScriptedClock&) = delete;
        /// The frame the clocks read: `frame` × 1000 / 60 milliseconds.
        void set(int frame);
        /// The clock in place, or null.
        static ScriptedClock* current();

    private:
        int frame_ = 0;
    };

    /// The text of --help: a usage line with the program's name, the summary, the options, then the
    /// footer, when there is one, after an empty line.
    static std::string help(const std::string& program, const std::string& summary,
                            const std::string& footer = {});

    /// The player's loop (exec) or, with `frames`, that many frames on the scripted clock (one made
    /// here when none is in place), after which `png` receives the last frame and the application's
    /// exit event goes out with the status, as at the end of the loop. A quit request (SIGTERM,
    /// SIGINT, the window closed) ends the frames after the one under way, with the exit event and
    /// no picture. With `debug` the debugger overlay is enabled (debug::QvDebuggerOverlay::enable)
    /// unless the program did so before. `start`, when given, runs first (runGame puts its game on
    /// the stage there). The overlay is let go when the run ends, by an error too, while the stage
    /// and the video system are still there. Answers the exit code as the exit event leaves it
    /// (Application::dispatchExit); 1 when an asked-for picture is not written.
    int run(kit::display::Application& app, const std::function<void()>& start = {}) const;

    /// What is wrong with the first argument that is refused; then nothing else counts.
    std::optional<std::string> error;
    /// From --frames: the frames a scripted run steps, 1 to MAX_FRAMES; null for the player's own loop.
    std::optional<int> frames;
    /// From --png: where the last scripted frame is written as a PNG; only with frames.
    std::optional<std::string> png;
    /// From --seed: the seed every start of the engine's random generator takes in the run, 1 to
    /// 2147483646; null for a fresh one each time (FRAMES_SEED with frames).
    std::optional<int> seed;
    /// --debug: the debugger overlay is enabled for the run.
    bool debug = false;
    /// --help or -h: the program shows help and exits.
    bool showHelp = false;
    /// --version: the program shows its and the engine's versions and exits.
    bool showVersion = false;
};

}  // namespace quorvane::system
