#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of the PS Vita's built-in controls: the position of each control in the device's control list.
class PSVitaID {
public:
    PSVitaID() = delete;

    /// The face buttons by their printed symbols, each 1 while held, else 0: X (cross) is the bottom one
    /// and stands for input A, CIRCLE the right one for B, SQUARE the left one for X, TRIANGLE the top
    /// one for Y.
    ///@{
    static constexpr int X = 6;
    static constexpr int CIRCLE = 7;
    static constexpr int SQUARE = 8;
    static constexpr int TRIANGLE = 9;
    ///@}
    /// The select and start buttons: inputs BACK (label "select") and START. The handheld has no guide
    /// button, no stick clicks and no triggers.
    ///@{
    static constexpr int SELECT = 10;
    static constexpr int START = 12;
    ///@}
    /// The shoulder buttons: inputs LEFT_SHOULDER and RIGHT_SHOULDER, labels "l1" and "r1".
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
    /// No control of the device: the cells that the controller presses itself while a stick is pushed
    /// past its digital threshold (0.5) that way, asked as LEFT_STICK_DIGITAL_UP and so on.
    ///@{
    static constexpr int LEFT_STICK_UP = 21;
    static constexpr int LEFT_STICK_DOWN = 22;
    static constexpr int LEFT_STICK_LEFT = 23;
    static constexpr int LEFT_STICK_RIGHT = 24;
    static constexpr int RIGHT_STICK_UP = 25;
    static constexpr int RIGHT_STICK_DOWN = 26;
    static constexpr int RIGHT_STICK_LEFT = 27;
    static constexpr int RIGHT_STICK_RIGHT = 28;
    ///@}

    /// The left stick as one piece: axes 0 and 1, directions 21 to 24, the default threshold and mode.
    /// The mapping reads its y axis (1) negated, the only model that flips its sticks.
    static inline const QvGamepadStick LEFT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        0, 1, LEFT_STICK_UP, LEFT_STICK_DOWN, LEFT_STICK_LEFT, LEFT_STICK_RIGHT);
    /// The right stick as one piece: axes 2 and 3, directions 25 to 28; its y axis (3) is read negated too.
    static inline const QvGamepadStick RIGHT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        2, 3, RIGHT_STICK_UP, RIGHT_STICK_DOWN, RIGHT_STICK_LEFT, RIGHT_STICK_RIGHT);
};

}  // namespace quorvane::input::gamepad::id
