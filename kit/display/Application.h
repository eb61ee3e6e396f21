#pragma once

#include <memory>
#include <vector>

#include "kit/display/Window.h"
#include "platform/app/Application.h"
#include "platform/ui/WindowAttributes.h"
#include "platform/utils/Preloader.h"

namespace kit::display {

class MovieClip;

/// The display kit's application: the platform application (settings in `meta`, the loop in exec(),
/// which answers the exit code) whose windows each show a Stage. The first window's stage holds the
/// root display object (`current`, kit::Lib's current) as its first child.
///
/// All events reach the stages on the main thread between frames, and every frame runs
/// "enterFrame" first and then draws.
class Application : public platform::app::Application {
public:
    Application();
    ~Application() override;

    /// The kit application made last that still exists, or null.
    static Application* current();

    /// Opens a window with its stage: the stage takes the window's size and frame rate, and the
    /// context's background colour when it has one. Errors (no display, no OpenGL 2.1) say why.
    std::shared_ptr<Window> createWindow(const platform::ui::WindowAttributes& attributes);
    /// The first window, or null.
    std::shared_ptr<Window> get_window() const;
    /// The open windows in the order they were made.
    const std::vector<std::shared_ptr<Window>>& get_windows() const { return windows_; }

    /// The root display object, made with the application; on the first window's stage once it opens.
    const std::shared_ptr<MovieClip>& get_current() const { return current_; }

    /// The libraries to make ready before the program starts. Libraries named to it are read from
    /// their manifests (platform::utils::Assets::libraryPaths) into kit::utils::Assets.
    platform::utils::Preloader preloader;

private:
    void onPlatformEvent(const platform::app::SystemEvent& event);
    void onPlatformFrame(double elapsedMs);
    Window* windowFor(const platform::app::SystemEvent& event) const;

    std::vector<std::shared_ptr<Window>> windows_;
    std::shared_ptr<MovieClip> current_;
};

}  // namespace kit::display
