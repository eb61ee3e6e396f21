#pragma once

#include "quorvane/input/QvInputStatus.h"

namespace quorvane::input::gamepad {
class QvGamepad;
}

namespace quorvane::input::gamepad::lists {

/// Stick states through the status of the sticks' axis cells, which are pressed outside the dead zone:
/// with INPUT_JUST_PRESSED a stick or axis has just left it, with INPUT_JUST_RELEASED just come back.
class QvGamepadAnalogStateList {
public:
    QvGamepadAnalogStateList(QvInputStatus status, QvGamepad* gamepad) : gamepad(gamepad), status(status) {}

    /// The x (or y) axis cell of the stick that the id names has the status; false for no stick.
    bool checkX(int id) const;
    bool checkY(int id) const;
    bool checkRaw(int raw, QvInputStatus status) const;
    /// One axis has the status and the other has it too or is at rest.
    bool checkXY(int id) const;

    bool get_LEFT_STICK() const;
    bool get_LEFT_STICK_X() const;
    bool get_LEFT_STICK_Y() const;
    bool get_RIGHT_STICK() const;
    bool get_RIGHT_STICK_X() const;
    bool get_RIGHT_STICK_Y() const;

    QvGamepad* gamepad;
    QvInputStatus status;
};

}  // namespace quorvane::input::gamepad::lists
