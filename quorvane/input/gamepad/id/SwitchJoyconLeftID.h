#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of a single left Joy-Con held sideways; its one stick is the left stick: the position of each
/// control in the device's control list.
class SwitchJoyconLeftID {
public:
    SwitchJoyconLeftID() = delete;

    static constexpr int ZL = 4;
    static constexpr int DOWN = 6;
    static constexpr int RIGHT = 7;
    static constexpr int LEFT = 8;
    static constexpr int UP = 9;
    static constexpr int L = 10;
    static constexpr int MINUS = 12;
    static constexpr int LEFT_STICK_CLICK = 13;
    static constexpr int SL = 15;
    static constexpr int SR = 16;
    static constexpr int CAPTURE = 21;
    static constexpr int LEFT_STICK_UP = 22;
    static constexpr int LEFT_STICK_DOWN = 23;
    static constexpr int LEFT_STICK_LEFT = 24;
    static constexpr int LEFT_STICK_RIGHT = 25;

    static inline const QvGamepadStick LEFT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        0, 1, LEFT_STICK_UP, LEFT_STICK_DOWN, LEFT_STICK_LEFT, LEFT_STICK_RIGHT);
};

}  // namespace quorvane::input::gamepad::id
