#pragma once

#include "quorvane/input/QvInputStatus.h"

namespace quorvane::input::gamepad {
class QvGamepad;
}

namespace quorvane::input::gamepad::lists {

/// A view of one controller through one status: every answer is worked out from the controller's
/// cells and mapping when it is read, and nothing is cached or allocated.
class QvBaseGamepadList {
public:
    QvBaseGamepadList(QvInputStatus status, QvGamepad* gamepad) : status(status), gamepad(gamepad) {}

    /// The controller's checkStatus with this list's status (ANY and NONE included).
    bool check(int id) const;
    bool checkRaw(int raw) const;

    /// Some cell has the status.
    bool get_ANY() const;
    /// Every cell has it; true without cells.
    bool get_ALL() const;
    /// No cell has it; true without cells.
    bool get_NONE() const;

    QvInputStatus status;
    QvGamepad* gamepad;
};

}  // namespace quorvane::input::gamepad::lists
