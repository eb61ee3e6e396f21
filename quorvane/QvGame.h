#pragma once

#include <memory>

#include "kit/display/Sprite.h"

namespace quorvane {

// The game object, a display container on the stage. Only what the camera front end uses is
// declared here: the container of input display objects, below which cameras are shown, and the
// clock that the input managers read.
class QvGame : public kit::display::Sprite {
public:
    std::shared_ptr<kit::display::Sprite> _inputContainer = std::make_shared<kit::display::Sprite>();
    // Milliseconds since the game started, taken once per host frame.
    int ticks = 0;
};

}  // namespace quorvane
