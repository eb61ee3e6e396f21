#pragma once

#include <optional>
#include <string>
#include <unordered_map>

/// Every named input but ANY, in the order of its id: the name tables and the button list's
/// questions are made from it.
#define QV_GAMEPAD_INPUT_NAMES(ENTRY) \
    ENTRY(A)                          \
    ENTRY(B)                          \
    ENTRY(X)                          \
    ENTRY(Y)                          \
    ENTRY(LEFT_SHOULDER)              \
    ENTRY(RIGHT_SHOULDER)             \
    ENTRY(BACK)                       \
    ENTRY(START)                      \
    ENTRY(LEFT_STICK_CLICK)           \
    ENTRY(RIGHT_STICK_CLICK)          \
    ENTRY(GUIDE)                      \
    ENTRY(DPAD_UP)                    \
    ENTRY(DPAD_DOWN)                  \
    ENTRY(DPAD_LEFT)                  \
    ENTRY(DPAD_RIGHT)                 \
    ENTRY(LEFT_TRIGGER_BUTTON)        \
    ENTRY(RIGHT_TRIGGER_BUTTON)       \
    ENTRY(LEFT_TRIGGER)               \
    ENTRY(RIGHT_TRIGGER)              \
    ENTRY(LEFT_ANALOG_STICK)          \
    ENTRY(RIGHT_ANALOG_STICK)         \
    ENTRY(DPAD)                       \
    ENTRY(TILT_PITCH)                 \
    ENTRY(TILT_ROLL)                  \
    ENTRY(POINTER_X)                  \
    ENTRY(POINTER_Y)                  \
    ENTRY(EXTRA_0)                    \
    ENTRY(EXTRA_1)                    \
    ENTRY(EXTRA_2)                    \
    ENTRY(EXTRA_3)                    \
    ENTRY(LEFT_STICK_DIGITAL_UP)      \
    ENTRY(LEFT_STICK_DIGITAL_RIGHT)   \
    ENTRY(LEFT_STICK_DIGITAL_DOWN)    \
    ENTRY(LEFT_STICK_DIGITAL_LEFT)    \
    ENTRY(RIGHT_STICK_DIGITAL_UP)     \
    ENTRY(RIGHT_STICK_DIGITAL_RIGHT)  \
    ENTRY(RIGHT_STICK_DIGITAL_DOWN)   \
    ENTRY(RIGHT_STICK_DIGITAL_LEFT)   \
    ENTRY(ACCEPT)                     \
    ENTRY(CANCEL)

namespace quorvane::input::gamepad {

/// The model-independent controller input ids: plain integers with names. Each model's mapping
/// translates them to its raw ids and back. 22 to 25 have no name and no model handles them; NONE is
/// in neither name table.
class QvGamepadInputID {
public:
    QvGamepadInputID() = delete;

    /// Any input: a status question with it asks whether some button of the controller has the status.
    static constexpr int ANY = -2;
    /// No input: a status question asks whether no button has the status. getID answers it for a raw id
    /// that names no input; fromString for a name it does not know. In neither name table.
    static constexpr int NONE = -1;
    /// The four face buttons by position, whatever the pad prints on them: A the bottom one, B the right,
    /// X the left, Y the top. ACCEPT and CANCEL resolve to A and B.
    ///@{
    static constexpr int A = 0;
    static constexpr int B = 1;
    static constexpr int X = 2;
    static constexpr int Y = 3;
    ///@}
    /// The shoulder buttons (bumpers) above the triggers.
    ///@{
    static constexpr int LEFT_SHOULDER = 4;
    static constexpr int RIGHT_SHOULDER = 5;
    ///@}
    /// The two small middle buttons: back (select, share, minus on other pads) and start (options, plus).
    ///@{
    static constexpr int BACK = 6;
    static constexpr int START = 7;
    ///@}
    /// A stick pressed in.
    ///@{
    static constexpr int LEFT_STICK_CLICK = 8;
    static constexpr int RIGHT_STICK_CLICK = 9;
    ///@}
    /// The model's home or system button; never pressed where the model has no usable raw id for it
    /// (XInput, PS Vita, Logitech).
    static constexpr int GUIDE = 10;
    /// The direction pad's four buttons.
    ///@{
    static constexpr int DPAD_UP = 11;
    static constexpr int DPAD_DOWN = 12;
    static constexpr int DPAD_LEFT = 13;
    static constexpr int DPAD_RIGHT = 14;
    ///@}
    /// A trigger as a separate button. No model gives them a raw id, so they are never pressed.
    ///@{
    static constexpr int LEFT_TRIGGER_BUTTON = 15;
    static constexpr int RIGHT_TRIGGER_BUTTON = 16;
    ///@}
    /// The triggers: an axis from 0 (released) to 1 on most models, read with getAxis; as a button it is
    /// pressed while the pull is past the dead zone.
    ///@{
    static constexpr int LEFT_TRIGGER = 17;
    static constexpr int RIGHT_TRIGGER = 18;
    ///@}
    /// A stick as a whole, for getAnalogStick and the stick readings. No raw id: never pressed as a
    /// button (its directions are LEFT_STICK_DIGITAL_UP and the like).
    ///@{
    static constexpr int LEFT_ANALOG_STICK = 19;
    static constexpr int RIGHT_ANALOG_STICK = 20;
    ///@}
    /// The direction pad as a whole. No model gives it a raw id.
    static constexpr int DPAD = 21;
    /// The motion axes that the motion list reads; only the Wii remote gives them raw ids.
    ///@{
    static constexpr int TILT_PITCH = 26;
    static constexpr int TILT_ROLL = 27;
    ///@}
    /// The pointer axes that the pointer list reads; only the Mayflash adapter's remote with a Nunchuk
    /// gives them raw ids.
    ///@{
    static constexpr int POINTER_X = 28;
    static constexpr int POINTER_Y = 29;
    ///@}
    /// Buttons beyond the standard set: EXTRA_0 is capture on the Switch Pro controller, L or R on a single
    /// Joy-Con and 1 on the Wii Classic Controller, EXTRA_1 its 2. No model gives EXTRA_2 or EXTRA_3 a raw
    /// id.
    ///@{
    static constexpr int EXTRA_0 = 30;
    static constexpr int EXTRA_1 = 31;
    static constexpr int EXTRA_2 = 32;
    static constexpr int EXTRA_3 = 33;
    ///@}
    /// A stick pushed past its digital threshold one way: cells that the controller presses itself from
    /// the stick's axes. Note the order: right comes before down.
    ///@{
    static constexpr int LEFT_STICK_DIGITAL_UP = 34;
    static constexpr int LEFT_STICK_DIGITAL_RIGHT = 35;
    static constexpr int LEFT_STICK_DIGITAL_DOWN = 36;
    static constexpr int LEFT_STICK_DIGITAL_LEFT = 37;
    static constexpr int RIGHT_STICK_DIGITAL_UP = 38;
    static constexpr int RIGHT_STICK_DIGITAL_RIGHT = 39;
    static constexpr int RIGHT_STICK_DIGITAL_DOWN = 40;
    static constexpr int RIGHT_STICK_DIGITAL_LEFT = 41;
    ///@}
    /// The button that confirms, A or B by the manager's accept mode (or the mapping's bottomIsAccept);
    /// CANCEL is the other one. Resolved by every mapping's getRawID and getInputLabel.
    ///@{
    static constexpr int ACCEPT = 42;
    static constexpr int CANCEL = 43;
    ///@}

    /// Name to id for every named id, ANY included, NONE not; built once at start-up.
    static const std::unordered_map<std::string, int> fromStringMap;
    /// Id to name, the same pairs the other way round.
    static const std::unordered_map<int, std::string> toStringMap;

    /// The id of the name in any letter case; NONE for a name without an id.
    static int fromString(const std::string& name);
    /// No text for an id without a name.
    static std::optional<std::string> toString(int id);
};

}  // namespace quorvane::input::gamepad
