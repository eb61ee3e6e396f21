#pragma once

#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

namespace quorvane::input::gamepad::id {

/// The raw ids of a single right Joy-Con held sideways; its one stick is the left stick: the position of each
/// control in the device's control list.
class SwitchJoyconRightID {
public:
    SwitchJoyconRightID() = delete;

    /// The trigger behind R, 0 released to 1 pulled: input RIGHT_TRIGGER, label "zr".
    static constexpr int ZR = 5;
    /// The four face buttons by their printed letters, each 1 while held, else 0, and labelled by them.
    /// Held sideways they stand for: A input A, X input B, B input X, Y input Y.
    ///@{
    static constexpr int A = 6;
    static constexpr int X = 7;
    static constexpr int B = 8;
    static constexpr int Y = 9;
    ///@}
    /// The shoulder button at the top end (held upright): input EXTRA_0, label "r".
    static constexpr int R = 10;
    /// The home button: input GUIDE, label "home".
    static constexpr int HOME = 11;
    /// The plus button: input START, label "plus".
    static constexpr int PLUS = 12;
    /// The stick pressed in, the one stick counting as the left: input LEFT_STICK_CLICK.
    static constexpr int LEFT_STICK_CLICK = 13;
    /// The two small buttons on the rail, the shoulders when held sideways: inputs LEFT_SHOULDER and
    /// RIGHT_SHOULDER, labels "sl" and "sr".
    ///@{
    static constexpr int SL = 15;
    static constexpr int SR = 16;
    ///@}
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
