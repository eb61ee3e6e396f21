/*
 * Turns mouse events into clicks and opacity changes. A press sets a flag that a later release
 * uses up; that release flips the toggled state and then calls the handler. Hovering shifts the
 * current opacity by a step instead of setting it, so it works on top of the full or the dimmed
 * look.
 */
#include "quorvane/system/ui/QvSystemButton.h"

#include <algorithm>

#include "kit/display/Bitmap.h"
#include "kit/events/MouseEvent.h"
#include "quorvane/system/debug/DebuggerUtil.h"

namespace quorvane::system::ui {

using kit::events::Listener;
using kit::events::MouseEvent;

QvSystemButton::QvSystemButton(std::shared_ptr<kit::display::BitmapData> icon, Handler upHandler,
                               bool toggleMode) {
    if (icon) changeIcon(std::move(icon));
    this->toggleMode = toggleMode;
    this->upHandler = std::move(upHandler);
    addEventListener(MouseEvent::MOUSE_UP, Listener::bind(this, &QvSystemButton::onMouseUp));
    addEventListener(MouseEvent::MOUSE_DOWN, Listener::bind(this, &QvSystemButton::onMouseDown));
    addEventListener(MouseEvent::MOUSE_OUT, Listener::bind(this, &QvSystemButton::onMouseOut));
    addEventListener(MouseEvent::MOUSE_OVER, Listener::bind(this, &QvSystemButton::onMouseOver));
}

void QvSystemButton::changeIcon(std::shared_ptr<kit::display::BitmapData> icon) {
    // Done while _icon still points at the old bitmap; otherwise that bitmap would stay among the
    // children under the new one.
    if (_icon) removeChild(_icon.get());
    _icon = std::make_shared<kit::display::Bitmap>(debug::DebuggerUtil::fixSize(std::move(icon)));
    addChild(_icon);
}

bool QvSystemButton::set_toggled(bool value) {
    // Outside toggle mode the flag still changes, but the opacity is left alone.
    if (toggleMode) set_alpha(value ? 0.3 : 1.0);
    toggled = value;
    return value;
}

void QvSystemButton::onMouseDown(kit::events::Event&) { _mouseDown = true; }

void QvSystemButton::onMouseUp(kit::events::Event&) {
    if (!enabled || !_mouseDown) return;
    // The state is settled before the handler runs, so the handler already reads the new toggled
    // value.
    set_toggled(!toggled);
    _mouseDown = false;
    // The handler may destroy or drop this button: nothing of it is used afterwards.
    if (upHandler) {
        // A local copy keeps the callable alive while it runs, even if it calls destroy, which
        // clears upHandler.
        auto handler = upHandler;
        handler();
    }
}

void QvSystemButton::onMouseOver(kit::events::Event&) {
    if (enabled) shiftAlpha(-0.2);
}

void QvSystemButton::onMouseOut(kit::events::Event&) {
    if (enabled) shiftAlpha(0.2);
}

// Hovering takes 1.0 to 0.8 and a dimmed 0.3 to 0.1. The upper bound matters when a click under
// the pointer has set 1.0: leaving would otherwise give 1.2.
void QvSystemButton::shiftAlpha(double delta) { set_alpha(std::clamp(get_alpha() + delta, 0.0, 1.0)); }

void QvSystemButton::destroy() {
    // Each listener is built anew, so removal relies on a bind of the same object and method
    // matching the one added in the constructor.
    removeEventListener(MouseEvent::MOUSE_UP, Listener::bind(this, &QvSystemButton::onMouseUp));
    removeEventListener(MouseEvent::MOUSE_DOWN, Listener::bind(this, &QvSystemButton::onMouseDown));
    removeEventListener(MouseEvent::MOUSE_OUT, Listener::bind(this, &QvSystemButton::onMouseOut));
    removeEventListener(MouseEvent::MOUSE_OVER, Listener::bind(this, &QvSystemButton::onMouseOver));
    _icon = nullptr;
    upHandler = nullptr;
}

}  // namespace quorvane::system::ui
