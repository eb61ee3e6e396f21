#pragma once

#include <cstdint>

namespace platform::ui {

/// Key codes as the window delivers them: the values of SDL's key codes (a printable key is its
/// lower-case character, other keys carry bit 30). Only the keys the layers above name are listed;
/// the ends of a run (A to Z, F1 to F12, ...) stand for the keys between them.
using KeyCode = std::int32_t;

namespace keys {
constexpr KeyCode BACKSPACE = 8;
constexpr KeyCode TAB = 9;
constexpr KeyCode RETURN = 13;
constexpr KeyCode ESCAPE = 27;
constexpr KeyCode SPACE = 32;
constexpr KeyCode QUOTE = 39;
constexpr KeyCode COMMA = 44;
constexpr KeyCode MINUS = 45;
constexpr KeyCode PERIOD = 46;
constexpr KeyCode SLASH = 47;
constexpr KeyCode NUMBER_0 = 48;
constexpr KeyCode NUMBER_9 = 57;
constexpr KeyCode SEMICOLON = 59;
constexpr KeyCode EQUALS = 61;
constexpr KeyCode LEFT_BRACKET = 91;
constexpr KeyCode BACKSLASH = 92;
constexpr KeyCode RIGHT_BRACKET = 93;
constexpr KeyCode BACKQUOTE = 96;
constexpr KeyCode A = 97;
constexpr KeyCode C = 99;
constexpr KeyCode V = 118;
constexpr KeyCode X = 120;
constexpr KeyCode Z = 122;
constexpr KeyCode DELETE = 127;
constexpr KeyCode CAPS_LOCK = 0x40000039;
constexpr KeyCode F1 = 0x4000003A;
constexpr KeyCode F12 = 0x40000045;
constexpr KeyCode PRINT_SCREEN = 0x40000046;
constexpr KeyCode SCROLL_LOCK = 0x40000047;
constexpr KeyCode PAUSE = 0x40000048;
constexpr KeyCode INSERT = 0x40000049;
constexpr KeyCode HOME = 0x4000004A;
constexpr KeyCode PAGE_UP = 0x4000004B;
constexpr KeyCode END = 0x4000004D;
constexpr KeyCode PAGE_DOWN = 0x4000004E;
constexpr KeyCode RIGHT = 0x4000004F;
constexpr KeyCode LEFT = 0x40000050;
constexpr KeyCode DOWN = 0x40000051;
constexpr KeyCode UP = 0x40000052;
constexpr KeyCode NUM_LOCK = 0x40000053;
constexpr KeyCode NUMPAD_DIVIDE = 0x40000054;
constexpr KeyCode NUMPAD_MULTIPLY = 0x40000055;
constexpr KeyCode NUMPAD_MINUS = 0x40000056;
constexpr KeyCode NUMPAD_PLUS = 0x40000057;
constexpr KeyCode NUMPAD_ENTER = 0x40000058;
constexpr KeyCode NUMPAD_1 = 0x40000059;
constexpr KeyCode NUMPAD_9 = 0x40000061;
constexpr KeyCode NUMPAD_0 = 0x40000062;
constexpr KeyCode NUMPAD_PERIOD = 0x40000063;
constexpr KeyCode APPLICATION = 0x40000065;
constexpr KeyCode F13 = 0x40000068;
constexpr KeyCode LEFT_CTRL = 0x400000E0;
constexpr KeyCode LEFT_SHIFT = 0x400000E1;
constexpr KeyCode LEFT_ALT = 0x400000E2;
constexpr KeyCode LEFT_META = 0x400000E3;
constexpr KeyCode RIGHT_CTRL = 0x400000E4;
constexpr KeyCode RIGHT_SHIFT = 0x400000E5;
constexpr KeyCode RIGHT_ALT = 0x400000E6;
constexpr KeyCode RIGHT_META = 0x400000E7;
}  // namespace keys

/// The modifier keys held with a key press, as SDL's modifier bits.
struct KeyModifier {
    /// Bits of flags, one per key or lock.
    ///@{
    static constexpr int LEFT_SHIFT = 0x0001;
    static constexpr int RIGHT_SHIFT = 0x0002;
    static constexpr int LEFT_CTRL = 0x0040;
    static constexpr int RIGHT_CTRL = 0x0080;
    static constexpr int LEFT_ALT = 0x0100;
    static constexpr int RIGHT_ALT = 0x0200;
    static constexpr int LEFT_META = 0x0400;
    static constexpr int RIGHT_META = 0x0800;
    static constexpr int NUM_LOCK = 0x1000;
    static constexpr int CAPS_LOCK = 0x2000;
    ///@}

    /// The bits held, any mix of the values above.
    int flags = 0;

    constexpr KeyModifier() = default;
    /// The modifiers of those bits.
    constexpr explicit KeyModifier(int f) : flags(f) {}

    /// Either key of the pair held (left or right).
    ///@{
    constexpr bool shiftKey() const { return (flags & (LEFT_SHIFT | RIGHT_SHIFT)) != 0; }
    constexpr bool ctrlKey() const { return (flags & (LEFT_CTRL | RIGHT_CTRL)) != 0; }
    constexpr bool altKey() const { return (flags & (LEFT_ALT | RIGHT_ALT)) != 0; }
    constexpr bool metaKey() const { return (flags & (LEFT_META | RIGHT_META)) != 0; }
    ///@}
    /// Whether caps lock is on (a lock state, not a key held).
    constexpr bool capsLock() const { return (flags & CAPS_LOCK) != 0; }
    /// Whether num lock is on.
    constexpr bool numLock() const { return (flags & NUM_LOCK) != 0; }
};

}  // namespace platform::ui
