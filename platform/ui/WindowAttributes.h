#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

/// What the window asks of its OpenGL context.
struct ContextAttributes {
    int antialiasing = 0;               ///< multisample count; 0 is none
    std::optional<int> background = 0;  ///< clear colour 0xRRGGBB; null leaves the frame uncleared
    int colorDepth = 32;                ///< 16, 24 or 32 bits a pixel
    /// A 24-bit depth buffer, cleared with the frame.
    bool depth = true;
    bool hardware = true;  ///< ask for an accelerated visual first
    /// An 8-bit stencil buffer (masks), cleared with the frame.
    bool stencil = true;
    std::optional<std::string> type;  ///< "opengl" (or null for any); the layer offers only OpenGL
    /// Waits for the display's refresh at each frame shown.
    bool vsync = false;
};

/// The settings a window opens with. Each field can also be set by its name from text, which is
/// how "--window-KEY=VALUE" command-line arguments override the compiled settings.
struct WindowAttributes {
    /// A drawable at the screen's own pixel density, larger than the window on such screens.
    bool allowHighDPI = false;
    /// Stays above other windows.
    bool alwaysOnTop = false;
    /// No title bar or frame.
    bool borderless = false;
    /// What the window asks of its GL context.
    ContextAttributes context;
    /// Frames per second the loop aims at, MIN_FRAME_RATE to MAX_FRAME_RATE.
    double frameRate = 60;
    /// Fills the desktop at its own resolution.
    bool fullscreen = false;
    /// Height in window coordinates, 1 to MAX_SIZE.
    int height = 600;
    /// Opens unseen.
    bool hidden = false;
    /// Opens maximised.
    bool maximized = false;
    /// Opens minimised.
    bool minimized = false;
    /// The user may resize the window.
    bool resizable = true;
    /// The title bar's text.
    std::string title;
    /// Width in window coordinates, 1 to MAX_SIZE.
    int width = 800;
    std::optional<int> x;  ///< null: centred
    /// Top edge on the desktop; null: centred.
    std::optional<int> y;

    /// Sets the window setting named key, or the context setting of that name when the window has
    /// none, from its text form. Answers an explanation when the key is unknown or the text does not
    /// fit the setting; then nothing changes.
    std::optional<std::string> setFromText(std::string_view key, std::string_view value);

    /// The names setFromText accepts, window settings first.
    static const std::vector<std::string>& keys();

    /// A side every GL context we open can draw to whole (a larger frame outgrows the guaranteed
    /// viewport and texture sizes; 16384 squared is a gigabyte a frame to read back).
    static constexpr int MAX_SIZE = 8192;
    /// The highest frame rate; higher ones are cut to it.
    static constexpr double MAX_FRAME_RATE = 1000;
    /// One frame in 100 seconds: slower rates would make frame periods too long to count in.
    static constexpr double MIN_FRAME_RATE = 0.01;
};

}  // namespace platform::ui
