#pragma once

#include <cstdint>

namespace platform::ui {

// Key codes as the window delivers them: the values of SDL's key codes (a printable key is its
// lower-case character, other keys carry bit 30). Only the keys the layer's users name are listed.
using KeyCode = std::int32_t;

namespace keys {
constexpr KeyCode BACKSPACE = 8;
constexpr KeyCode TAB = 9;
constexpr KeyCode RETURN = 13;
constexpr KeyCode ESCAPE = 27;
constexpr KeyCode SPACE = 32;
constexpr KeyCode A = 97;
constexpr KeyCode C = 99;
constexpr KeyCode V = 118;
constexpr KeyCode X = 120;
constexpr KeyCode DELETE = 127;
constexpr KeyCode HOME = 0x4000004A;
constexpr KeyCode END = 0x4000004D;
constexpr KeyCode RIGHT = 0x4000004F;
constexpr KeyCode LEFT = 0x40000050;
constexpr KeyCode DOWN = 0x40000051;
constexpr KeyCode UP = 0x40000052;
constexpr KeyCode NUMPAD_ENTER = 0x40000058;
}  // namespace keys

// The modifier keys held with a key press, as SDL's modifier bits.
struct KeyModifier {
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

    int flags = 0;

    constexpr KeyModifier() = default;
    constexpr explicit KeyModifier(int f) : flags(f) {}

    constexpr bool shiftKey() const { return (flags & (LEFT_SHIFT | RIGHT_SHIFT)) != 0; }
    constexpr bool ctrlKey() const { return (flags & (LEFT_CTRL | RIGHT_CTRL)) != 0; }
    constexpr bool altKey() const { return (flags & (LEFT_ALT | RIGHT_ALT)) != 0; }
    constexpr bool metaKey() const { return (flags & (LEFT_META | RIGHT_META)) != 0; }
    constexpr bool capsLock() const { return (flags & CAPS_LOCK) != 0; }
    constexpr bool numLock() const { return (flags & NUM_LOCK) != 0; }
};

}  // namespace platform::ui
