#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "kit/display/opengl/GLRenderer.h"
#include "platform/ui/KeyCode.h"

namespace platform::ui {
class Window;
}
namespace platform::app {
struct SystemEvent;
}

namespace kit::display {

class Application;
class BitmapData;
class DisplayObject;
class Stage;

/// A window of the application with the stage it shows. Made by Application::createWindow.
///
/// Between frames, on the main thread, the window turns the platform's events into the stage's:
/// "resize" (the stage takes the window's size first), "activate" / "deactivate" on the stage's
/// nativeWindow, "keyDown" / "keyUp" (kit key codes through kit::ui::Keyboard; key repeats
/// dropped; a key-up carries its key-down's charCode), the mouse events ("mouseMove",
/// "mouseDown"/"mouseUp" for button 1, "middleMouseDown"/"middleMouseUp" for 2,
/// "rightMouseDown"/"rightMouseUp" for 3, "mouseWheel" with its delta, "mouseOver"/"mouseOut" as the
/// object under the pointer changes, "mouseLeave" on the stage) and "textInput". Each frame it applies
/// the stage's frame rate and display state to the window, sends "enterFrame" to the tree and draws
/// the stage. With the stage's uncaught-error switch on, an error thrown by a listener goes to the
/// stage's error handler; otherwise it leaves the application loop.
class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// What the window's drawing context is.
    struct Context {
        std::optional<std::string> type;  ///< "opengl"
    };
    /// The drawing context's kind.
    const Context& get_context() const { return context_; }

    /// The application that made the window.
    Application* get_application() const { return application_; }
    /// The stage the window shows; it lives as long as the window.
    const std::shared_ptr<Stage>& get_stage() const { return stage_; }
    /// The platform window: its key-down event, text input switch and the like.
    platform::ui::Window& get_platformWindow() const { return *window_; }

    /// The window's size in window coordinates; resize asks the system for another (below 1 is ignored) and
    /// the stage follows with "resize".
    ///@{
    int get_width() const;
    int get_height() const;
    void resize(int width, int height);
    ///@}
    /// Drawable pixels per window coordinate, as the stage is drawn (1 for a window of no width).
    double pixelRatio() const;
    /// Whether the window fills the screen now.
    bool get_fullscreen() const;
    /// Sets the stage's display state to full screen (or normal) and has the window follow at once.
    void set_fullscreen(bool value);
    /// The title bar's text.
    ///@{
    std::string get_title() const;
    void set_title(const std::string& title);
    ///@}

    /// The stage as it is now, drawn into a bitmap of the window's pixels (drawable pixels when they
    /// differ); null when nothing can be drawn.
    std::shared_ptr<BitmapData> readPixels();
    /// The renderer that draws the stage into the window.
    opengl::GLRenderer& renderer() { return *renderer_; }

    /// Off: frames still send "enterFrame" to the tree but leave the window undrawn, for drivers
    /// that look at the stage only through readPixels (the game's tests): drawing a frame nobody
    /// sees is most of what they would spend. On by default.
    bool __drawsFrames = true;

    /// Driven by Application.
    void __handleEvent(const platform::app::SystemEvent& event);
    void __frame(double elapsedMs);
    void __release();
    std::uint32_t __id() const;

private:
    friend class Application;
    Window(Application& application, std::shared_ptr<platform::ui::Window> window);

    template <class F>
    void guarded(F&& body);
    void syncToWindow();
    void onKeyDown(platform::ui::KeyCode key, platform::ui::KeyModifier modifiers);
    void onKeyUp(platform::ui::KeyCode key, platform::ui::KeyModifier modifiers);
    DisplayObject* keyTarget() const;
    void mouseButton(const platform::app::SystemEvent& event);
    void pointerMoved(double x, double y);
    DisplayObject* target(double x, double y);

    Application* application_;
    std::shared_ptr<platform::ui::Window> window_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<opengl::GLRenderer> renderer_;
    Context context_{std::string("opengl")};
    std::optional<bool> appliedFullscreen_;
    double appliedFrameRate_ = 0;
    std::unordered_map<platform::ui::KeyCode, int> heldKeys_;  ///< held key -> its key-down's charCode
    std::weak_ptr<DisplayObject> over_;
    bool hasPointer_ = false;
};

}  // namespace kit::display
