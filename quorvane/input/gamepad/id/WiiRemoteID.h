#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of a Wii remote reported directly; the remote and each attachment number their buttons over the
/// same ids: the position of each control in the device's control list.
class WiiRemoteID {
public:
    WiiRemoteID() = delete;

    /// The remote's buttons with no attachment, each 1 while held, else 0: A and B are inputs A and B,
    /// ONE and TWO inputs X and Y (labels "1" and "2"), MINUS, PLUS and HOME inputs BACK, START and GUIDE.
    ///@{
    static constexpr int REMOTE_ONE = 9;
    static constexpr int REMOTE_TWO = 10;
    static constexpr int REMOTE_A = 11;
    static constexpr int REMOTE_B = 12;
    static constexpr int REMOTE_PLUS = 13;
    static constexpr int REMOTE_MINUS = 14;
    static constexpr int REMOTE_HOME = 15;
    ///@}
    /// The buttons with a Nunchuk attached, over the same raw ids as the bare remote's: A, B, ONE and
    /// TWO are inputs A, B, X and Y; the Nunchuk's C is LEFT_SHOULDER (label "c") and its Z
    /// LEFT_TRIGGER ("z"); MINUS, PLUS and HOME are BACK, START and GUIDE.
    ///@{
    static constexpr int NUNCHUK_A = 9;
    static constexpr int NUNCHUK_B = 10;
    static constexpr int NUNCHUK_C = 11;
    static constexpr int NUNCHUK_Z = 12;
    static constexpr int NUNCHUK_ONE = 13;
    static constexpr int NUNCHUK_TWO = 14;
    static constexpr int NUNCHUK_PLUS = 15;
    static constexpr int NUNCHUK_MINUS = 16;
    static constexpr int NUNCHUK_HOME = 17;
    ///@}
    /// The remote's direction pad with a Nunchuk attached, 1 while held: inputs DPAD_UP to DPAD_RIGHT.
    ///@{
    static constexpr int NUNCHUK_DPAD_UP = 5;
    static constexpr int NUNCHUK_DPAD_DOWN = 6;
    static constexpr int NUNCHUK_DPAD_LEFT = 7;
    static constexpr int NUNCHUK_DPAD_RIGHT = 8;
    ///@}
    /// The buttons with a Classic Controller attached, labelled by what is printed on them: its B is
    /// input A (label "b"), A input B ("a"), Y input X, X input Y, ZL and ZR the shoulders, L and R the
    /// triggers, SELECT, START and HOME inputs BACK ("minus"), START ("plus") and GUIDE; ONE and TWO are
    /// EXTRA_0 and EXTRA_1 ("1" and "2").
    ///@{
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
    ///@}
    /// The Classic Controller's direction pad, 1 while held: inputs DPAD_UP to DPAD_RIGHT.
    ///@{
    static constexpr int CLASSIC_DPAD_UP = 5;
    static constexpr int CLASSIC_DPAD_DOWN = 6;
    static constexpr int CLASSIC_DPAD_LEFT = 7;
    static constexpr int CLASSIC_DPAD_RIGHT = 8;
    ///@}
    /// The remote's tilt with no attachment: the axes of inputs TILT_PITCH and TILT_ROLL, which the
    /// motion list reads (isAxisForMotion names them).
    ///@{
    static constexpr int REMOTE_TILT_PITCH = 2;
    static constexpr int REMOTE_TILT_ROLL = 3;
    ///@}
    /// The tilt with a Nunchuk attached: the same two axes with pitch and roll swapped.
    ///@{
    static constexpr int NUNCHUK_TILT_PITCH = 3;
    static constexpr int NUNCHUK_TILT_ROLL = 2;
    ///@}
    /// Axis 4, the one axis the mapping reads negated; declared and used by no translation.
    ///@{
    static constexpr int REMOTE_NULL_AXIS = 4;
    static constexpr int NUNCHUK_NULL_AXIS = 4;
    ///@}
    /// No control of the device: the cells that the controller presses itself while a stick is pushed
    /// past its digital threshold (0.5) that way, asked as LEFT_STICK_DIGITAL_UP and so on. The left
    /// ones belong to the Nunchuk's stick or the Classic Controller's left stick, the right ones to the
    /// Classic Controller's right stick.
    ///@{
    static constexpr int LEFT_STICK_UP = 28;
    static constexpr int LEFT_STICK_DOWN = 29;
    static constexpr int LEFT_STICK_LEFT = 30;
    static constexpr int LEFT_STICK_RIGHT = 31;
    static constexpr int RIGHT_STICK_UP = 32;
    static constexpr int RIGHT_STICK_DOWN = 33;
    static constexpr int RIGHT_STICK_LEFT = 34;
    static constexpr int RIGHT_STICK_RIGHT = 35;
    ///@}
    /// Declared and used by no translation.
    ///@{
    static constexpr int LEFT_TRIGGER_FAKE = 4;
    static constexpr int RIGHT_TRIGGER_FAKE = 5;
    ///@}
    /// The remote's direction pad with no attachment: no control of the device, but the cells that
    /// REMOTE_DPAD presses from axes 0 and 1; inputs DPAD_UP to DPAD_RIGHT.
    ///@{
    static constexpr int REMOTE_DPAD_UP = 22;
    static constexpr int REMOTE_DPAD_DOWN = 23;
    static constexpr int REMOTE_DPAD_LEFT = 24;
    static constexpr int REMOTE_DPAD_RIGHT = 25;
    ///@}
    /// Declared and used by no translation: the direction pad's axes are 0 and 1.
    ///@{
    static constexpr int REMOTE_DPAD_X = 26;
    static constexpr int REMOTE_DPAD_Y = 27;
    ///@}

    /// The remote's direction pad, which arrives on axes 0 and 1, as a stick whose directions press
    /// 22 to 25 past 0.5 (mode ONLY_DIGITAL): the mapping's leftStick while nothing is attached.
    static inline const QvGamepadStick REMOTE_DPAD = QvTypedGamepadAnalogStick::make(
        0, 1,
        QvTypedGamepadAnalogStick::Settings{.mode = QvAnalogToDigitalMode::ONLY_DIGITAL,
                                            .up = REMOTE_DPAD_UP,
                                            .down = REMOTE_DPAD_DOWN,
                                            .left = REMOTE_DPAD_LEFT,
                                            .right = REMOTE_DPAD_RIGHT,
                                            .threshold = 0.5});
    /// The Nunchuk's stick, or the Classic Controller's left one: axes 0 and 1, directions 28 to 31,
    /// the default threshold and mode; the mapping's leftStick with either attached.
    static inline const QvGamepadStick LEFT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        0, 1, LEFT_STICK_UP, LEFT_STICK_DOWN, LEFT_STICK_LEFT, LEFT_STICK_RIGHT);
    /// The Classic Controller's right stick: axes 2 and 3, directions 32 to 35; the mapping's
    /// rightStick with it attached (null otherwise).
    static inline const QvGamepadStick RIGHT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        2, 3, RIGHT_STICK_UP, RIGHT_STICK_DOWN, RIGHT_STICK_LEFT, RIGHT_STICK_RIGHT);
};

}  // namespace quorvane::input::gamepad::id
