#pragma once

#include "kit/display/Sprite.h"

namespace quorvane::system::ui {

// Least declaration of what the game object calls of the volume display; its own work replaces it.
class QvSoundTray : public kit::display::Sprite {
public:
    // Milliseconds since the last host frame.
    virtual void update(int /*elapsedMS*/) {}
    virtual void screenCenter() {}

    bool active = false;
};

}  // namespace quorvane::system::ui
