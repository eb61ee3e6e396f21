#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of the PS Vita's built-in controls: the position of each control in the device's control list.
class PSVitaID {
public:
    PSVitaID() = delete;

    static constexpr int X = 6;
    static constexpr int CIRCLE = 7;
    static constexpr int SQUARE = 8;
    static constexpr int TRIANGLE = 9;
    static constexpr int SELECT = 10;
    static constexpr int START = 12;
    static constexpr int L = 15;
    static constexpr int R = 16;
    static constexpr int DPAD_UP = 17;
    static constexpr int DPAD_DOWN = 18;
    static constexpr int DPAD_LEFT = 19;
    static constexpr int DPAD_RIGHT = 20;
    static constexpr int LEFT_STICK_UP = 21;
    static constexpr int LEFT_STICK_DOWN = 22;
    static constexpr int LEFT_STICK_LEFT = 23;
    static constexpr int LEFT_STICK_RIGHT = 24;
    static constexpr int RIGHT_STICK_UP = 25;
    static constexpr int RIGHT_STICK_DOWN = 26;
    static constexpr int RIGHT_STICK_LEFT = 27;
    static constexpr int RIGHT_STICK_RIGHT = 28;

    static inline const QvGamepadStick LEFT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        0, 1, LEFT_STICK_UP, LEFT_STICK_DOWN, LEFT_STICK_LEFT, LEFT_STICK_RIGHT);
    static inline const QvGamepadStick RIGHT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        2, 3, RIGHT_STICK_UP, RIGHT_STICK_DOWN, RIGHT_STICK_LEFT, RIGHT_STICK_RIGHT);
};

}  // namespace quorvane::input::gamepad::id
