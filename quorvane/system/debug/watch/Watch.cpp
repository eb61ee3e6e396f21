/*
 * Builds a watch window in two steps, plain construction and then init with the caller's
 * arguments.
 */
#include "quorvane/system/debug/watch/Watch.h"

namespace quorvane::system::debug::watch {

std::shared_ptr<Watch> Watch::make(const std::string& title, std::shared_ptr<kit::display::BitmapData> icon,
                                   double width, double height, bool resizable,
                                   std::optional<kit::geom::Rectangle> bounds, bool closable,
                                   bool alwaysOnTop) {
    // The constructor is protected, which rules out make_shared; a member function may call new
    // itself.
    std::shared_ptr<Watch> window(new Watch());
    window->init(title, std::move(icon), width, height, resizable, bounds, closable, alwaysOnTop);
    return window;
}

}  // namespace quorvane::system::debug::watch
