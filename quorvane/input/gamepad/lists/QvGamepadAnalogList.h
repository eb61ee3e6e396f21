#pragma once

#include "quorvane/input/gamepad/lists/QvGamepadAnalogStateList.h"
#include "quorvane/input/gamepad/lists/QvGamepadAnalogValueList.h"

namespace quorvane::input::gamepad::lists {

/// A controller's analog values, and which sticks have just left or come back into the dead zone.
class QvGamepadAnalogList {
public:
    explicit QvGamepadAnalogList(QvGamepad* gamepad)
        : value(gamepad),
          justMoved(INPUT_JUST_PRESSED, gamepad),
          justReleased(INPUT_JUST_RELEASED, gamepad) {}

    QvGamepadAnalogValueList value;
    QvGamepadAnalogStateList justMoved;
    QvGamepadAnalogStateList justReleased;
};

}  // namespace quorvane::input::gamepad::lists
