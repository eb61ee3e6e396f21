#pragma once

#include "kit/display/Sprite.h"

namespace kit::display {

/// A sprite with a timeline in other kits; here content is built in code, so a movie clip is a sprite
/// of a single frame.
class MovieClip : public Sprite {
    QV_OBJECT
public:
    MovieClip() = default;

    /// A clip here has one frame, the one it shows: both answer 1.
    ///@{
    int get_currentFrame() const { return 1; }
    int get_totalFrames() const { return 1; }
    ///@}
};

}  // namespace kit::display
