#pragma once

#include <memory>

#include "platform/ui/GameController.h"

namespace kit::ui {

/// What a device and its controls share: the open controller (null once the device is gone) and
/// the device's enabled flag.
struct GameInputPad {
    /// A device's first controls are its six axes, its buttons come after them.
    static constexpr int kAxes = 6;
    /// The open controller; null once it has been removed.
    std::unique_ptr<platform::ui::GameController> controller;
    /// Whether the device's controls read the controller (GameInputDevice::set_enabled).
    bool enabled = false;
};

}  // namespace kit::ui
