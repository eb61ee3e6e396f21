#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/Event.h"
#include "platform/math/Rectangle.h"
#include "platform/ui/KeyCode.h"
#include "platform/ui/WindowAttributes.h"

struct SDL_Window;
union SDL_Event;

namespace platform::app {
class Application;
}

namespace platform::graphics::opengl {
class GLThread;
}

namespace platform::ui {

/// A desktop window with its OpenGL 2.1 compatibility context. Made by
/// platform::app::Application::createWindow; every method runs on the main thread. Once closed
/// (by the user or by close()) the window answers queries with its last known values and ignores
/// changes.
class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Every key press in this window, key repeats included, before the application's raw event
    /// listeners see it: the key code (KeyCode) and the modifier flags (KeyModifier::flags).
    app::Event<void(KeyCode, KeyModifier)> onKeyDown;

    /// The settings the window opened with, kept up to date by resize, set_fullscreen, set_title and
    /// set_frameRate.
    const WindowAttributes& attributes() const { return attributes_; }
    /// The system's id of the window, as SystemEvent::windowId carries it.
    std::uint32_t id() const { return id_; }
    /// False once the window is closed, by the user or by close().
    bool isOpen() const { return window_ != nullptr; }
    /// Finishes the GL calls posted, then closes the context and the window; closing twice does nothing.
    void close();

    /// Size in window coordinates, and of the GL drawable (differs only with allowHighDPI).
    ///@{
    int width() const;
    int height() const;
    int drawableWidth() const;
    int drawableHeight() const;
    ///@}
    /// Asks for a new size in window coordinates; a size below 1 or a closed window is ignored. The system
    /// may give another size, which width() and attributes() then answer.
    void resize(int width, int height);

    /// Whether the window fills the screen now; false once closed.
    bool get_fullscreen() const;
    /// Fills the desktop at its own resolution, or goes back to the window; attributes() follow only when the
    /// system agrees.
    void set_fullscreen(bool value);
    /// The title, as last set (also once closed).
    std::string get_title() const { return attributes_.title; }
    /// Sets the title bar's text.
    void set_title(const std::string& title);
    /// Frames per second the application loop aims at for this window.
    double get_frameRate() const { return attributes_.frameRate; }
    /// Values that are not a number above 0 are refused; at most WindowAttributes::MAX_FRAME_RATE.
    void set_frameRate(double rate);

    /// Text input ("textInput" events) is delivered only while this is on; off when the window opens.
    ///@{
    bool get_textInputEnabled() const { return textInput_; }
    void set_textInputEnabled(bool value);
    ///@}
    /// Where text is being entered, so input methods can place their candidate list.
    void setTextInputRect(const math::Rectangle& rect);

    /// Whether the window has the keyboard focus; false once closed.
    bool focused() const;
    /// Whether the window is minimised; false once closed.
    bool minimized() const;

    /// "opengl" once the context is made.
    std::string contextType() const { return "opengl"; }
    /// The GL version the context offers, as major * 10 + minor (21 for 2.1).
    int glVersion() const { return glVersion_; }
    /// The window's GL calls go to its drawing thread from now on.
    void makeCurrent();
    /// Shows the frame drawn so far; it is finished on the drawing thread while the next one is made.
    void swap();
    /// Clears the frame with the context's background colour, when it has one.
    void clear();

    /// The system window under it, for calls this class does not wrap; null once closed.
    SDL_Window* sdlWindow() const { return window_; }

private:
    friend class app::Application;
    explicit Window(const WindowAttributes& attributes);
    void open();
    /// The application hands this window its own events first.
    void handleEvent(const SDL_Event& event);

    WindowAttributes attributes_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    /// Makes every GL call of the context (current there from open to close).
    std::unique_ptr<graphics::opengl::GLThread> gl_;
    std::uint32_t id_ = 0;
    int width_ = 0;
    int height_ = 0;
    int glVersion_ = 0;
    bool textInput_ = false;
    bool swapShowsNothing_ = false;  ///< the offscreen driver's
};

}  // namespace platform::ui
