#pragma once

namespace quorvane::input::gamepad {
class QvGamepad;
}

namespace quorvane::input::gamepad::lists {

/// A controller's tilt values; all 0 unless the mapping reports tilt support.
class QvGamepadMotionValueList {
public:
    /// A view of the controller's tilt.
    explicit QvGamepadMotionValueList(QvGamepad* gamepad) : gamepad(gamepad) {}

    /// The mapping's supportsMotion: whether the model reports tilt at all.
    bool get_isSupported() const;
    /// The tilt axes (inputs TILT_PITCH and TILT_ROLL), cut to 0 by the dead zone; 0 without support
    /// or where the model gives them no raw id.
    ///@{
    double get_TILT_PITCH() const;
    double get_TILT_ROLL() const;
    ///@}
    /// The controller's getAxis of the input id while motion is supported, else 0.
    double getAxis(int id) const;

    /// The controller asked; not owned.
    QvGamepad* gamepad;
};

}  // namespace quorvane::input::gamepad::lists
