#pragma once

#include "kit/display/Sprite.h"

namespace quorvane::system::ui {

/// The overlay shown while the window has lost focus and the game is paused: it dims the whole
/// window, shows a white "play" triangle in the middle and a small, faint logo in the top-left
/// corner. Made hidden; the game object shows and hides it and redraws it after every resize. It
/// draws in window pixels, bars included, never through the cameras.
class QvFocusLostScreen : public kit::display::Sprite {
public:
    QvFocusLostScreen();

    /// Redraws for the current stage size and moves to the window's top-left corner.
    virtual void draw();
};

}  // namespace quorvane::system::ui
