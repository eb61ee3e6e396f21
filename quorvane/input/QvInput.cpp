#include "quorvane/input/QvInput.h"

namespace quorvane::input {

void QvInput::press() {
    last = current;
    current = get_pressed() ? INPUT_PRESSED : INPUT_JUST_PRESSED;
}

void QvInput::release() {
    last = current;
    current = get_pressed() ? INPUT_JUST_RELEASED : INPUT_RELEASED;
}

void QvInput::update() {
    if (last == INPUT_JUST_RELEASED && current == INPUT_JUST_RELEASED)
        current = INPUT_RELEASED;
    else if (last == INPUT_JUST_PRESSED && current == INPUT_JUST_PRESSED)
        current = INPUT_PRESSED;
    last = current;
}

void QvInput::reset() {
    current = INPUT_RELEASED;
    last = INPUT_RELEASED;
}

bool QvInput::hasState(QvInputStatus state) const {
    switch (state) {
        case INPUT_JUST_RELEASED:
            return get_justReleased();
        case INPUT_RELEASED:
            return get_released();
        case INPUT_PRESSED:
            return get_pressed();
        case INPUT_JUST_PRESSED:
            return get_justPressed();
        default:
            return false;
    }
}

}  // namespace quorvane::input
