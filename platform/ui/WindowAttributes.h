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
    bool depth = true;
    bool hardware = true;  ///< ask for an accelerated visual first
    bool stencil = true;
    std::optional<std::string> type;  ///< "opengl" (or null for any); the layer offers only OpenGL
    bool vsync = false;
};

/// The settings a window opens with. Each field can also be set by its name from text, which is
/// how "--window-KEY=VALUE" command-line arguments override the compiled settings.
struct WindowAttributes {
    bool allowHighDPI = false;
    bool alwaysOnTop = false;
    bool borderless = false;
    ContextAttributes context;
    double frameRate = 60;
    bool fullscreen = false;
    int height = 600;
    bool hidden = false;
    bool maximized = false;
    bool minimized = false;
    bool resizable = true;
    std::string title;
    int width = 800;
    std::optional<int> x;  ///< null: centred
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
    static constexpr double MAX_FRAME_RATE = 1000;
    /// One frame in 100 seconds: slower rates would make frame periods too long to count in.
    static constexpr double MIN_FRAME_RATE = 0.01;
};

}  // namespace platform::ui
