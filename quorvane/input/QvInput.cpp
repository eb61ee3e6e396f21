#include "quorvane/input/QvInput.h"

namespace quorvane::input {

namespace {

// Direct comparisons: the cells of every device run through these each step.
bool down(QvInputStatus status) { return status == INPUT_PRESSED || status == INPUT_JUST_PRESSED; }

}  // namespace

void QvInput::press() {
    last = current;
    current = down(current) ? INPUT_PRESSED : INPUT_JUST_PRESSED;
}

void QvInput::release() {
    last = current;
    current = down(current) ? INPUT_JUST_RELEASED : INPUT_RELEASED;
}

void QvInput::update() {
    // A cell standing still is written nothing: every step reads about a hundred of them, and
    // leaves their memory clean.
    if (last != current) {
        last = current;
    } else if (current == INPUT_JUST_RELEASED) {
        current = last = INPUT_RELEASED;
    } else if (current == INPUT_JUST_PRESSED) {
        current = last = INPUT_PRESSED;
    }
}

void QvInput::reset() {
    current = INPUT_RELEASED;
    last = INPUT_RELEASED;
}

bool QvInput::hasState(QvInputStatus state) const {
    switch (state) {
        case INPUT_JUST_RELEASED:
            return current == INPUT_JUST_RELEASED;
        case INPUT_RELEASED:
            return current == INPUT_RELEASED || current == INPUT_JUST_RELEASED;
        case INPUT_PRESSED:
            return down(current);
        case INPUT_JUST_PRESSED:
            return current == INPUT_JUST_PRESSED;
        default:
            return false;
    }
}

}  // namespace quorvane::input
