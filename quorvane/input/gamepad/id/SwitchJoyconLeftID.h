#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of a single left Joy-Con held sideways; its one stick is the left stick: the position of each
/// control in the device's control list.
class SwitchJoyconLeftID {
public:
    SwitchJoyconLeftID() = delete;

    /// The trigger behind L, 0 released to 1 pulled: input LEFT_TRIGGER, label "zl".
    static constexpr int ZL = 4;
    /// The four arrow buttons, named by their arrows (as printed, held upright), each 1 while held, else
    /// 0, and labelled by them. Held sideways they are the face buttons: DOWN is input A, RIGHT B, LEFT
    /// X, UP Y.
    ///@{
    static constexpr int DOWN = 6;
    static constexpr int RIGHT = 7;
    static constexpr int LEFT = 8;
    static constexpr int UP = 9;
    ///@}
    /// The shoulder button at the top end (held upright): input EXTRA_0, label "l".
    static constexpr int L = 10;
    /// The minus button: input START, label "minus".
    static constexpr int MINUS = 12;
    /// The stick pressed in: input LEFT_STICK_CLICK.
    static constexpr int LEFT_STICK_CLICK = 13;
    /// The two small buttons on the rail, the shoulders when held sideways: inputs LEFT_SHOULDER and
    /// RIGHT_SHOULDER, labels "sl" and "sr".
    ///@{
    static constexpr int SL = 15;
    static constexpr int SR = 16;
    ///@}
    /// The capture button. No input maps to it: getID answers NONE and it has no label.
    static constexpr int CAPTURE = 21;
    /// No control of the device: the cells that the controller presses itself while the stick is pushed
    /// past its digital threshold (0.5) that way, asked as LEFT_STICK_DIGITAL_UP and so on.
    ///@{
    static constexpr int LEFT_STICK_UP = 22;
    static constexpr int LEFT_STICK_DOWN = 23;
    static constexpr int LEFT_STICK_LEFT = 24;
    static constexpr int LEFT_STICK_RIGHT = 25;
    ///@}

    /// The one stick, as the left stick: axes 0 and 1 (-1 to 1, y growing downwards), directions 22 to
    /// 25, the default threshold and mode. The mapping's leftStick; its rightStick is null.
    static inline const QvGamepadStick LEFT_ANALOG_STICK = QvTypedGamepadAnalogStick::make(
        0, 1, LEFT_STICK_UP, LEFT_STICK_DOWN, LEFT_STICK_LEFT, LEFT_STICK_RIGHT);
};

}  // namespace quorvane::input::gamepad::id
