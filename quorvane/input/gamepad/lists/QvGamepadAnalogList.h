#pragma once

#include "quorvane/input/gamepad/lists/QvGamepadAnalogStateList.h"
#include "quorvane/input/gamepad/lists/QvGamepadAnalogValueList.h"

namespace quorvane::input::gamepad::lists {

/// A controller's analog values, and which sticks have just left or come back into the dead zone.
class QvGamepadAnalogList {
public:
    /// The three views over the controller, made in the order value, justMoved, justReleased.
    explicit QvGamepadAnalogList(QvGamepad* gamepad)
        : value(gamepad),
          justMoved(INPUT_JUST_PRESSED, gamepad),
          justReleased(INPUT_JUST_RELEASED, gamepad) {}

    /// The sticks', triggers' and pointer's values.
    QvGamepadAnalogValueList value;
    /// Sticks and axes that have just left the dead zone (their axis cells just pressed).
    QvGamepadAnalogStateList justMoved;
    /// Sticks and axes that have just come back into the dead zone (axis cells just released).
    QvGamepadAnalogStateList justReleased;
};

}  // namespace quorvane::input::gamepad::lists
