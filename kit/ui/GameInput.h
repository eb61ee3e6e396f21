#pragma once

#include <memory>
#include <vector>

#include "kit/events/EventDispatcher.h"
#include "kit/ui/GameInputDevice.h"
#include "runtime/Callback.h"

namespace platform::app {
class Application;
struct SystemEvent;
}  // namespace platform::app

namespace kit::ui {

/// The game controllers, on the platform's controller layer. Make it once the platform
/// Application has started; it then follows hot-plugging through the application's events and
/// dispatches "deviceAdded" and "deviceRemoved" (kit::events::GameInputEvent) on the main thread.
///
/// It also hands each controller's button presses to its device, which tells of a press let go
/// before the control was read (GameInputDevice::__takePresses).
///
/// Devices sit in slots: a removed device leaves an empty slot (null), and a new device takes the
/// lowest empty slot, so a pad plugged out and in again comes back at its old index. Controllers
/// already connected when this object is made are in the list from the start, without events.
class GameInput : public events::EventDispatcher {
public:
    /// An error when the controller layer cannot start.
    GameInput();
    ~GameInput() override;

    /// Slots in use, empty ones below the last device included.
    int get_numDevices() const { return static_cast<int>(devices_.size()); }
    /// The device in that slot; null for an empty slot or outside the list.
    std::shared_ptr<GameInputDevice> getDeviceAt(int index) const;

    /// Handles one system event; the application's events come here by themselves, a host without
    /// the platform Application passes its own.
    void __handleEvent(const platform::app::SystemEvent& event);

private:
    void openNew(bool announce);
    void remove(int instanceId);
    void notePress(int instanceId, int button);

    std::vector<std::shared_ptr<GameInputDevice>> devices_;
    /// Expires with this object, so a listener left on an application that outlives it does nothing.
    std::shared_ptr<GameInput*> self_;
    runtime::Callback<void(const platform::app::SystemEvent&)> listener_;
    platform::app::Application* app_ = nullptr;
};

}  // namespace kit::ui
