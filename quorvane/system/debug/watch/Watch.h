#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorvane/system/debug/watch/WatchBase.h"

namespace quorvane::system::debug::watch {

/// The watch window, base of the tracker window: a debugger window with nothing of its own.
class Watch : public WatchBase {
public:
    /// Makes the window and runs Window's construction steps with the same arguments (see Window::make).
    static std::shared_ptr<Watch> make(const std::string& title,
                                       std::shared_ptr<kit::display::BitmapData> icon = nullptr,
                                       double width = 0, double height = 0, bool resizable = true,
                                       std::optional<kit::geom::Rectangle> bounds = std::nullopt,
                                       bool closable = false, bool alwaysOnTop = true);

protected:
    Watch() = default;
};

}  // namespace quorvane::system::debug::watch
