#pragma once

struct _SDL_GameController;

namespace kit::ui {

// What a device and its controls share: the open SDL controller (null once the device is gone) and
// the device's enabled flag.
struct GameInputPad {
    _SDL_GameController* controller = nullptr;
    bool enabled = false;
};

}  // namespace kit::ui
