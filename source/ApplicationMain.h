#pragma once

#include <memory>
#include <string>

#include "quorvane/QvRunGame.h"
#include "quorvane/system/QvCommandLine.h"

namespace kit::display {
class Stage;
}
namespace platform::app {
class ApplicationMeta;
}
namespace platform::ui {
struct WindowAttributes;
}
namespace runtime {
class Dynamic;
}

// The program's entry: the application settings, the window, the loading display and, once the
// libraries are loaded, the game's display objects on the stage. Everything runs once per process.
class ApplicationMain {
public:
    ApplicationMain() = delete;

    static void main();
    // config: overrides of the window and context attributes by name, and "rootPath"; null from main.
    // Ends the process with the loop's exit code.
    static void create(const runtime::Dynamic& config);
    // Runs when the loading display has finished.
    static void start(const std::shared_ptr<kit::display::Stage>& stage);

    // How the loop runs (the player's loop, or scripted frames) and whether the debugger overlay
    // joins; the program's entry sets it from the command line before main.
    static quorvane::system::QvCommandLine commandLine;
    // "--version": the game's name and version from its settings, then the engine's version record.
    static std::string versionText();
    // What the program says of itself: its name, the summary and controls of --help, which ends with
    // where the manual page lists the switches, and versionText.
    static quorvane::QvRunSettings runSettings();

    // The six settings in their fixed order.
    static void writeSettings(platform::app::ApplicationMeta& meta);
    // The compiled-in attributes with the config's overrides: a field the window has replaces the
    // window's, else one the context has replaces the context's; others are ignored.
    static platform::ui::WindowAttributes windowAttributes(const runtime::Dynamic& config);
};
