#pragma once

namespace quorvane::input::gamepad {
class QvGamepad;
}

namespace quorvane::input::gamepad::lists {

/// A controller's tilt values; all 0 unless the mapping reports tilt support.
class QvGamepadMotionValueList {
public:
    explicit QvGamepadMotionValueList(QvGamepad* gamepad) : gamepad(gamepad) {}

    bool get_isSupported() const;
    double get_TILT_PITCH() const;
    double get_TILT_ROLL() const;
    double getAxis(int id) const;

    QvGamepad* gamepad;
};

}  // namespace quorvane::input::gamepad::lists
