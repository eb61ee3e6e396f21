#pragma once

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/lists/QvBaseGamepadList.h"

namespace quorvane::input::gamepad::lists {

/// One status question per named input: whether the cell at the input's raw id (through the
/// controller's mapping) has the list's status. An input the model lacks is never in any status.
class QvGamepadButtonList : public QvBaseGamepadList {
public:
    /// A view of the controller's buttons through the status; the controller keeps four of them
    /// (pressed, released, justPressed, justReleased).
    QvGamepadButtonList(QvInputStatus status, QvGamepad* gamepad) : QvBaseGamepadList(status, gamepad) {}

#define QV_GAMEPAD_BUTTON_GETTER(name) bool get_##name() const;
    QV_GAMEPAD_INPUT_NAMES(QV_GAMEPAD_BUTTON_GETTER)
#undef QV_GAMEPAD_BUTTON_GETTER
};

}  // namespace quorvane::input::gamepad::lists
