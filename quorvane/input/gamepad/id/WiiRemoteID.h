#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of a Wii remote reported directly; the remote and each attachment number their buttons over the
/// same ids: the position of each control in the device's control list.
class WiiRemoteID {
public:
    WiiRemoteID() = delete;

    static constexpr int REMOTE_ONE = 9;
    static constexpr int REMOTE_TWO = 10;
    static constexpr int REMOTE_A = 11;
    static constexpr int REMOTE_B = 12;
    static constexpr int REMOTE_PLUS = 13;
    static constexpr int REMOTE_MINUS = 14;
    static constexpr int REMOTE_HOME = 15;
    static constexpr int NUNCHUK_A = 9;
    static constexpr int NUNCHUK_B = 10;
    static constexpr int NUNCHUK_C = 11;
    static constexpr int NUNCHUK_Z = 12;
    static constexpr int NUNCHUK_ONE = 13;
    static constexpr int NUNCHUK_TWO = 14;
    static constexpr int NUNCHUK_PLUS = 15;
    static constexpr int NUNCHUK_MINUS = 16;
    static constexpr int NUNCHUK_HOME = 17;
    static constexpr int NUNCHUK_DPAD_UP = 5;
    static constexpr int NUNCHUK_DPAD_DOWN = 6;
    static constexpr int NUNCHUK_DPAD_LEFT = 7;
    static constexpr int NUNCHUK_DPAD_RIGHT = 8;
    static constexpr int CLASSIC_A = 9;
    static constexpr int CLASSIC_B = 10;
    static constexpr int CLASSIC_Y = 11;
    static constexpr int CLASSIC_X = 12;
    static constexpr int CLASSIC_L = 13;
    static constexpr int CLASSIC_R = 14;
    static constexpr int CLASSIC_ZL = 15;
    static constexpr int CLASSIC_ZR = 16;
    static constexpr int CLASSIC_START = 17;
    static constexpr int CLASSIC_SELECT = 18;
    static constexpr int CLASSIC_HOME = 19;
    static constexpr int CLASSIC_ONE = 20;
    static constexpr int CLASSIC_TWO = 21;
    static constexpr int CLASSIC_DPAD_UP = 5;
    static constexpr int CLASSIC_DPAD_DOWN = 6;
    static constexpr int CLASSIC_DPAD_LEFT = 7;
    static constexpr int CLASSIC_DPAD_RIGHT = 8;
    static constexpr int REMOTE_TILT_PITCH = 2;
    static constexpr int REMOTE_TILT_ROLL = 3;
    static constexpr int NUNCHUK_TILT_PITCH = 3;
    static constexpr int NUNCHUK_TILT_ROLL = 2;
    static constexpr int REMOTE_NULL_AXIS = 4;
    static constexpr int NUNCHUK_NULL_AXIS = 4;
    static constexpr int LEFT_STICK_UP = 28;
    static constexpr int LEFT_STICK_DOWN = 29;
    static constexpr int LEFT_STICK_LEFT = 30;
    static constexpr int LEFT_STICK_RIGHT = 31;
    static constexpr int RIGHT_STICK_UP = 32;
    static constexpr int RIGHT_STICK_DOWN = 33;
    static constexpr int RIGHT_STICK_LEFT = 34;
    static constexpr int RIGHT_STICK_RIGHT = 35;
    static constexpr int LEFT_TRIGGER_FAKE = 4;
    static constexpr int RIGHT_TRIGGER_FAKE = 5;
    static constexpr int REMOTE_DPAD_UP = 22;
    static constexpr int REMOTE_DPAD_DOWN = 23;
    static constexpr int REMOTE_DPAD_LEFT = 24;
    static constexpr int REMOTE_DPAD_RIGHT = 25;
    static constexpr int REMOTE_DPAD_X = 26;
    static constexpr int REMOTE_DPAD_Y = 27;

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
