#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kit::display {
class Application;
}

namespace quorvane::system {

/// The options a program on the engine takes from its command line: "--window-KEY=VALUE" (checked
/// here, applied by the platform when the window opens), "--frames=N" and "--png=PATH" for scripted
/// runs, "--debug" for the debugger overlay, "--help" and "--version". Parsing never throws and
/// never prints; the program decides what to say and how to end.
class QvCommandLine {
public:
    static constexpr int MAX_FRAMES = 1000000;

    static QvCommandLine parse(const std::vector<std::string>& arguments);

    /// The text of --help: a usage line with the program's name, the summary, then the options.
    static std::string help(const std::string& program, const std::string& summary);

    /// The player's loop (exec) or, with `frames`, exactly that many frames on a clock of 60 update
    /// steps a second, after which `png` receives the last frame. With `debug` the debugger overlay
    /// is enabled (debug::QvDebuggerOverlay::enable) unless the program did so before; it is let go
    /// when the loop ends. Answers the exit code; 1 when the picture cannot be written.
    int run(kit::display::Application& app) const;

    /// What is wrong with the first argument that is refused; then nothing else counts.
    std::optional<std::string> error;
    std::optional<int> frames;
    std::optional<std::string> png;
    bool debug = false;
    bool showHelp = false;
    bool showVersion = false;
};

}  // namespace quorvane::system
