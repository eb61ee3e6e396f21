#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of OUYA pads; HOME lies far beyond the other ids: the position of each control in the device's
/// control list.
class OUYAID {
public:
    OUYAID() = delete;

    /// The face buttons by their printed letters, each 1 while held, else 0, and labelled by them: O the
    /// bottom one (input A), U the left (X), Y the top (Y), A the right (B).
    ///@{
    static constexpr int O = 6;
    static constexpr int U = 8;
    static constexpr int Y = 9;
    static constexpr int A = 7;
    ///@}
    /// The shoulder buttons above the triggers: inputs LEFT_SHOULDER and RIGHT_SHOULDER.
    ///@{
    static constexpr int LB = 15;
    static constexpr int RB = 16;
    ///@}
    /// A stick pressed in: inputs LEFT_STICK_CLICK and RIGHT_STICK_CLICK.
    ///@{
    static constexpr int LEFT_STICK_CLICK = 13;
    static constexpr int RIGHT_STICK_CLICK = 14;
    ///@}
    /// The home button in the middle: input GUIDE, label "home". 16777234 (hexadecimal 1000012), far
    /// beyond the other ids: its cell is kept apart from the dense ones, and only a device reporting
    /// that many controls ever presses it. The pad has no back and no start button.
    static constexpr int HOME = 16777234;
    /// The triggers, 0 released to 1 fully pulled: inputs LEFT_TRIGGER and RIGHT_TRIGGER. The cell is
    /// pressed while the pull is past the dead zone.
    ///@{
    static constexpr int LEFT_TRIGGER = 4;
    static constexpr int RIGHT_TRIGGER = 5;
    ///@}
    /// The direction pad's four buttons, 1 while held: inputs DPAD_LEFT, DPAD_RIGHT, DPAD_DOWN and
    /// DPAD_UP.
    ///@{
    static constexpr int DPAD_LEFT = 19;
    static constexpr int DPAD_RIGHT = 20;
    static constexpr int DPAD_DOWN = 18;
    static constexpr int DPAD_UP = 17;
    ///@}
    /// No control of the device: the cells that the controller presses itself while a stick is pushed
    /// past its digital threshold (0.5) that way, asked as LEFT_STICK_DIGITAL_UP and so on.
    ///@{
    static constexpr int LEFT_STICK_UP = 23;
    static constexpr int LEFT_STICK_DOWN = 24;
    static constexpr int LEFT_STICK_LEFT = 25;
    static constexpr int LEFT_STICK_RIGHT = 26;
    static constexpr int RIGHT_STICK_UP = 27;
    static constexpr int RIGHT_STICK_DOWN = 28;
    static constexpr int RIGHT_STICK_LEFT = 29;
    static constexpr int RIGHT_STICK_RIGHT = 30;
    ///@}

    /// The left stick as one piece: axes 0 and 1 (-1 to 1, y growing downwards), directions 23 to 26,
    /// the default threshold and mode. Every OUYA mapping's leftStick is this very object.
    static inline const QvGamepadStick LEFT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        0, 1, LEFT_STICK_UP, LEFT_STICK_DOWN, LEFT_STICK_LEFT, LEFT_STICK_RIGHT);
    /// The right stick as one piece: axes 2 and 3, directions 27 to 30; the mappings' rightStick.
    static inline const QvGamepadStick RIGHT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        2, 3, RIGHT_STICK_UP, RIGHT_STICK_DOWN, RIGHT_STICK_LEFT, RIGHT_STICK_RIGHT);
};

}  // namespace quorvane::input::gamepad::id
