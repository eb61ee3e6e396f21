#include "quorvane/system/debug/interaction/tools/Mover.h"

#include "kit/ui/Keyboard.h"
#include "quorvane/QvObject.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/system/debug/Icon.h"
#include "quorvane/system/debug/interaction/Interaction.h"
#include "quorvane/system/debug/interaction/tools/Pointer.h"

namespace quorvane::system::debug::interaction::tools {

Mover::~Mover() {
    if (_lastCursorPosition) _lastCursorPosition->put();
}

Tool* Mover::init(Interaction* brain) {
    Tool::init(brain);
    const math::QvPoint* at = brain ? brain->quorvanePointer : nullptr;
    if (_lastCursorPosition) _lastCursorPosition->put();
    _lastCursorPosition = math::QvPoint::get(at ? at->x : 0, at ? at->y : 0);
    _name = "Mover";
    _shortcut = brain && brain->macKeyboard ? "\u2318" : "Ctrl";
    setButton(Icon::mover);
    setCursor(Icon::mover, -5, -5);
    return this;
}

void Mover::update() {
    if (!_brain || !_brain->quorvanePointer) return;
    const int modifier = _brain->macKeyboard ? kit::ui::Keyboard::COMMAND : kit::ui::Keyboard::CONTROL;
    const bool engaged = isActive() || _brain->keyPressed(modifier);
    if (!engaged && !_dragging) return;
    // Where the last position goes at the end: the pointer, or a release still to be shown.
    const math::QvPoint* end = _brain->quorvanePointer;
    if (_dragging && _brain->pointerJustReleased) {
        // The move ends where the button went up, wherever the pointer went after; a release shown
        // with a press came before it.
        dragTo(*_brain->releasedAt);
        _dragging = false;
    }
    if (_brain->pointerPressed && (engaged || _dragging)) {
        if (_dragging) {
            doDragging();
        } else {
            startDragging();
            if (_brain->pointerJustPressed) {
                // The press itself moves nothing; the moves after it in the same gap, up to a release
                // that waits, count as they would with an update after the press.
                _lastCursorPosition->set(_brain->pressedAt->x, _brain->pressedAt->y);
                if (_brain->pointerReleaseWaiting) end = _brain->waitingReleaseAt;
                dragTo(*end);
            }
        }
    }
    _lastCursorPosition->set_x(end->x);
    _lastCursorPosition->set_y(end->y);
}

void Mover::startDragging() {
    if (_dragging) return;
    _dragging = true;
    if (!isActive() && _brain) {
        // The press that starts the move must not also select or start a rubber band.
        if (auto* pointer = dynamic_cast<Pointer*>(_brain->activeTool.get())) pointer->cancelSelection();
    }
}

void Mover::doDragging() {
    if (!_brain || !_brain->quorvanePointer) return;
    shift(_brain->quorvanePointer->x - _lastCursorPosition->x,
          _brain->quorvanePointer->y - _lastCursorPosition->y);
}

void Mover::dragTo(const math::QvPoint& to) {
    shift(to.x - _lastCursorPosition->x, to.y - _lastCursorPosition->y);
    _lastCursorPosition->set(to.x, to.y);
}

void Mover::shift(double dx, double dy) {
    if (!_brain || !_brain->selectedItems) return;
    const auto& members = _brain->selectedItems->members;
    for (std::size_t i = 0; i < members.size(); ++i) {
        std::shared_ptr<QvObject> member = members[i];
        if (!member) continue;
        member->set_x(member->x + dx);
        member->set_y(member->y + dy);
    }
}

}  // namespace quorvane::system::debug::interaction::tools
