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
    /// A view of the controller through the status; the controller makes its lists so and keeps them.
    QvBaseGamepadList(QvInputStatus status, QvGamepad* gamepad) : status(status), gamepad(gamepad) {}

    /// The controller's checkStatus with this list's status (ANY and NONE included).
    bool check(int id) const;
    /// Whether the cell of that raw id has the status; false where there is no cell.
    bool checkRaw(int raw) const;

    /// Some cell has the status.
    bool get_ANY() const;
    /// Every cell has it; true without cells.
    bool get_ALL() const;
    /// No cell has it; true without cells.
    bool get_NONE() const;

    /// The status every question of the list asks for.
    QvInputStatus status;
    /// The controller asked; not owned, and never null in the controller's own lists.
    QvGamepad* gamepad;
};

}  // namespace quorvane::input::gamepad::lists
