#pragma once

namespace quorvane::input::gamepad {
class QvGamepad;
}

namespace quorvane::input::gamepad::lists {

/// A controller's pointer values; all 0 unless the mapping reports pointer support.
class QvGamepadPointerValueList {
public:
    explicit QvGamepadPointerValueList(QvGamepad* gamepad) : gamepad(gamepad) {}

    bool get_isSupported() const;
    double get_X() const;
    double get_Y() const;
    double getAxis(int id) const;

    QvGamepad* gamepad;
};

}  // namespace quorvane::input::gamepad::lists
