/*
 * Defines the named button getters, each resolving its input to a raw id through the mapping at
 * every call.
 */
#include "quorvane/input/gamepad/lists/QvGamepadButtonList.h"

#include "quorvane/input/gamepad/QvGamepad.h"
#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::lists {

// The header declares its getters from the same name list, so declarations and definitions stay
// matched.
#define QV_GAMEPAD_BUTTON_GETTER(name)                                       \
    bool QvGamepadButtonList::get_##name() const {                           \
        return checkRaw(gamepad->mapping->getRawID(QvGamepadInputID::name)); \
    }
QV_GAMEPAD_INPUT_NAMES(QV_GAMEPAD_BUTTON_GETTER)
#undef QV_GAMEPAD_BUTTON_GETTER

}  // namespace quorvane::input::gamepad::lists
