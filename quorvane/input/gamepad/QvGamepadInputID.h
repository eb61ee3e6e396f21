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

    static constexpr int ANY = -2;
    static constexpr int NONE = -1;
    static constexpr int A = 0;
    static constexpr int B = 1;
    static constexpr int X = 2;
    static constexpr int Y = 3;
    static constexpr int LEFT_SHOULDER = 4;
    static constexpr int RIGHT_SHOULDER = 5;
    static constexpr int BACK = 6;
    static constexpr int START = 7;
    static constexpr int LEFT_STICK_CLICK = 8;
    static constexpr int RIGHT_STICK_CLICK = 9;
    static constexpr int GUIDE = 10;
    static constexpr int DPAD_UP = 11;
    static constexpr int DPAD_DOWN = 12;
    static constexpr int DPAD_LEFT = 13;
    static constexpr int DPAD_RIGHT = 14;
    static constexpr int LEFT_TRIGGER_BUTTON = 15;
    static constexpr int RIGHT_TRIGGER_BUTTON = 16;
    static constexpr int LEFT_TRIGGER = 17;
    static constexpr int RIGHT_TRIGGER = 18;
    static constexpr int LEFT_ANALOG_STICK = 19;
    static constexpr int RIGHT_ANALOG_STICK = 20;
    static constexpr int DPAD = 21;
    static constexpr int TILT_PITCH = 26;
    static constexpr int TILT_ROLL = 27;
    static constexpr int POINTER_X = 28;
    static constexpr int POINTER_Y = 29;
    static constexpr int EXTRA_0 = 30;
    static constexpr int EXTRA_1 = 31;
    static constexpr int EXTRA_2 = 32;
    static constexpr int EXTRA_3 = 33;
    static constexpr int LEFT_STICK_DIGITAL_UP = 34;
    static constexpr int LEFT_STICK_DIGITAL_RIGHT = 35;
    static constexpr int LEFT_STICK_DIGITAL_DOWN = 36;
    static constexpr int LEFT_STICK_DIGITAL_LEFT = 37;
    static constexpr int RIGHT_STICK_DIGITAL_UP = 38;
    static constexpr int RIGHT_STICK_DIGITAL_RIGHT = 39;
    static constexpr int RIGHT_STICK_DIGITAL_DOWN = 40;
    static constexpr int RIGHT_STICK_DIGITAL_LEFT = 41;
    static constexpr int ACCEPT = 42;
    static constexpr int CANCEL = 43;

    static const std::unordered_map<std::string, int> fromStringMap;
    static const std::unordered_map<int, std::string> toStringMap;

    /// The id of the name in any letter case; NONE for a name without an id.
    static int fromString(const std::string& name);
    /// No text for an id without a name.
    static std::optional<std::string> toString(int id);
};

}  // namespace quorvane::input::gamepad
