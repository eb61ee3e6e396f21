#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorvane/system/debug/Window.h"

namespace quorvane::system::debug::watch {

/// The base of the watch windows: a debugger window with nothing of its own.
class WatchBase : public Window {
public:
    /// Makes the window and runs Window's construction steps with the same arguments (see Window::make).
    static std::shared_ptr<WatchBase> make(const std::string& title,
                                           std::shared_ptr<kit::display::BitmapData> icon = nullptr,
                                           double width = 0, double height = 0, bool resizable = true,
                                           std::optional<kit::geom::Rectangle> bounds = std::nullopt,
                                           bool closable = false, bool alwaysOnTop = true);

protected:
    WatchBase() = default;
};

}  // namespace quorvane::system::debug::watch
