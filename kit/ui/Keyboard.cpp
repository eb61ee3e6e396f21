#include "kit/ui/Keyboard.h"

#include <SDL.h>

namespace kit::ui {

std::optional<int> Keyboard::__keyCode(std::int32_t key) {
    if (key >= SDLK_a && key <= SDLK_z) return A + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return NUMBER_0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return F1 + (key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return NUMPAD_0 + 1 + (key - SDLK_KP_1);
    switch (key) {
        case SDLK_F13:
            return F13;
        case SDLK_KP_0:
            return NUMPAD_0;
        case SDLK_KP_MULTIPLY:
            return NUMPAD_MULTIPLY;
        case SDLK_KP_PLUS:
            return NUMPAD_ADD;
        case SDLK_KP_MINUS:
            return NUMPAD_SUBTRACT;
        case SDLK_KP_PERIOD:
            return NUMPAD_DECIMAL;
        case SDLK_KP_DIVIDE:
            return NUMPAD_DIVIDE;
        case SDLK_KP_ENTER:
        case SDLK_RETURN:
            return ENTER;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return ALTERNATE;
        case SDLK_LGUI:
        case SDLK_RGUI:
            return COMMAND;
        case SDLK_APPLICATION:
            return APPLICATION;
        case SDLK_PRINTSCREEN:
            return PRINT_SCREEN;
        case SDLK_PAUSE:
            return PAUSE;
        case SDLK_CAPSLOCK:
            return CAPS_LOCK;
        case SDLK_SCROLLLOCK:
            return SCROLL_LOCK;
        case SDLK_NUMLOCKCLEAR:
            return NUM_LOCK;
        case SDLK_MINUS:
            return MINUS;
        case SDLK_EQUALS:
            return EQUAL;
        case SDLK_LEFTBRACKET:
            return LEFTBRACKET;
        case SDLK_RIGHTBRACKET:
            return RIGHTBRACKET;
        case SDLK_BACKSLASH:
            return BACKSLASH;
        case SDLK_SEMICOLON:
            return SEMICOLON;
        case SDLK_QUOTE:
            return QUOTE;
        case SDLK_BACKQUOTE:
            return BACKQUOTE;
        case SDLK_COMMA:
            return COMMA;
        case SDLK_PERIOD:
            return PERIOD;
        case SDLK_SLASH:
            return SLASH;
        case SDLK_INSERT:
            return INSERT;
        case SDLK_DELETE:
            return DELETE;
        case SDLK_HOME:
            return HOME;
        case SDLK_END:
            return END;
        case SDLK_PAGEUP:
            return PAGE_UP;
        case SDLK_PAGEDOWN:
            return PAGE_DOWN;
        case SDLK_LEFT:
            return LEFT;
        case SDLK_UP:
            return UP;
        case SDLK_RIGHT:
            return RIGHT;
        case SDLK_DOWN:
            return DOWN;
        case SDLK_ESCAPE:
            return ESCAPE;
        case SDLK_BACKSPACE:
            return BACKSPACE;
        case SDLK_TAB:
            return TAB;
        case SDLK_SPACE:
            return SPACE;
        default:
            return std::nullopt;
    }
}

int Keyboard::__keyLocation(std::int32_t key) {
    switch (key) {
        case SDLK_LSHIFT:
        case SDLK_LCTRL:
        case SDLK_LALT:
        case SDLK_LGUI:
            return LOCATION_LEFT;
        case SDLK_RSHIFT:
        case SDLK_RCTRL:
        case SDLK_RALT:
        case SDLK_RGUI:
            return LOCATION_RIGHT;
        default:
            break;
    }
    if ((key >= SDLK_KP_1 && key <= SDLK_KP_0) || key == SDLK_KP_MULTIPLY || key == SDLK_KP_PLUS ||
        key == SDLK_KP_MINUS || key == SDLK_KP_PERIOD || key == SDLK_KP_DIVIDE || key == SDLK_KP_ENTER ||
        key == SDLK_NUMLOCKCLEAR)
        return NUM_PAD;
    return STANDARD;
}

int Keyboard::__charCode(std::int32_t key, bool shift, bool capsLock) {
    if (key >= SDLK_a && key <= SDLK_z) return shift != capsLock ? 'A' + (key - SDLK_a) : key;
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return '1' + (key - SDLK_KP_1);
    switch (key) {
        case SDLK_KP_0:
            return '0';
        case SDLK_KP_MULTIPLY:
            return '*';
        case SDLK_KP_PLUS:
            return '+';
        case SDLK_KP_MINUS:
            return '-';
        case SDLK_KP_PERIOD:
            return '.';
        case SDLK_KP_DIVIDE:
            return '/';
        case SDLK_KP_ENTER:
        case SDLK_RETURN:
            return 13;
        case SDLK_DELETE:
            return 127;
        default:
            break;
    }
    // The printable keys and Space, Tab, Backspace and Escape are their own characters.
    if ((key >= 32 && key <= 126) || key == SDLK_TAB || key == SDLK_BACKSPACE || key == SDLK_ESCAPE)
        return __keyCode(key) ? key : 0;
    return 0;
}

}  // namespace kit::ui
