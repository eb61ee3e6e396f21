/*
 * Builds a tracker window in two steps, plain construction and then init with the caller's
 * arguments.
 */
#include "quorvane/system/debug/watch/Tracker.h"

namespace quorvane::system::debug::watch {

std::shared_ptr<Tracker> Tracker::make(const std::string& title,
                                       std::shared_ptr<kit::display::BitmapData> icon, double width,
                                       double height, bool resizable,
                                       std::optional<kit::geom::Rectangle> bounds, bool closable,
                                       bool alwaysOnTop) {
    std::shared_ptr<Tracker> window(new Tracker());
    // Runs once the shared pointer owns the window, so an exception thrown in here still frees it.
    window->init(title, std::move(icon), width, height, resizable, bounds, closable, alwaysOnTop);
    return window;
}

}  // namespace quorvane::system::debug::watch
