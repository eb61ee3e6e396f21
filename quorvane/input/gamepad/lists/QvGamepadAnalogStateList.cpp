/*
 * Answers whether a stick's axis cells have a given status. The stick getters hand a stick's input
 * id to checkX, checkY or checkXY, which look the stick up in the controller's mapping at each
 * call and then ask the cells at its axes' raw ids.
 */
#include "quorvane/input/gamepad/lists/QvGamepadAnalogStateList.h"

#include "quorvane/input/gamepad/QvGamepad.h"
#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::lists {

using ID = QvGamepadInputID;

bool QvGamepadAnalogStateList::checkX(int id) const {
    const auto& stick = gamepad->mapping->getAnalogStick(id);
    // The stick is tested first because a mapping may have none for the id, and its axis is read
    // next.
    return stick && checkRaw(stick->x, status);
}

bool QvGamepadAnalogStateList::checkY(int id) const {
    const auto& stick = gamepad->mapping->getAnalogStick(id);
    return stick && checkRaw(stick->y, status);
}

bool QvGamepadAnalogStateList::checkRaw(int raw, QvInputStatus status) const {
    return gamepad->checkStatusRaw(raw, status);
}

bool QvGamepadAnalogStateList::checkXY(int id) const {
    const auto& stick = gamepad->mapping->getAnalogStick(id);
    if (!stick) return false;
    const QvGamepadButton* x = gamepad->cellAt(stick->x);
    const QvGamepadButton* y = gamepad->cellAt(stick->y);
    if (!x || !y) return false;
    const bool xHas = x->hasState(status);
    const bool yHas = y->hasState(status);
    const bool xRests = x->hasState(INPUT_RELEASED);
    const bool yRests = y->hasState(INPUT_RELEASED);
    // With INPUT_JUST_PRESSED, x just pressed while y is released gives true; x just pressed while
    // y is already held gives false, since the stick as a whole was out before.
    return (xHas && yHas) || (xHas && yRests) || (xRests && yHas);
}

bool QvGamepadAnalogStateList::get_LEFT_STICK() const { return checkXY(ID::LEFT_ANALOG_STICK); }
bool QvGamepadAnalogStateList::get_LEFT_STICK_X() const { return checkX(ID::LEFT_ANALOG_STICK); }
bool QvGamepadAnalogStateList::get_LEFT_STICK_Y() const { return checkY(ID::LEFT_ANALOG_STICK); }
bool QvGamepadAnalogStateList::get_RIGHT_STICK() const { return checkXY(ID::RIGHT_ANALOG_STICK); }
bool QvGamepadAnalogStateList::get_RIGHT_STICK_X() const { return checkX(ID::RIGHT_ANALOG_STICK); }
bool QvGamepadAnalogStateList::get_RIGHT_STICK_Y() const { return checkY(ID::RIGHT_ANALOG_STICK); }

}  // namespace quorvane::input::gamepad::lists
