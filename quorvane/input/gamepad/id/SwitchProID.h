#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of the Switch Pro controller and a joined pair of Joy-Cons: the position of each control in the
/// device's control list.
class SwitchProID {
public:
    SwitchProID() = delete;

    /// The triggers behind the shoulder buttons, 0 released to 1 pulled: inputs LEFT_TRIGGER and
    /// RIGHT_TRIGGER, labels "zl" and "zr".
    ///@{
    static constexpr int ZL = 4;
    static constexpr int ZR = 5;
    ///@}
    /// The face buttons by their printed letters, each 1 while held, else 0, and labelled by them. The
    /// letters sit apart from the inputs of the same name: B is the bottom one (input A), A the right
    /// (B), Y the left (X), X the top (Y).
    ///@{
    static constexpr int B = 6;
    static constexpr int A = 7;
    static constexpr int Y = 8;
    static constexpr int X = 9;
    ///@}
    /// The minus, home and plus buttons: inputs BACK, GUIDE and START.
    ///@{
    static constexpr int MINUS = 10;
    static constexpr int HOME = 11;
    static constexpr int PLUS = 12;
    ///@}
    /// A stick pressed in: inputs LEFT_STICK_CLICK and RIGHT_STICK_CLICK.
    ///@{
    static constexpr int LEFT_STICK_CLICK = 13;
    static constexpr int RIGHT_STICK_CLICK = 14;
    ///@}
    /// The shoulder buttons: inputs LEFT_SHOULDER and RIGHT_SHOULDER, labels "l" and "r".
    ///@{
    static constexpr int L = 15;
    static constexpr int R = 16;
    ///@}
    /// The direction pad's four buttons, 1 while held: inputs DPAD_UP to DPAD_RIGHT.
    ///@{
    static constexpr int DPAD_UP = 17;
    static constexpr int DPAD_DOWN = 18;
    static constexpr int DPAD_LEFT = 19;
    static constexpr int DPAD_RIGHT = 20;
    ///@}
    /// The capture button, the device's extra button: input EXTRA_0, label "capture".
    static constexpr int CAPTURE = 21;
    /// No control of the device: the cells that the controller presses itself while a stick is pushed
    /// past its digital threshold (0.5) that way, asked as LEFT_STICK_DIGITAL_UP and so on.
    ///@{
    static constexpr int LEFT_STICK_UP = 22;
    static constexpr int LEFT_STICK_DOWN = 23;
    static constexpr int LEFT_STICK_LEFT = 24;
    static constexpr int LEFT_STICK_RIGHT = 25;
    static constexpr int RIGHT_STICK_UP = 26;
    static constexpr int RIGHT_STICK_DOWN = 27;
    static constexpr int RIGHT_STICK_LEFT = 28;
    static constexpr int RIGHT_STICK_RIGHT = 29;
    ///@}

    /// The left stick as one piece: axes 0 and 1 (-1 to 1, y growing downwards), directions 22 to 25,
    /// the default threshold and mode. Every Switch Pro mapping's leftStick is this very object.
    static inline const QvGamepadStick LEFT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        0, 1, LEFT_STICK_UP, LEFT_STICK_DOWN, LEFT_STICK_LEFT, LEFT_STICK_RIGHT);
    /// The right stick as one piece: axes 2 and 3, directions 26 to 29; the mappings' rightStick.
    static inline const QvGamepadStick RIGHT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        2, 3, RIGHT_STICK_UP, RIGHT_STICK_DOWN, RIGHT_STICK_LEFT, RIGHT_STICK_RIGHT);
};

}  // namespace quorvane::input::gamepad::id
