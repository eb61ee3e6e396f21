/*
 * Passes one controller's status questions on to that controller, adding the status the list was
 * made with.
 */
#include "quorvane/input/gamepad/lists/QvBaseGamepadList.h"

#include "quorvane/input/gamepad/QvGamepad.h"

namespace quorvane::input::gamepad::lists {

bool QvBaseGamepadList::check(int id) const { return gamepad->checkStatus(id, status); }

bool QvBaseGamepadList::checkRaw(int raw) const { return gamepad->checkStatusRaw(raw, status); }

bool QvBaseGamepadList::get_ANY() const { return gamepad->anyButton(status); }

// Searches for one cell that lacks the status, so a single such cell makes the answer false.
bool QvBaseGamepadList::get_ALL() const {
    return !gamepad->someButton([this](const QvGamepadButton& cell) { return !cell.hasState(status); });
}

bool QvBaseGamepadList::get_NONE() const { return !gamepad->anyButton(status); }

}  // namespace quorvane::input::gamepad::lists
