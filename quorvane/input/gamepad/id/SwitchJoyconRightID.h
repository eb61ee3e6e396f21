#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of a single right Joy-Con held sideways; its one stick is the left stick: the position of each
/// control in the device's control list.
class SwitchJoyconRightID {
public:
    SwitchJoyconRightID() = delete;

    static constexpr int ZR = 5;
    static constexpr int A = 6;
    static constexpr int X = 7;
    static constexpr int B = 8;
    static constexpr int Y = 9;
    static constexpr int R = 10;
    static constexpr int HOME = 11;
    static constexpr int PLUS = 12;
    static constexpr int LEFT_STICK_CLICK = 13;
    static constexpr int SL = 15;
    static constexpr int SR = 16;
    static constexpr int LEFT_STICK_UP = 22;
    static constexpr int LEFT_STICK_DOWN = 23;
    static constexpr int LEFT_STICK_LEFT = 24;
    static constexpr int LEFT_STICK_RIGHT = 25;

    static inline const QvGamepadStick LEFT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        0, 1, LEFT_STICK_UP, LEFT_STICK_DOWN, LEFT_STICK_LEFT, LEFT_STICK_RIGHT);
};

}  // namespace quorvane::input::gamepad::id
