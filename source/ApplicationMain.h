#pragma once

#include <memory>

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

    // The six settings in their fixed order.
    static void writeSettings(platform::app::ApplicationMeta& meta);
    // The compiled-in attributes with the config's overrides: a field the window has replaces the
    // window's, else one the context has replaces the context's; others are ignored.
    static platform::ui::WindowAttributes windowAttributes(const runtime::Dynamic& config);
};
