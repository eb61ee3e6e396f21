#pragma once

#include "kit/display/Sprite.h"

namespace quorvane::system::ui {

// Least declaration of the focus-lost overlay; its own work replaces it. Hidden until focus goes.
class QvFocusLostScreen : public kit::display::Sprite {
public:
    QvFocusLostScreen() { set_visible(false); }
    // Redraws the overlay for the current stage size.
    virtual void draw() {}
};

}  // namespace quorvane::system::ui
