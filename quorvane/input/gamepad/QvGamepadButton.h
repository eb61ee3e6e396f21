#pragma once

#include "quorvane/input/QvInput.h"

namespace quorvane::input::gamepad {

/// The input cell of one controller control, keyed by raw id, with the control's value as the last
/// update copied it (before any flip or dead zone).
class QvGamepadButton : public QvInput {
public:
    explicit QvGamepadButton(int ID) : QvInput(ID) {}

    double value = 0;
};

}  // namespace quorvane::input::gamepad
