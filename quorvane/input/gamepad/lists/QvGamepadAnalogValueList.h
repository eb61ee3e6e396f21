#pragma once

namespace quorvane::input::gamepad {
class QvGamepad;
}

namespace quorvane::input::gamepad::lists {

/// Analog values read from the controller when asked, through its dead zone and dead-zone mode; 0 for
/// a stick or input the model lacks. The pointer values do not look at the mapping's pointer support.
class QvGamepadAnalogValueList {
public:
    /// A view of the controller's analog values.
    explicit QvGamepadAnalogValueList(QvGamepad* gamepad) : gamepad(gamepad) {}

    /// A stick's axis, -1 to 1 (y growing downwards), cut to 0 by the dead zone and its mode; 0 for a
    /// stick the model lacks.
    ///@{
    double get_LEFT_STICK_X() const;
    double get_LEFT_STICK_Y() const;
    double get_RIGHT_STICK_X() const;
    double get_RIGHT_STICK_Y() const;
    ///@}
    /// A trigger's pull, 0 to 1; 0 inside the dead zone or where the model has no trigger axis.
    ///@{
    double get_LEFT_TRIGGER() const;
    double get_RIGHT_TRIGGER() const;
    ///@}
    /// The pointer axes, read whether or not the mapping reports a pointer (QvGamepadPointerValueList
    /// does look); 0 inside the dead zone or where the model has none.
    ///@{
    double get_POINTER_X() const;
    double get_POINTER_Y() const;
    ///@}

    /// The controller's getAxis of an input id: the value at its raw id, 0 inside the dead zone or for
    /// an input the model lacks.
    double getAxis(int id) const;
    /// The x (or y) value of the stick that the id names.
    double getXAxis(int id) const;
    /// The y value of the stick that the id names, -1 (up) to 1 (down); 0 for no stick.
    double getYAxis(int id) const;

    /// The controller asked; not owned.
    QvGamepad* gamepad;
};

}  // namespace quorvane::input::gamepad::lists
