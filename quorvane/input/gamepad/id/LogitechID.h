#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of Logitech pads; the guide button's id is negative, so it never has a cell: the position of
/// each control in the device's control list.
class LogitechID {
public:
    LogitechID() = delete;

    /// The buttons numbered 1 to 10 on the pad, each 1 while held, else 0, and labelled by their
    /// number: TWO is input A, THREE B, ONE X, FOUR Y, FIVE and SIX the shoulders, SEVEN and EIGHT the
    /// triggers (LEFT_TRIGGER, RIGHT_TRIGGER), NINE BACK and TEN START. The table names no stick axes:
    /// the sticks read the raw ids 0 to 3, the same numbers as ONE to FOUR.
    ///@{
    static constexpr int ONE = 0;
    static constexpr int TWO = 1;
    static constexpr int THREE = 2;
    static constexpr int FOUR = 3;
    static constexpr int FIVE = 4;
    static constexpr int SIX = 5;
    static constexpr int SEVEN = 6;
    static constexpr int EIGHT = 7;
    static constexpr int NINE = 8;
    static constexpr int TEN = 9;
    ///@}
    /// A stick pressed in: inputs LEFT_STICK_CLICK and RIGHT_STICK_CLICK.
    ///@{
    static constexpr int LEFT_STICK_CLICK = 10;
    static constexpr int RIGHT_STICK_CLICK = 11;
    ///@}
    /// The direction pad's four buttons, 1 while held: inputs DPAD_UP to DPAD_RIGHT.
    ///@{
    static constexpr int DPAD_UP = 16;
    static constexpr int DPAD_DOWN = 17;
    static constexpr int DPAD_LEFT = 18;
    static constexpr int DPAD_RIGHT = 19;
    ///@}
    /// The maker's button in the middle: input GUIDE, label "logitech". Negative, so the controller never
    /// finds a cell for it and GUIDE is never pressed on this pad.
    static constexpr int LOGITECH = -5;
    /// No control of the device: the cells that the controller presses itself while a stick is pushed
    /// past its digital threshold (0.5) that way, asked as LEFT_STICK_DIGITAL_UP and so on.
    ///@{
    static constexpr int LEFT_STICK_UP = 24;
    static constexpr int LEFT_STICK_DOWN = 25;
    static constexpr int LEFT_STICK_LEFT = 26;
    static constexpr int LEFT_STICK_RIGHT = 27;
    static constexpr int RIGHT_STICK_UP = 28;
    static constexpr int RIGHT_STICK_DOWN = 29;
    static constexpr int RIGHT_STICK_LEFT = 30;
    static constexpr int RIGHT_STICK_RIGHT = 31;
    ///@}

    /// The left stick as one piece: axes 0 and 1 (-1 to 1, y growing downwards), directions 24 to 27,
    /// the default threshold and mode. Every Logitech mapping's leftStick is this very object.
    static inline const QvGamepadStick LEFT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        0, 1, LEFT_STICK_UP, LEFT_STICK_DOWN, LEFT_STICK_LEFT, LEFT_STICK_RIGHT);
    /// The right stick as one piece: axes 2 and 3, directions 28 to 31; the mappings' rightStick.
    static inline const QvGamepadStick RIGHT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        2, 3, RIGHT_STICK_UP, RIGHT_STICK_DOWN, RIGHT_STICK_LEFT, RIGHT_STICK_RIGHT);
};

}  // namespace quorvane::input::gamepad::id
