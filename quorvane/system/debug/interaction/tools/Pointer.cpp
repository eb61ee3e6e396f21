/*
 * Turns presses, moves and releases into picks, and picks into changes of the window's selection.
 * update moves the state from idle to press to drag; release searches the current state through
 * the window and hands what it found to updateSelected, which applies it according to the modifier
 * keys. draw reads the same state to show the band. A release is handled before a press, because
 * one update can show both.
 */
#include "quorvane/system/debug/interaction/tools/Pointer.h"

#include "kit/display/BitmapData.h"
#include "kit/display/Graphics.h"
#include "kit/ui/Keyboard.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvState.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/debug/Icon.h"
#include "quorvane/system/debug/interaction/Interaction.h"
#include "quorvane/util/QvPooled.h"
#include "quorvane/util/QvSpriteUtil.h"

namespace quorvane::system::debug::interaction::tools {

namespace PS = _Pointer::State;
namespace Sel = _Pointer::Selection;

namespace {

// Compares by identity, walking the members one by one. An empty slot would match a null object,
// so callers pass only objects they have checked.
bool isSelected(group::QvTypedGroup<QvObject>& group, const std::shared_ptr<QvObject>& object) {
    for (const auto& member : group.members)
        if (member == object) return true;
    return false;
}
}  // namespace

Tool* Pointer::init(Interaction* brain) {
    Tool::init(brain);
    _name = "Pointer";
    setButton(Icon::cross);
    setCursor(Icon::cross, -5, -5);
    return this;
}

// Puts the smaller coordinate of each axis in the origin, so width and height are never negative:
// corners (30, 10) and (10, 40) give x 10, y 10, width 20, height 30. Equal coordinates give a
// size of 0.
void Pointer::setAbsRect(math::QvRect* rect, double x1, double y1, double x2, double y2) {
    if (x1 < x2) {
        rect->x = x1;
        rect->width = x2 - x1;
    } else {
        rect->x = x2;
        rect->width = x1 - x2;
    }
    if (y1 < y2) {
        rect->y = y1;
        rect->height = y2 - y1;
    } else {
        rect->y = y2;
        rect->height = y1 - y2;
    }
}

void Pointer::update() {
    // isActive is false without a window, so _brain can be dereferenced from here on.
    if (!isActive()) return;
    const math::QvPoint& at = *_brain->quorvanePointer;
    if (_brain->pointerJustReleased) {
        // A release shown with a press came before it: it ends the press under way.
        release(_brain->releasedAt->x, _brain->releasedAt->y);
    } else if (auto* press = std::get_if<PS::PRESS>(&state)) {
        // The drag keeps the press point, not the present one, as the fixed corner of the band.
        if (at.x != press->x || at.y != press->y) state = PS::DRAG{press->x, press->y};
        return;
    }
    // release leaves the state idle, so a press shown in the same update starts here; a drag still
    // under way goes no further.
    if (!std::holds_alternative<PS::IDLE>(state) || !_brain->pointerJustPressed) return;
    const math::QvPoint& pressed = *_brain->pressedAt;
    state = PS::PRESS{pressed.x, pressed.y};
    // Where the pointer went after the press, up to its release when that waits: off the press
    // point, the press is a drag, as the next update would have found.
    const math::QvPoint& then = _brain->pointerReleaseWaiting ? *_brain->waitingReleaseAt : at;
    // With a press at (5, 5) and the pointer now at (8, 5), the state is a drag from (5, 5) at
    // once. If a release waits at (5, 5), it stays a press, however far the pointer has gone
    // since.
    if (then.x != pressed.x || then.y != pressed.y) state = PS::DRAG{pressed.x, pressed.y};
}

// A press released is a click at the press point (also when the release came in the update that
// first saw the pointer move); a drag released picks every object in the band up to the release.
void Pointer::release(double x, double y) {
    if (auto* press = std::get_if<PS::PRESS>(&state)) {
        // The zero size makes the search test sprites by their pixels; other objects need the
        // point strictly inside their hit box.
        const auto rect = util::pooled(math::QvRect::get(press->x, press->y, 0, 0));
        auto item = _brain->getTopItemWithinState(QvG::state.get(), rect.get());
        updateSelected(Sel::TOP{item});
        state = PS::IDLE{};
    } else if (auto* drag = std::get_if<PS::DRAG>(&state)) {
        const auto rect = util::pooled(math::QvRect::get());
        setAbsRect(rect.get(), drag->x, drag->y, x, y);
        // A click searches only the innermost substate, but this gathers from the state and each
        // substate below it.
        auto items = _brain->getItemsWithinState(QvG::state.get(), rect.get());
        updateSelected(Sel::ALL{std::move(items)});
        state = PS::IDLE{};
    }
}

void Pointer::updateSelected(const _Pointer::SelectionValue& selection) {
    if (!_brain || !_brain->selectedItems) return;
    auto& selected = *_brain->selectedItems;
    const bool alt = _brain->keyPressed(kit::ui::Keyboard::ALTERNATE);
    const bool shift = _brain->keyPressed(kit::ui::Keyboard::SHIFT);
    // Alt is asked first, so it wins when Shift is held too.
    auto apply = [&](const std::shared_ptr<QvObject>& object) {
        if (alt) {
            if (isSelected(selected, object)) selected.remove(object);
        } else if (shift) {
            if (isSelected(selected, object))
                selected.remove(object);
            else
                selected.add(object);
        } else {
            selected.add(object);
        }
    };
    if (auto* top = std::get_if<Sel::TOP>(&selection)) {
        // Cleared before the null test below, so a plain click on empty space deselects
        // everything.
        if (!alt && !shift) _brain->clearSelection();
        if (top->object) apply(top->object);
    } else if (auto* all = std::get_if<Sel::ALL>(&selection)) {
        if (!alt && !shift) _brain->clearSelection();
        for (const auto& object : all->objects)
            if (object) apply(object);
    }
}

void Pointer::draw() {
    if (!_brain) return;
    kit::display::Graphics* g = _brain->getDebugGraphics();
    if (!g) return;
    if (auto* drag = std::get_if<PS::DRAG>(&state)) {
        const auto rect = util::pooled(math::QvRect::get());
        setAbsRect(rect.get(), drag->x, drag->y, _brain->quorvanePointer->x, _brain->quorvanePointer->y);
        g->lineStyle(0.9, 0xBB0000);
        const math::QvPoint* scroll = QvG::camera ? QvG::camera->scroll : nullptr;
        g->drawRect((scroll ? scroll->x : 0) + rect->x, (scroll ? scroll->y : 0) + rect->y, rect->width,
                    rect->height);
    }
    // Stands outside the drag test, so blit rendering copies the sprite into the camera's buffer
    // even when no band was drawn.
    if (QvG::renderBlit && QvG::camera && QvG::camera->buffer)
        QvG::camera->buffer->draw(*util::QvSpriteUtil::flashGfxSprite);
}

}  // namespace quorvane::system::debug::interaction::tools
