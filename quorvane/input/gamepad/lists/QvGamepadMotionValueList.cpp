/*
 * Reads tilt from the controller, with both named getters passing through getAxis so that one
 * support test covers them.
 */
#include "quorvane/input/gamepad/lists/QvGamepadMotionValueList.h"

#include "quorvane/input/gamepad/QvGamepad.h"
#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::lists {

bool QvGamepadMotionValueList::get_isSupported() const { return gamepad->mapping->supportsMotion; }

double QvGamepadMotionValueList::get_TILT_PITCH() const { return getAxis(QvGamepadInputID::TILT_PITCH); }

double QvGamepadMotionValueList::get_TILT_ROLL() const { return getAxis(QvGamepadInputID::TILT_ROLL); }

// Support is asked at each call, and without it the controller's axis is not read at all.
double QvGamepadMotionValueList::getAxis(int id) const {
    return get_isSupported() ? gamepad->getAxis(id) : 0;
}

}  // namespace quorvane::input::gamepad::lists
