#pragma once

namespace quorvane::input::gamepad {
class QvGamepad;
}

namespace quorvane::input::gamepad::lists {

/// A controller's pointer values; all 0 unless the mapping reports pointer support.
class QvGamepadPointerValueList {
public:
    /// A view of the controller's pointer.
    explicit QvGamepadPointerValueList(QvGamepad* gamepad) : gamepad(gamepad) {}

    /// The mapping's supportsPointer: whether the model reports a pointer at all.
    bool get_isSupported() const;
    /// The pointer axes (inputs POINTER_X and POINTER_Y), cut to 0 by the dead zone; 0 without support
    /// or where the model gives them no raw id.
    ///@{
    double get_X() const;
    double get_Y() const;
    ///@}
    /// The controller's getAxis of the input id while a pointer is supported, else 0.
    double getAxis(int id) const;

    /// The controller asked; not owned.
    QvGamepad* gamepad;
};

}  // namespace quorvane::input::gamepad::lists
