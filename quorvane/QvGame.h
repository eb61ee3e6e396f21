#pragma once

#include <memory>

#include "kit/display/Sprite.h"

namespace quorvane {

// The game object, a display container on the stage. Only what the camera front end uses is
// declared here: the container of input display objects, below which cameras are shown.
class QvGame : public kit::display::Sprite {
public:
    std::shared_ptr<kit::display::Sprite> _inputContainer = std::make_shared<kit::display::Sprite>();
};

}  // namespace quorvane
