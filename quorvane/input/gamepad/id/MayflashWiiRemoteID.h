#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of a Wii remote seen through the Mayflash PC adapter; the remote and each attachment number
/// their buttons over the same ids: the position of each control in the device's control list.
class MayflashWiiRemoteID {
public:
    MayflashWiiRemoteID() = delete;

    /// The remote's buttons with no attachment, each 1 while held, else 0: A and B are inputs A and B,
    /// ONE and TWO inputs X and Y (labels "1" and "2"), MINUS, PLUS and HOME inputs BACK, START and GUIDE.
    ///@{
    static constexpr int REMOTE_ONE = 8;
    static constexpr int REMOTE_TWO = 9;
    static constexpr int REMOTE_A = 10;
    static constexpr int REMOTE_B = 11;
    static constexpr int REMOTE_MINUS = 12;
    static constexpr int REMOTE_PLUS = 13;
    static constexpr int REMOTE_HOME = 19;
    ///@}
    /// The Nunchuk's own buttons: Z is input LEFT_TRIGGER (label "z"), C input LEFT_SHOULDER ("c").
    ///@{
    static constexpr int NUNCHUK_Z = 14;
    static constexpr int NUNCHUK_C = 15;
    ///@}
    /// The remote's direction pad with a Nunchuk attached, 1 while held: inputs DPAD_UP to DPAD_RIGHT.
    ///@{
    static constexpr int NUNCHUK_DPAD_UP = 4;
    static constexpr int NUNCHUK_DPAD_DOWN = 5;
    static constexpr int NUNCHUK_DPAD_LEFT = 6;
    static constexpr int NUNCHUK_DPAD_RIGHT = 7;
    ///@}
    /// The remote's buttons with a Nunchuk attached, on the same raw ids as without: MINUS, PLUS and
    /// HOME are inputs BACK, START and GUIDE; A, B, ONE and TWO inputs A, B, X and Y.
    ///@{
    static constexpr int NUNCHUK_MINUS = 12;
    static constexpr int NUNCHUK_PLUS = 13;
    static constexpr int NUNCHUK_HOME = 19;
    static constexpr int NUNCHUK_A = 10;
    static constexpr int NUNCHUK_B = 11;
    static constexpr int NUNCHUK_ONE = 8;
    static constexpr int NUNCHUK_TWO = 9;
    ///@}
    /// The buttons with a Classic Controller attached, labelled by what is printed on them: its Y is
    /// input X (label "y"), X input Y, B input A, A input B, L and R the triggers, ZL and ZR the
    /// shoulders, SELECT, START and HOME inputs BACK ("minus"), START ("plus") and GUIDE.
    ///@{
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
    ///@}
    /// -1: the adapter has no control for these, so inputs EXTRA_0 and EXTRA_1 are never pressed,
    /// though they keep the labels "1" and "2".
    ///@{
    static constexpr int CLASSIC_ONE = -1;
    static constexpr int CLASSIC_TWO = -1;
    ///@}
    /// The Classic Controller's direction pad, 1 while held: inputs DPAD_UP to DPAD_RIGHT.
    ///@{
    static constexpr int CLASSIC_DPAD_UP = 4;
    static constexpr int CLASSIC_DPAD_DOWN = 5;
    static constexpr int CLASSIC_DPAD_LEFT = 6;
    static constexpr int CLASSIC_DPAD_RIGHT = 7;
    ///@}
    /// The pointer with a Nunchuk attached: the axes of inputs POINTER_X and POINTER_Y, which the
    /// pointer list reads. With no attachment or the Classic Controller there is no pointer.
    ///@{
    static constexpr int NUNCHUK_POINTER_X = 2;
    static constexpr int NUNCHUK_POINTER_Y = 3;
    ///@}
    /// No control of the device: the cells that the controller presses itself while a stick is pushed
    /// past its digital threshold (0.5) that way, asked as LEFT_STICK_DIGITAL_UP and so on. The left
    /// ones belong to the Nunchuk's stick or the Classic Controller's left stick, the right ones to the
    /// Classic Controller's right stick.
    ///@{
    static constexpr int LEFT_STICK_UP = 26;
    static constexpr int LEFT_STICK_DOWN = 27;
    static constexpr int LEFT_STICK_LEFT = 28;
    static constexpr int LEFT_STICK_RIGHT = 29;
    static constexpr int RIGHT_STICK_UP = 30;
    static constexpr int RIGHT_STICK_DOWN = 31;
    static constexpr int RIGHT_STICK_LEFT = 32;
    static constexpr int RIGHT_STICK_RIGHT = 33;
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
    /// The Nunchuk's stick, or the Classic Controller's left one: axes 0 and 1, directions 26 to 29,
    /// the default threshold and mode; the mapping's leftStick with either attached.
    static inline const QvGamepadStick LEFT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        0, 1, LEFT_STICK_UP, LEFT_STICK_DOWN, LEFT_STICK_LEFT, LEFT_STICK_RIGHT);
    /// The Classic Controller's right stick: axes 2 and 3, directions 30 to 33; the mapping's
    /// rightStick with it attached (null otherwise).
    static inline const QvGamepadStick RIGHT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        2, 3, RIGHT_STICK_UP, RIGHT_STICK_DOWN, RIGHT_STICK_LEFT, RIGHT_STICK_RIGHT);
};

}  // namespace quorvane::input::gamepad::id
