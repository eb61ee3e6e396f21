#include "kit/ui/GameInput.h"

#include <algorithm>

#include "kit/events/GameInputEvent.h"
#include "kit/ui/GameInputPad.h"
#include "platform/app/Application.h"

namespace kit::ui {

using platform::app::SystemEvent;
using platform::ui::GameController;

GameInput::GameInput() : self_(std::make_shared<GameInput*>(this)) {
    // Face buttons by position, so A is the bottom button on every pad and raw ids mean the same
    // place everywhere.
    GameController::start();
    openNew(false);
    app_ = platform::app::Application::current();
    if (app_) {
        std::weak_ptr<GameInput*> self = self_;
        listener_ = runtime::Callback<void(const SystemEvent&)>([self](const SystemEvent& event) {
            if (auto input = self.lock()) (*input)->__handleEvent(event);
        });
        app_->onEvent.add(listener_);
    }
}

GameInput::~GameInput() {
    self_.reset();
    if (app_ && platform::app::Application::current() == app_) app_->onEvent.remove(listener_);
    for (auto& device : devices_)
        if (device) device->close();
    devices_.clear();
    GameController::stop();
}

std::shared_ptr<GameInputDevice> GameInput::getDeviceAt(int index) const {
    if (index < 0 || index >= get_numDevices()) return nullptr;
    return devices_[static_cast<std::size_t>(index)];
}

void GameInput::__handleEvent(const SystemEvent& event) {
    if (event.type == SystemEvent::Type::ControllerAdded)
        openNew(true);
    else if (event.type == SystemEvent::Type::ControllerRemoved)
        remove(event.controllerId);
    else if (event.type == SystemEvent::Type::ControllerButtonDown)
        notePress(event.controllerId, event.button);
}

// Kept by the controller until the device is asked, so a button pressed and let go before then
// still counts (GameInputDevice::__takePresses); a disabled device's controls read nothing, so its
// presses are not kept for later.
void GameInput::notePress(int instanceId, int button) {
    for (const auto& device : devices_) {
        if (!device || device->instanceId_ != instanceId) continue;
        if (device->pad_->controller && device->pad_->enabled)
            device->pad_->controller->noteButtonDown(button);
        return;
    }
}

// Opens every controller not yet in the list. Device indices shift as pads come and go, so the
// whole list is looked through rather than trusting the index an event carries.
void GameInput::openNew(bool announce) {
    for (const GameController::Connected& connected : GameController::connected()) {
        const bool known = std::any_of(devices_.begin(), devices_.end(), [&](const auto& d) {
            return d && d->instanceId_ == connected.instanceId;
        });
        if (known) continue;
        std::unique_ptr<GameController> controller = GameController::open(connected);
        if (!controller) continue;
        std::shared_ptr<GameInputDevice> device(new GameInputDevice(std::move(controller)));
        auto hole = std::find(devices_.begin(), devices_.end(), nullptr);
        if (hole != devices_.end())
            *hole = device;
        else
            devices_.push_back(device);
        if (announce) {
            events::GameInputEvent added(events::GameInputEvent::DEVICE_ADDED, false, false, device);
            dispatchEvent(added);
        }
    }
}

void GameInput::remove(int instanceId) {
    auto it = std::find_if(devices_.begin(), devices_.end(),
                           [&](const auto& d) { return d && d->instanceId_ == instanceId; });
    if (it == devices_.end()) return;
    std::shared_ptr<GameInputDevice> device = std::move(*it);
    *it = nullptr;
    while (!devices_.empty() && !devices_.back()) devices_.pop_back();
    events::GameInputEvent removed(events::GameInputEvent::DEVICE_REMOVED, false, false, device);
    dispatchEvent(removed);
    device->close();
}

}  // namespace kit::ui
