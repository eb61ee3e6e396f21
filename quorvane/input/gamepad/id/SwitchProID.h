#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of the Switch Pro controller and a joined pair of Joy-Cons: the position of each control in the
/// device's control list.
class SwitchProID {
public:
    SwitchProID() = delete;

    static constexpr int ZL = 4;
    static constexpr int ZR = 5;
    static constexpr int B = 6;
    static constexpr int A = 7;
    static constexpr int Y = 8;
    static constexpr int X = 9;
    static constexpr int MINUS = 10;
    static constexpr int HOME = 11;
    static constexpr int PLUS = 12;
    static constexpr int LEFT_STICK_CLICK = 13;
    static constexpr int RIGHT_STICK_CLICK = 14;
    static constexpr int L = 15;
    static constexpr int R = 16;
    static constexpr int DPAD_UP = 17;
    static constexpr int DPAD_DOWN = 18;
    static constexpr int DPAD_LEFT = 19;
    static constexpr int DPAD_RIGHT = 20;
    static constexpr int CAPTURE = 21;
    static constexpr int LEFT_STICK_UP = 22;
    static constexpr int LEFT_STICK_DOWN = 23;
    static constexpr int LEFT_STICK_LEFT = 24;
    static constexpr int LEFT_STICK_RIGHT = 25;
    static constexpr int RIGHT_STICK_UP = 26;
    static constexpr int RIGHT_STICK_DOWN = 27;
    static constexpr int RIGHT_STICK_LEFT = 28;
    static constexpr int RIGHT_STICK_RIGHT = 29;

    static inline const QvGamepadStick LEFT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        0, 1, LEFT_STICK_UP, LEFT_STICK_DOWN, LEFT_STICK_LEFT, LEFT_STICK_RIGHT);
    static inline const QvGamepadStick RIGHT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        2, 3, RIGHT_STICK_UP, RIGHT_STICK_DOWN, RIGHT_STICK_LEFT, RIGHT_STICK_RIGHT);
};

}  // namespace quorvane::input::gamepad::id
