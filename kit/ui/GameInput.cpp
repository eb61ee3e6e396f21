#include "kit/ui/GameInput.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "kit/events/GameInputEvent.h"
#include "platform/app/Application.h"
#include "platform/system/SharedLibraries.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace kit::ui {

GameInput::GameInput() : self_(std::make_shared<GameInput*>(this)) {
    // Face buttons by position, so A is the bottom button on every pad and raw ids mean the same
    // place everywhere.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        throw runtime::Error(std::string("Cannot start the game controller system: ") + SDL_GetError());
    platform::system::SharedLibraries::keepLoaded();
    openNew(false);
    app_ = platform::app::Application::current();
    if (app_) {
        std::weak_ptr<GameInput*> self = self_;
        listener_ = runtime::Callback<void(const SDL_Event&)>([self](const SDL_Event& event) {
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
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

std::shared_ptr<GameInputDevice> GameInput::getDeviceAt(int index) const {
    if (index < 0 || index >= get_numDevices()) return nullptr;
    return devices_[static_cast<std::size_t>(index)];
}

void GameInput::__handleEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED)
        openNew(true);
    else if (event.type == SDL_CONTROLLERDEVICEREMOVED)
        remove(event.cdevice.which);
}

// Opens every controller not yet in the list. Device indices shift as pads come and go, so the
// whole list is looked through rather than trusting the index an event carries.
void GameInput::openNew(bool announce) {
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!SDL_IsGameController(i)) continue;
        const int instanceId = SDL_JoystickGetDeviceInstanceID(i);
        if (instanceId < 0) continue;
        const bool known = std::any_of(devices_.begin(), devices_.end(),
                                       [&](const auto& d) { return d && d->instanceId_ == instanceId; });
        if (known) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) {
            QV_TRACE(std::string("Cannot open a game controller: ") + SDL_GetError());
            continue;
        }
        std::shared_ptr<GameInputDevice> device(new GameInputDevice(controller, instanceId));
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
