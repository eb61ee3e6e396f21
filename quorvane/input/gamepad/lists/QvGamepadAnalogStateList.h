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
    /// A view of the controller's sticks through the status (INPUT_JUST_PRESSED or INPUT_JUST_RELEASED).
    QvGamepadAnalogStateList(QvInputStatus status, QvGamepad* gamepad) : gamepad(gamepad), status(status) {}

    /// The x (or y) axis cell of the stick that the id names has the status; false for no stick.
    bool checkX(int id) const;
    /// The same for the stick's y axis cell.
    bool checkY(int id) const;
    /// Whether the cell of that raw id has the given status (not the list's); false without a cell.
    bool checkRaw(int raw, QvInputStatus status) const;
    /// One axis has the status and the other has it too or is at rest.
    bool checkXY(int id) const;

    /// checkXY of the left stick: the stick as a whole has the status.
    bool get_LEFT_STICK() const;
    /// checkX and checkY of the left stick: one axis has the status, whatever the other does.
    ///@{
    bool get_LEFT_STICK_X() const;
    bool get_LEFT_STICK_Y() const;
    ///@}
    /// checkXY of the right stick; false for a model without one.
    bool get_RIGHT_STICK() const;
    /// checkX and checkY of the right stick; false for a model without one.
    ///@{
    bool get_RIGHT_STICK_X() const;
    bool get_RIGHT_STICK_Y() const;
    ///@}

    /// The controller asked; not owned.
    QvGamepad* gamepad;
    /// The status the stick questions ask for.
    QvInputStatus status;
};

}  // namespace quorvane::input::gamepad::lists
