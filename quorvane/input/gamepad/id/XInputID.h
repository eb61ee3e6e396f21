#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of XInput pads and every pad of unknown model: the position of each control in the device's
/// control list.
class XInputID {
public:
    XInputID() = delete;

    /// The face buttons by their printed letters, each 1 while held, else 0: A the bottom one, B the
    /// right, X the left, Y the top; inputs A, B, X and Y.
    ///@{
    static constexpr int A = 6;
    static constexpr int B = 7;
    static constexpr int X = 8;
    static constexpr int Y = 9;
    ///@}
    /// The back (view) button left of the middle: input BACK.
    static constexpr int BACK = 10;
    /// -1: the guide button is not read, so input GUIDE is never pressed and has no label. The device's
    /// control 11, where the button sits, has no name here.
    static constexpr int GUIDE = -1;
    /// The start (menu) button right of the middle: input START.
    static constexpr int START = 12;
    /// A stick pressed in: inputs LEFT_STICK_CLICK and RIGHT_STICK_CLICK.
    ///@{
    static constexpr int LEFT_STICK_CLICK = 13;
    static constexpr int RIGHT_STICK_CLICK = 14;
    ///@}
    /// The bumpers above the triggers: inputs LEFT_SHOULDER and RIGHT_SHOULDER.
    ///@{
    static constexpr int LB = 15;
    static constexpr int RB = 16;
    ///@}
    /// The direction pad's four buttons, 1 while held: inputs DPAD_UP to DPAD_RIGHT.
    ///@{
    static constexpr int DPAD_UP = 17;
    static constexpr int DPAD_DOWN = 18;
    static constexpr int DPAD_LEFT = 19;
    static constexpr int DPAD_RIGHT = 20;
    ///@}
    /// The sticks' axes, -1 to 1: x grows to the right, y downwards (pushed up reads -1). An axis cell
    /// is pressed while its value is past the dead zone; no input id names an axis singly.
    ///@{
    static constexpr int LEFT_X = 0;
    static constexpr int LEFT_Y = 1;
    static constexpr int RIGHT_X = 2;
    static constexpr int RIGHT_Y = 3;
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
    /// The triggers, 0 released to 1 fully pulled: inputs LEFT_TRIGGER and RIGHT_TRIGGER. The cell is
    /// pressed while the pull is past the dead zone.
    ///@{
    static constexpr int LEFT_TRIGGER = 4;
    static constexpr int RIGHT_TRIGGER = 5;
    ///@}

    /// The left stick as one piece: axes 0 and 1, directions 21 to 24, the default threshold and mode.
    /// Every XInput mapping's leftStick is this very object.
    static inline const QvGamepadStick LEFT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        0, 1, LEFT_STICK_UP, LEFT_STICK_DOWN, LEFT_STICK_LEFT, LEFT_STICK_RIGHT);
    /// The right stick as one piece: axes 2 and 3, directions 25 to 28; the mappings' rightStick.
    static inline const QvGamepadStick RIGHT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        2, 3, RIGHT_STICK_UP, RIGHT_STICK_DOWN, RIGHT_STICK_LEFT, RIGHT_STICK_RIGHT);
};

}  // namespace quorvane::input::gamepad::id
