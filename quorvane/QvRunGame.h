#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "quorvane/util/typeLimit/NextState.h"

namespace quorvane {

class QvGame;
class QvState;

namespace system {
class QvCommandLine;
}

/// What a program on the engine says about itself and how its window and game are made.
struct QvRunSettings {
    /// Its name in the usage line of --help and at the head of an option's error.
    std::string program = "game";
    /// The line under the usage in --help.
    std::string summary;
    /// What --help ends with after the engine's options, when not empty: what the game has beyond
    /// them, such as where its manual page lists more.
    std::string helpFooter;
    /// The window's title.
    std::string title = "Quorvane";
    /// The text of --version; empty: the title, then ", on " and the engine's version record.
    std::string version;
    /// The game's logical size in pixels; the window opens at that size times `scale`.
    int width = 240;
    /// The game's logical height in pixels.
    int height = 160;
    /// Window pixels per game pixel when the window opens.
    int scale = 4;
    /// Update steps a second.
    int updateFramerate = 60;
    /// Frames drawn a second.
    int drawFramerate = 60;
    /// Whether the game starts without the engine's splash screen.
    bool skipSplash = true;
    /// Whether the window opens filling the screen.
    bool startFullscreen = false;
};

// The one call of a program's `main`: reads the options (see system::QvCommandLine; a bad one, or a
// --png picture that cannot be written, is named on standard error with status 2, --help and
// --version print and end), lets the log echo to standard error with --debug, puts the scripted
/// clock of --frames in place, then runs `start` inside the run time's entry, which turns an
/// uncaught error into "Error : ..." and status 255. Answers the program's exit status.
int runProgram(int argc, char** argv, const QvRunSettings& settings,
               const std::function<int(const system::QvCommandLine&)>& start);

/// runProgram whose start opens the window from the settings (--window-KEY=VALUE applied), registers
/// the engine's built-in fonts, enables the debugger overlay with --debug, puts the game made by
/// `makeGame` on the stage and runs the loop (or the scripted frames of --frames and --png).
int runGame(int argc, char** argv, const QvRunSettings& settings,
            const std::function<std::shared_ptr<QvGame>()>& makeGame);
/// The same with a game object of the settings' size and rates that starts with `firstState` (a
/// state class or a maker: `[] { return std::make_shared<TitleState>(); }`).
int runGame(int argc, char** argv, const QvRunSettings& settings, const util::typeLimit::InitialState& firstState);

/// `return quorvane::runGame<MyGame>(argc, argv, settings);` with MyGame a subclass of QvGame made
/// with no arguments, or a state (made with no arguments) that the game starts with.
template <class G>
int runGame(int argc, char** argv, const QvRunSettings& settings = {}) {
    if constexpr (std::is_base_of_v<QvState, G>) {
        return runGame(argc, argv, settings,
                       util::typeLimit::InitialState([] { return std::make_shared<G>(); }));
    } else {
        static_assert(std::is_base_of_v<QvGame, G>, "runGame<G>: G is a game object (QvGame) or a state (QvState)");
        return runGame(argc, argv, settings,
                       std::function<std::shared_ptr<QvGame>()>([] { return std::make_shared<G>(); }));
    }
}

}  // namespace quorvane
