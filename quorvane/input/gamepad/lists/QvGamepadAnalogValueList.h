#pragma once

namespace quorvane::input::gamepad {
class QvGamepad;
}

namespace quorvane::input::gamepad::lists {

/// Analog values read from the controller when asked, through its dead zone and dead-zone mode; 0 for
/// a stick or input the model lacks. The pointer values do not look at the mapping's pointer support.
class QvGamepadAnalogValueList {
public:
    explicit QvGamepadAnalogValueList(QvGamepad* gamepad) : gamepad(gamepad) {}

    double get_LEFT_STICK_X() const;
    double get_LEFT_STICK_Y() const;
    double get_RIGHT_STICK_X() const;
    double get_RIGHT_STICK_Y() const;
    double get_LEFT_TRIGGER() const;
    double get_RIGHT_TRIGGER() const;
    double get_POINTER_X() const;
    double get_POINTER_Y() const;

    double getAxis(int id) const;
    /// The x (or y) value of the stick that the id names.
    double getXAxis(int id) const;
    double getYAxis(int id) const;

    QvGamepad* gamepad;
};

}  // namespace quorvane::input::gamepad::lists
