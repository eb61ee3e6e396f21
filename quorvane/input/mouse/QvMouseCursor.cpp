// The cursor side of the mouse: the software image in its container and the system cursor.
#include "kit/display/Bitmap.h"
#include "kit/display/Sprite.h"
#include "kit/ui/Mouse.h"
#include "quorvane/QvG.h"
#include "quorvane/input/mouse/GraphicCursor.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "runtime/Class.h"

namespace quorvane::input::mouse {

namespace {

std::shared_ptr<kit::display::Bitmap> defaultCursor() {
    return std::make_shared<kit::display::Bitmap>(std::make_shared<GraphicCursor>());
}

// Tries each kind of graphic in turn, with the default image for no graphic, a null class or null
// bitmap data. The result is never null, which load relies on.
std::shared_ptr<kit::display::Bitmap> makeCursor(const QvMouse::Graphic& graphic) {
    if (const auto* type = std::get_if<const runtime::Class*>(&graphic)) {
        // A class that makes no Bitmap gets the default image.
        if (*type && (*type)->hasFactory())
            if (auto bitmap = std::dynamic_pointer_cast<kit::display::Bitmap>((*type)->create()))
                return bitmap;
        return defaultCursor();
    }
    if (const auto* data = std::get_if<std::shared_ptr<kit::display::BitmapData>>(&graphic)) {
        if (*data) return std::make_shared<kit::display::Bitmap>(*data);
        return defaultCursor();
    }
    if (const auto* id = std::get_if<std::string>(&graphic)) {
        // A missing asset is logged by the asset front end and leaves an empty image.
        auto data = QvG::assets ? QvG::assets->getBitmapData(*id, false) : nullptr;
        return std::make_shared<kit::display::Bitmap>(data);
    }
    return defaultCursor();
}

}  // namespace

void QvMouse::load(const Graphic& graphic, double scale, int xOffset, int yOffset) {
    // The old picture leaves the container first, or it would go on being drawn beside the new
    // one.
    if (cursor) util::QvDestroyUtil::removeChild<kit::display::Bitmap>(cursorContainer, cursor);
    cursor = makeCursor(graphic);
    // The offsets are relative to the container, which update moves to the pointer: with an
    // xOffset of -8 and the pointer at 100, the picture starts at 92.
    cursor->set_x(xOffset);
    cursor->set_y(yOffset);
    cursor->set_scaleX(scale);
    cursor->set_scaleY(scale);
    if (cursorContainer) cursorContainer->addChild(cursor);
}

void QvMouse::unload() {
    if (!cursor) return;
    // While the container shows, load swaps in the default picture and removes the old one itself.
    // Otherwise the cursor stays null until showCursor loads the default.
    if (cursorContainer && cursorContainer->get_visible()) {
        load();
    } else {
        util::QvDestroyUtil::removeChild<kit::display::Bitmap>(cursorContainer, cursor);
        cursor = nullptr;
    }
}

void QvMouse::showCursor() {
    if (useSystemCursor) {
        kit::ui::Mouse::show();
        return;
    }
    // The picture is made on first need, so a cursor loaded earlier is kept.
    if (!cursor) load();
    if (cursorContainer) cursorContainer->set_visible(true);
    kit::ui::Mouse::hide();
}

void QvMouse::hideCursor() {
    if (cursorContainer) cursorContainer->set_visible(false);
    kit::ui::Mouse::hide();
}

void QvMouse::showSystemCursor() {
    if (cursorContainer) cursorContainer->set_visible(false);
    kit::ui::Mouse::show();
}

void QvMouse::hideSystemCursor() {
    kit::ui::Mouse::hide();
    // The game's cursor returns only if the mouse is meant to be visible; a hidden one stays
    // hidden.
    if (visible && cursorContainer) cursorContainer->set_visible(true);
}

bool QvMouse::set_visible(bool value) {
    // showCursor picks the game's or the system's cursor by useSystemCursor, so that flag must be
    // right before this call.
    if (value)
        showCursor();
    else
        hideCursor();
    return visible = value;
}

bool QvMouse::set_useSystemCursor(bool value) {
    if (value)
        showSystemCursor();
    else
        hideSystemCursor();
    return useSystemCursor = value;
}

void QvMouse::onGameStart() {
    // The constructor only hid the system's cursor and loaded no picture. Applying the flag here
    // brings in the default one, unless a picture is already loaded, the mouse is hidden or the
    // system's cursor is in use.
    set_visible(visible);
    _visibleWhenFocusLost = visible;
}

}  // namespace quorvane::input::mouse
