#pragma once

#include "quorvane/input/QvInput.h"

namespace quorvane::input::gamepad {

/// The input cell of one controller control, keyed by raw id, with the control's value as the last
/// update copied it (before any flip or dead zone).
class QvGamepadButton : public QvInput {
public:
    /// A released cell for that raw id, with the value 0.
    explicit QvGamepadButton(int ID) : QvInput(ID) {}

    /// The control's value as the last update read it from the device: -1 to 1 for a stick axis, 0 to 1
    /// for a trigger, 0 or 1 for a button; it stays 0 on a direction cell without a control of its own.
    double value = 0;
};

}  // namespace quorvane::input::gamepad
