#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of a Wii remote seen through the Mayflash PC adapter; the remote and each attachment number
/// their buttons over the same ids: the position of each control in the device's control list.
class MayflashWiiRemoteID {
public:
    MayflashWiiRemoteID() = delete;

    static constexpr int REMOTE_ONE = 8;
    static constexpr int REMOTE_TWO = 9;
    static constexpr int REMOTE_A = 10;
    static constexpr int REMOTE_B = 11;
    static constexpr int REMOTE_MINUS = 12;
    static constexpr int REMOTE_PLUS = 13;
    static constexpr int REMOTE_HOME = 19;
    static constexpr int NUNCHUK_Z = 14;
    static constexpr int NUNCHUK_C = 15;
    static constexpr int NUNCHUK_DPAD_UP = 4;
    static constexpr int NUNCHUK_DPAD_DOWN = 5;
    static constexpr int NUNCHUK_DPAD_LEFT = 6;
    static constexpr int NUNCHUK_DPAD_RIGHT = 7;
    static constexpr int NUNCHUK_MINUS = 12;
    static constexpr int NUNCHUK_PLUS = 13;
    static constexpr int NUNCHUK_HOME = 19;
    static constexpr int NUNCHUK_A = 10;
    static constexpr int NUNCHUK_B = 11;
    static constexpr int NUNCHUK_ONE = 8;
    static constexpr int NUNCHUK_TWO = 9;
    static constexpr int CLASSIC_Y = 8;
    static constexpr int CLASSIC_X = 9;
    static constexpr int CLASSIC_B = 10;
    static constexpr int CLASSIC_A = 11;
    static constexpr int CLASSIC_L = 12;
    static constexpr int CLASSIC_R = 13;
    static constexpr int CLASSIC_ZL = 14;
    static constexpr int CLASSIC_ZR = 15;
    static constexpr int CLASSIC_SELECT = 16;
    static constexpr int CLASSIC_START = 17;
    static constexpr int CLASSIC_HOME = 19;
    static constexpr int CLASSIC_ONE = -1;
    static constexpr int CLASSIC_TWO = -1;
    static constexpr int CLASSIC_DPAD_UP = 4;
    static constexpr int CLASSIC_DPAD_DOWN = 5;
    static constexpr int CLASSIC_DPAD_LEFT = 6;
    static constexpr int CLASSIC_DPAD_RIGHT = 7;
    static constexpr int NUNCHUK_POINTER_X = 2;
    static constexpr int NUNCHUK_POINTER_Y = 3;
    static constexpr int LEFT_STICK_UP = 26;
    static constexpr int LEFT_STICK_DOWN = 27;
    static constexpr int LEFT_STICK_LEFT = 28;
    static constexpr int LEFT_STICK_RIGHT = 29;
    static constexpr int RIGHT_STICK_UP = 30;
    static constexpr int RIGHT_STICK_DOWN = 31;
    static constexpr int RIGHT_STICK_LEFT = 32;
    static constexpr int RIGHT_STICK_RIGHT = 33;
    static constexpr int LEFT_TRIGGER_FAKE = 4;
    static constexpr int RIGHT_TRIGGER_FAKE = 5;
    static constexpr int REMOTE_DPAD_UP = 22;
    static constexpr int REMOTE_DPAD_DOWN = 23;
    static constexpr int REMOTE_DPAD_LEFT = 24;
    static constexpr int REMOTE_DPAD_RIGHT = 25;

    static inline const QvGamepadStick REMOTE_DPAD = QvTypedGamepadAnalogStick::make(
        0, 1,
        QvTypedGamepadAnalogStick::Settings{.mode = QvAnalogToDigitalMode::ONLY_DIGITAL,
                                            .up = REMOTE_DPAD_UP,
                                            .down = REMOTE_DPAD_DOWN,
                                            .left = REMOTE_DPAD_LEFT,
                                            .right = REMOTE_DPAD_RIGHT,
                                            .threshold = 0.5});
    static inline const QvGamepadStick LEFT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        0, 1, LEFT_STICK_UP, LEFT_STICK_DOWN, LEFT_STICK_LEFT, LEFT_STICK_RIGHT);
    static inline const QvGamepadStick RIGHT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        2, 3, RIGHT_STICK_UP, RIGHT_STICK_DOWN, RIGHT_STICK_LEFT, RIGHT_STICK_RIGHT);
};

}  // namespace quorvane::input::gamepad::id
