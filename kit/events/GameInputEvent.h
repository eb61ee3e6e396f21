#pragma once

#include <memory>

#include "kit/events/Event.h"

namespace kit::ui {
class GameInputDevice;
}

namespace kit::events {

/// A game controller connected or disconnected; the device keeps its identity across events.
class GameInputEvent : public Event {
public:
    /// An event of that type about the device.
    explicit GameInputEvent(std::string type, bool bubbles = false, bool cancelable = false,
                            std::shared_ptr<ui::GameInputDevice> device = nullptr)
        : Event(std::move(type), bubbles, cancelable), device(std::move(device)) {}

    /// The controller connected or disconnected.
    std::shared_ptr<ui::GameInputDevice> device;

    /// Sent by GameInput when a controller is connected or disconnected.
    ///@{
    static inline const std::string DEVICE_ADDED{"deviceAdded"};
    static inline const std::string DEVICE_REMOVED{"deviceRemoved"};
    ///@}
};

}  // namespace kit::events
