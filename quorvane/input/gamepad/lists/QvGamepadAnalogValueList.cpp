/*
 * Reads a controller's analog values by two routes, keeping no value between calls. Stick axes go
 * through a stick object, taken from the mapping's fields or looked up by id, while triggers and
 * pointer go by input id through the controller's getAxis.
 */
#include "quorvane/input/gamepad/lists/QvGamepadAnalogValueList.h"

#include "quorvane/input/gamepad/QvGamepad.h"
#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::lists {

using ID = QvGamepadInputID;

double QvGamepadAnalogValueList::get_LEFT_STICK_X() const {
    return gamepad->getAnalogXAxisValue(gamepad->mapping->leftStick);
}
double QvGamepadAnalogValueList::get_LEFT_STICK_Y() const {
    return gamepad->getYAxisRaw(gamepad->mapping->leftStick);
}
// A mapping with a single stick has a null rightStick, which is handed on untested here, so the 0
// for a missing stick has to come from the controller's method.
double QvGamepadAnalogValueList::get_RIGHT_STICK_X() const {
    return gamepad->getAnalogXAxisValue(gamepad->mapping->rightStick);
}
double QvGamepadAnalogValueList::get_RIGHT_STICK_Y() const {
    return gamepad->getYAxisRaw(gamepad->mapping->rightStick);
}
double QvGamepadAnalogValueList::get_LEFT_TRIGGER() const { return gamepad->getAxis(ID::LEFT_TRIGGER); }
double QvGamepadAnalogValueList::get_RIGHT_TRIGGER() const { return gamepad->getAxis(ID::RIGHT_TRIGGER); }
double QvGamepadAnalogValueList::get_POINTER_X() const { return gamepad->getAxis(ID::POINTER_X); }
double QvGamepadAnalogValueList::get_POINTER_Y() const { return gamepad->getAxis(ID::POINTER_Y); }

double QvGamepadAnalogValueList::getAxis(int id) const { return gamepad->getAxis(id); }

// The id names a whole stick, not an axis, unlike the id that getAxis takes.
double QvGamepadAnalogValueList::getXAxis(int id) const {
    return gamepad->getAnalogXAxisValue(gamepad->mapping->getAnalogStick(id));
}

double QvGamepadAnalogValueList::getYAxis(int id) const {
    return gamepad->getYAxisRaw(gamepad->mapping->getAnalogStick(id));
}

}  // namespace quorvane::input::gamepad::lists
