/*
 * Builds and clears one mouse registration, and forwards the static calls to a shared manager that
 * keeps the registrations and does the hit testing. A static add passes its arguments through
 * manager() to the shared instance, which constructs the registration from them. Later calls name
 * the object, and the manager looks its registration up. globalManager must be assigned before the
 * first static call.
 */
#include "quorvane/input/mouse/QvMouseEvent.h"

#include "kit/errors/Error.h"
#include "quorvane/QvSprite.h"
#include "quorvane/input/mouse/QvMouseButton.h"
#include "quorvane/input/mouse/QvMouseEventManager.h"

namespace quorvane::input::mouse {

std::shared_ptr<QvMouseEventManager> QvMouseEvent::globalManager;

// The sprite cast reads this->object because the parameter has already been moved from; this
// relies on object being declared before sprite.
QvMouseEvent::QvMouseEvent(Object object, Callback onMouseDown, Callback onMouseUp, Callback onMouseOver,
                           Callback onMouseOut, bool mouseChildren, bool mouseEnabled, bool pixelPerfect,
                           Buttons mouseButtons)
    : object(std::move(object)),
      onMouseDown(std::move(onMouseDown)),
      onMouseUp(std::move(onMouseUp)),
      onMouseOver(std::move(onMouseOver)),
      onMouseOut(std::move(onMouseOut)),
      mouseChildren(mouseChildren),
      mouseEnabled(mouseEnabled),
      pixelPerfect(pixelPerfect),
      sprite(std::dynamic_pointer_cast<QvSprite>(this->object)),
      mouseButtons(mouseButtons ? std::move(mouseButtons)
                                : std::make_shared<std::vector<int>>(1, MOUSE_LEFT)) {}

// The over, down and click lists may still hold a removed registration; the null object and
// callbacks make their walks pass over it.
void QvMouseEvent::destroy() {
    object = nullptr;
    onMouseDown = nullptr;
    onMouseUp = nullptr;
    onMouseClick = nullptr;
    onMouseDoubleClick = nullptr;
    onMouseOver = nullptr;
    onMouseOut = nullptr;
    onMouseMove = nullptr;
    onMouseWheel = nullptr;
    // A second owning reference to the same object, which would otherwise keep it alive.
    sprite = nullptr;
    mouseButtons = nullptr;
}

QvMouseEventManager& QvMouseEvent::manager() {
    if (!globalManager)
        throw kit::errors::Error("QvMouseEvent : the mouse-event manager has not been made yet");
    return *globalManager;
}

// Adding an object twice makes two registrations: the setters reach the first in hit order, while
// remove takes both.
QvMouseEvent::Object QvMouseEvent::add(const Object& object, Callback onMouseDown, Callback onMouseUp,
                                       Callback onMouseOver, Callback onMouseOut, bool mouseChildren,
                                       bool mouseEnabled, bool pixelPerfect, Buttons mouseButtons) {
    return manager().add(object, std::move(onMouseDown), std::move(onMouseUp), std::move(onMouseOver),
                         std::move(onMouseOut), mouseChildren, mouseEnabled, pixelPerfect,
                         std::move(mouseButtons));
}

QvMouseEvent::Object QvMouseEvent::remove(const Object& object) { return manager().remove(object); }
void QvMouseEvent::removeAll() { manager().removeAll(); }
// Registrations whose object is outside the current state's tree drop out of the list.
void QvMouseEvent::reorder() { manager().reorder(); }
void QvMouseEvent::setMouseDownCallback(const Object& o, Callback c) { manager().setMouseDownCallback(o, c); }
void QvMouseEvent::setMouseUpCallback(const Object& o, Callback c) { manager().setMouseUpCallback(o, c); }
// Must be set before the press: a press records just the registrations that have a click or
// double-click callback by then.
void QvMouseEvent::setMouseClickCallback(const Object& o, Callback c) {
    manager().setMouseClickCallback(o, c);
}
// A double-click uses up the first click, so four quick clicks give two, on the second and fourth.
void QvMouseEvent::setMouseDoubleClickCallback(const Object& o, Callback c) {
    manager().setMouseDoubleClickCallback(o, c);
}
void QvMouseEvent::setMouseOverCallback(const Object& o, Callback c) { manager().setMouseOverCallback(o, c); }
void QvMouseEvent::setMouseOutCallback(const Object& o, Callback c) { manager().setMouseOutCallback(o, c); }
void QvMouseEvent::setMouseMoveCallback(const Object& o, Callback c) { manager().setMouseMoveCallback(o, c); }
void QvMouseEvent::setMouseWheelCallback(const Object& o, Callback c) {
    manager().setMouseWheelCallback(o, c);
}
void QvMouseEvent::setObjectMouseEnabled(const Object& o, bool v) { manager().setObjectMouseEnabled(o, v); }
bool QvMouseEvent::isObjectMouseEnabled(const Object& o) { return manager().isObjectMouseEnabled(o); }
// Repositions even when the value is unchanged: passing false again moves the registration to the
// front.
void QvMouseEvent::setObjectMouseChildren(const Object& o, bool v) { manager().setObjectMouseChildren(o, v); }
bool QvMouseEvent::isObjectMouseChildren(const Object& o) { return manager().isObjectMouseChildren(o); }
// Null here stops down and up calls, whereas null in add means the left button.
void QvMouseEvent::setObjectMouseButtons(const Object& o, Buttons b) {
    manager().setObjectMouseButtons(o, std::move(b));
}

}  // namespace quorvane::input::mouse
