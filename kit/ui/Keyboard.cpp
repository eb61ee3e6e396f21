/*
 * Translates a platform key into the three things told about a key press: its kit code, its place
 * on the keyboard and its character. The three lookups are stateless and take the same platform
 * key, not a kit code. The kit code merges keys that mean the same, such as both Shift keys, and
 * the location tells them apart again. The character lookup also consults the kit code table, so a
 * printable key missing there has no character either.
 */
#include "kit/ui/Keyboard.h"

#include "platform/ui/KeyCode.h"

namespace kit::ui {

namespace keys = platform::ui::keys;

std::optional<int> Keyboard::__keyCode(std::int32_t key) {
    // Runs that are contiguous on both sides are mapped by offset from their first key; the
    // unqualified names are the kit's codes, the keys:: ones the platform's. The third letter
    // gives 65 + 2 = 67.
    if (key >= keys::A && key <= keys::Z) return A + (key - keys::A);
    if (key >= keys::NUMBER_0 && key <= keys::NUMBER_9) return NUMBER_0 + (key - keys::NUMBER_0);
    if (key >= keys::F1 && key <= keys::F12) return F1 + (key - keys::F1);
    // The platform's keypad run starts at 1 and has 0 after 9, while the kit's starts at 0. Hence
    // the extra 1 here, so keypad 5 gives 96 + 1 + 4 = 101, and a case of its own for 0 below.
    if (key >= keys::NUMPAD_1 && key <= keys::NUMPAD_9) return NUMPAD_0 + 1 + (key - keys::NUMPAD_1);
    switch (key) {
        case keys::F13:
            return F13;
        case keys::NUMPAD_0:
            return NUMPAD_0;
        case keys::NUMPAD_MULTIPLY:
            return NUMPAD_MULTIPLY;
        case keys::NUMPAD_PLUS:
            return NUMPAD_ADD;
        case keys::NUMPAD_MINUS:
            return NUMPAD_SUBTRACT;
        case keys::NUMPAD_PERIOD:
            return NUMPAD_DECIMAL;
        case keys::NUMPAD_DIVIDE:
            return NUMPAD_DIVIDE;
        // Both Enter keys share one code; only __keyLocation tells the keypad one from the other.
        case keys::NUMPAD_ENTER:
        case keys::RETURN:
            return ENTER;
        case keys::LEFT_SHIFT:
        case keys::RIGHT_SHIFT:
            return SHIFT;
        case keys::LEFT_CTRL:
        case keys::RIGHT_CTRL:
            return CONTROL;
        case keys::LEFT_ALT:
        case keys::RIGHT_ALT:
            return ALTERNATE;
        case keys::LEFT_META:
        case keys::RIGHT_META:
            return COMMAND;
        case keys::APPLICATION:
            return APPLICATION;
        case keys::PRINT_SCREEN:
            return PRINT_SCREEN;
        case keys::PAUSE:
            return PAUSE;
        case keys::CAPS_LOCK:
            return CAPS_LOCK;
        case keys::SCROLL_LOCK:
            return SCROLL_LOCK;
        case keys::NUM_LOCK:
            return NUM_LOCK;
        case keys::MINUS:
            return MINUS;
        case keys::EQUALS:
            return EQUAL;
        case keys::LEFT_BRACKET:
            return LEFTBRACKET;
        case keys::RIGHT_BRACKET:
            return RIGHTBRACKET;
        case keys::BACKSLASH:
            return BACKSLASH;
        case keys::SEMICOLON:
            return SEMICOLON;
        case keys::QUOTE:
            return QUOTE;
        case keys::BACKQUOTE:
            return BACKQUOTE;
        case keys::COMMA:
            return COMMA;
        case keys::PERIOD:
            return PERIOD;
        case keys::SLASH:
            return SLASH;
        case keys::INSERT:
            return INSERT;
        case keys::DELETE:
            return DELETE;
        case keys::HOME:
            return HOME;
        case keys::END:
            return END;
        case keys::PAGE_UP:
            return PAGE_UP;
        case keys::PAGE_DOWN:
            return PAGE_DOWN;
        case keys::LEFT:
            return LEFT;
        case keys::UP:
            return UP;
        case keys::RIGHT:
            return RIGHT;
        case keys::DOWN:
            return DOWN;
        case keys::ESCAPE:
            return ESCAPE;
        case keys::BACKSPACE:
            return BACKSPACE;
        case keys::TAB:
            return TAB;
        case keys::SPACE:
            return SPACE;
        default:
            // An empty result, not 0 or the platform's number, marks an unlisted key; __charCode
            // relies on this to turn such keys away.
            return std::nullopt;
    }
}

int Keyboard::__keyLocation(std::int32_t key) {
    switch (key) {
        case keys::LEFT_SHIFT:
        case keys::LEFT_CTRL:
        case keys::LEFT_ALT:
        case keys::LEFT_META:
            return LOCATION_LEFT;
        case keys::RIGHT_SHIFT:
        case keys::RIGHT_CTRL:
        case keys::RIGHT_ALT:
        case keys::RIGHT_META:
            return LOCATION_RIGHT;
        default:
            break;
    }
    // This range takes in keypad 0 because the platform numbers it after 9. Num Lock counts as a
    // keypad key too.
    if ((key >= keys::NUMPAD_1 && key <= keys::NUMPAD_0) || key == keys::NUMPAD_MULTIPLY ||
        key == keys::NUMPAD_PLUS || key == keys::NUMPAD_MINUS || key == keys::NUMPAD_PERIOD ||
        key == keys::NUMPAD_DIVIDE || key == keys::NUMPAD_ENTER || key == keys::NUM_LOCK)
        return NUM_PAD;
    return STANDARD;
}

int Keyboard::__charCode(std::int32_t key, bool shift, bool capsLock) {
    // Shift and Caps Lock cancel each other out. A platform letter code is already the lower-case
    // character, so it is returned as it is; with just one of the two on, the third letter gives
    // 'A' + 2 = 'C'.
    if (key >= keys::A && key <= keys::Z) return shift != capsLock ? 'A' + (key - keys::A) : key;
    // Keypad keys give their digit or operator whatever the state of Num Lock, which is not passed
    // in.
    if (key >= keys::NUMPAD_1 && key <= keys::NUMPAD_9) return '1' + (key - keys::NUMPAD_1);
    switch (key) {
        case keys::NUMPAD_0:
            return '0';
        case keys::NUMPAD_MULTIPLY:
            return '*';
        case keys::NUMPAD_PLUS:
            return '+';
        case keys::NUMPAD_MINUS:
            return '-';
        case keys::NUMPAD_PERIOD:
            return '.';
        case keys::NUMPAD_DIVIDE:
            return '/';
        case keys::NUMPAD_ENTER:
        case keys::RETURN:
            return 13;
        // Delete's character, 127, differs from its kit code, 46, and lies outside the printable
        // range tested below.
        case keys::DELETE:
            return 127;
        default:
            break;
    }
    // The printable keys and Space, Tab, Backspace and Escape are their own characters.
    if ((key >= 32 && key <= 126) || key == keys::TAB || key == keys::BACKSPACE || key == keys::ESCAPE)
        return __keyCode(key) ? key : 0;
    return 0;
}

}  // namespace kit::ui
