/*
 * Pointer reads pass one check: the mapping is asked for support on each read, and the
 * controller's axis is read only if it says yes.
 */
#include "quorvane/input/gamepad/lists/QvGamepadPointerValueList.h"

#include "quorvane/input/gamepad/QvGamepad.h"
#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::lists {

bool QvGamepadPointerValueList::get_isSupported() const { return gamepad->mapping->supportsPointer; }

double QvGamepadPointerValueList::get_X() const { return getAxis(QvGamepadInputID::POINTER_X); }

double QvGamepadPointerValueList::get_Y() const { return getAxis(QvGamepadInputID::POINTER_Y); }

double QvGamepadPointerValueList::getAxis(int id) const {
    // The mapping is reached through gamepad, so both must be set before a read.
    return get_isSupported() ? gamepad->getAxis(id) : 0;
}

}  // namespace quorvane::input::gamepad::lists
