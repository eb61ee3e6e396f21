#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of PS4 and PS5 pads: the position of each control in the device's control list.
class PS4ID {
public:
    PS4ID() = delete;

    static constexpr int X = 6;
    static constexpr int CIRCLE = 7;
    static constexpr int SQUARE = 8;
    static constexpr int TRIANGLE = 9;
    static constexpr int PS = 11;
    static constexpr int OPTIONS = 12;
    static constexpr int LEFT_STICK_CLICK = 13;
    static constexpr int RIGHT_STICK_CLICK = 14;
    static constexpr int L1 = 15;
    static constexpr int R1 = 16;
    static constexpr int SHARE = 10;
    static constexpr int LEFT_X = 0;
    static constexpr int LEFT_Y = 1;
    static constexpr int RIGHT_X = 2;
    static constexpr int RIGHT_Y = 3;
    static constexpr int LEFT_STICK_UP = 22;
    static constexpr int LEFT_STICK_DOWN = 23;
    static constexpr int LEFT_STICK_LEFT = 24;
    static constexpr int LEFT_STICK_RIGHT = 25;
    static constexpr int RIGHT_STICK_UP = 26;
    static constexpr int RIGHT_STICK_DOWN = 27;
    static constexpr int RIGHT_STICK_LEFT = 28;
    static constexpr int RIGHT_STICK_RIGHT = 29;
    static constexpr int TOUCHPAD_CLICK = 30;
    static constexpr int L2 = 4;
    static constexpr int R2 = 5;
    static constexpr int DPAD_UP = 17;
    static constexpr int DPAD_DOWN = 18;
    static constexpr int DPAD_LEFT = 19;
    static constexpr int DPAD_RIGHT = 20;

    static inline const QvGamepadStick LEFT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        0, 1, LEFT_STICK_UP, LEFT_STICK_DOWN, LEFT_STICK_LEFT, LEFT_STICK_RIGHT);
    static inline const QvGamepadStick RIGHT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        2, 3, RIGHT_STICK_UP, RIGHT_STICK_DOWN, RIGHT_STICK_LEFT, RIGHT_STICK_RIGHT);
};

}  // namespace quorvane::input::gamepad::id
