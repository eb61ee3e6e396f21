#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of Logitech pads; the guide button's id is negative, so it never has a cell: the position of
/// each control in the device's control list.
class LogitechID {
public:
    LogitechID() = delete;

    static constexpr int ONE = 0;
    static constexpr int TWO = 1;
    static constexpr int THREE = 2;
    static constexpr int FOUR = 3;
    static constexpr int FIVE = 4;
    static constexpr int SIX = 5;
    static constexpr int SEVEN = 6;
    static constexpr int EIGHT = 7;
    static constexpr int NINE = 8;
    static constexpr int TEN = 9;
    static constexpr int LEFT_STICK_CLICK = 10;
    static constexpr int RIGHT_STICK_CLICK = 11;
    static constexpr int DPAD_UP = 16;
    static constexpr int DPAD_DOWN = 17;
    static constexpr int DPAD_LEFT = 18;
    static constexpr int DPAD_RIGHT = 19;
    static constexpr int LOGITECH = -5;
    static constexpr int LEFT_STICK_UP = 24;
    static constexpr int LEFT_STICK_DOWN = 25;
    static constexpr int LEFT_STICK_LEFT = 26;
    static constexpr int LEFT_STICK_RIGHT = 27;
    static constexpr int RIGHT_STICK_UP = 28;
    static constexpr int RIGHT_STICK_DOWN = 29;
    static constexpr int RIGHT_STICK_LEFT = 30;
    static constexpr int RIGHT_STICK_RIGHT = 31;

    static inline const QvGamepadStick LEFT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        0, 1, LEFT_STICK_UP, LEFT_STICK_DOWN, LEFT_STICK_LEFT, LEFT_STICK_RIGHT);
    static inline const QvGamepadStick RIGHT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        2, 3, RIGHT_STICK_UP, RIGHT_STICK_DOWN, RIGHT_STICK_LEFT, RIGHT_STICK_RIGHT);
};

}  // namespace quorvane::input::gamepad::id
