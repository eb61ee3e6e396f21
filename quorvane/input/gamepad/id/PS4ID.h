#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of PS4 and PS5 pads: the position of each control in the device's control list.
class PS4ID {
public:
    PS4ID() = delete;

    /// The face buttons by their printed symbols, each 1 while held, else 0: X (cross) is the bottom one
    /// and stands for input A, CIRCLE the right one for B, SQUARE the left one for X, TRIANGLE the top
    /// one for Y.
    ///@{
    static constexpr int X = 6;
    static constexpr int CIRCLE = 7;
    static constexpr int SQUARE = 8;
    static constexpr int TRIANGLE = 9;
    ///@}
    /// The PS button between the sticks: input GUIDE, label "ps".
    static constexpr int PS = 11;
    /// The options button right of the touchpad: input START.
    static constexpr int OPTIONS = 12;
    /// A stick pressed in (L3, R3): inputs LEFT_STICK_CLICK and RIGHT_STICK_CLICK.
    ///@{
    static constexpr int LEFT_STICK_CLICK = 13;
    static constexpr int RIGHT_STICK_CLICK = 14;
    ///@}
    /// The shoulder buttons above the triggers: inputs LEFT_SHOULDER and RIGHT_SHOULDER.
    ///@{
    static constexpr int L1 = 15;
    static constexpr int R1 = 16;
    ///@}
    /// The share button left of the touchpad: input BACK.
    static constexpr int SHARE = 10;
    /// The sticks' axes, -1 to 1: x grows to the right, y downwards (pushed up reads -1). An axis cell
    /// is pressed while its value is past the dead zone; no input id names an axis singly.
    ///@{
    static constexpr int LEFT_X = 0;
    static constexpr int LEFT_Y = 1;
    static constexpr int RIGHT_X = 2;
    static constexpr int RIGHT_Y = 3;
    ///@}
    /// No control of the device: the cells that the controller presses itself while a stick is pushed
    /// past its digital threshold (0.5) that way, asked as LEFT_STICK_DIGITAL_UP and so on. 21, the
    /// device's extra button, has no name and no input.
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
    /// The touchpad pressed down. No input maps to it (getID answers NONE) and the device reports no
    /// control this far up, so its cell is never pressed.
    static constexpr int TOUCHPAD_CLICK = 30;
    /// The triggers, 0 released to 1 fully pulled: inputs LEFT_TRIGGER and RIGHT_TRIGGER. The cell is
    /// pressed while the pull is past the dead zone.
    ///@{
    static constexpr int L2 = 4;
    static constexpr int R2 = 5;
    ///@}
    /// The direction pad's four buttons, 1 while held: inputs DPAD_UP to DPAD_RIGHT.
    ///@{
    static constexpr int DPAD_UP = 17;
    static constexpr int DPAD_DOWN = 18;
    static constexpr int DPAD_LEFT = 19;
    static constexpr int DPAD_RIGHT = 20;
    ///@}

    /// The left stick as one piece: axes 0 and 1, directions 22 to 25, the default threshold and mode.
    /// Every PS4 mapping's leftStick is this very object.
    static inline const QvGamepadStick LEFT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        0, 1, LEFT_STICK_UP, LEFT_STICK_DOWN, LEFT_STICK_LEFT, LEFT_STICK_RIGHT);
    /// The right stick as one piece: axes 2 and 3, directions 26 to 29; the mappings' rightStick.
    static inline const QvGamepadStick RIGHT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        2, 3, RIGHT_STICK_UP, RIGHT_STICK_DOWN, RIGHT_STICK_LEFT, RIGHT_STICK_RIGHT);
};

}  // namespace quorvane::input::gamepad::id
