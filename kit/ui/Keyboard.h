#pragma once

#include <cstdint>
#include <optional>

namespace kit::ui {

/// The kit's key codes and the table that maps the platform's keys (platform::ui::KeyCode) to them.
/// Platform codes never pass through as numbers: a key the table does not list has no kit code.
class Keyboard {
public:
    /// Kit key codes, as keyboard events carry them. The first of a run stands for the run: A + n is
    /// the letter n after A (to Z, 90), NUMBER_0 + n and NUMPAD_0 + n the digit n, F1 + n the function key
    /// F(n+1) to F12 (123); F13 stands alone.
    ///@{
    static constexpr int BACKSPACE = 8;
    static constexpr int TAB = 9;
    static constexpr int ENTER = 13;
    static constexpr int COMMAND = 15;  ///< the GUI (system) key
    static constexpr int SHIFT = 16;
    static constexpr int CONTROL = 17;
    static constexpr int ALTERNATE = 18;
    static constexpr int PAUSE = 19;
    static constexpr int CAPS_LOCK = 20;
    static constexpr int ESCAPE = 27;
    static constexpr int SPACE = 32;
    static constexpr int PAGE_UP = 33;
    static constexpr int PAGE_DOWN = 34;
    static constexpr int END = 35;
    static constexpr int HOME = 36;
    static constexpr int LEFT = 37;
    static constexpr int UP = 38;
    static constexpr int RIGHT = 39;
    static constexpr int DOWN = 40;
    static constexpr int INSERT = 45;
    static constexpr int DELETE = 46;
    static constexpr int NUMBER_0 = 48;
    static constexpr int A = 65;
    static constexpr int NUMPAD_0 = 96;
    static constexpr int NUMPAD_MULTIPLY = 106;
    static constexpr int NUMPAD_ADD = 107;
    static constexpr int NUMPAD_SUBTRACT = 109;
    static constexpr int NUMPAD_DECIMAL = 110;
    static constexpr int NUMPAD_DIVIDE = 111;
    static constexpr int F1 = 112;
    static constexpr int F13 = 124;
    static constexpr int NUM_LOCK = 144;
    static constexpr int SCROLL_LOCK = 145;
    static constexpr int SEMICOLON = 186;
    static constexpr int EQUAL = 187;
    static constexpr int COMMA = 188;
    static constexpr int MINUS = 189;
    static constexpr int PERIOD = 190;
    static constexpr int SLASH = 191;
    static constexpr int BACKQUOTE = 192;
    static constexpr int LEFTBRACKET = 219;
    static constexpr int BACKSLASH = 220;
    static constexpr int RIGHTBRACKET = 221;
    static constexpr int QUOTE = 222;
    static constexpr int PRINT_SCREEN = 301;
    static constexpr int APPLICATION = 302;
    ///@}

    /// Key locations, as __keyLocation answers them: the left or right one of a modifier pair, the
    /// keypad, or anywhere else.
    ///@{
    static constexpr int STANDARD = 0;
    static constexpr int LOCATION_LEFT = 1;
    static constexpr int LOCATION_RIGHT = 2;
    static constexpr int NUM_PAD = 3;
    ///@}

    /// The kit code of a platform key code; none for a key outside the table.
    static std::optional<int> __keyCode(std::int32_t key);
    /// Where the key sits: left or right for the modifier keys, the keypad, or standard.
    static int __keyLocation(std::int32_t key);
    /// The character a press of the key carries: letters (upper case with Shift or Caps Lock, not
    /// both), digits, keypad digits and operators, punctuation, and Space, Enter, Tab, Backspace,
    /// Escape and Delete; 0 for other keys. Ctrl and Alt change nothing.
    static int __charCode(std::int32_t key, bool shift, bool capsLock);
};

}  // namespace kit::ui
