#pragma once

#include <memory>

#include "kit/display/Sprite.h"
#include "quorvane/input/IQvInputManager.h"

namespace quorvane::input::mouse {

// Least declaration for the game object's wiring; the mouse manager's own work replaces it.
class QvMouse : public IQvInputManager {
public:
    explicit QvMouse(std::shared_ptr<kit::display::Sprite> cursorContainer)
        : _cursorContainer(std::move(cursorContainer)) {}
    void destroy() override {}
    void reset() override {}
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}

    bool useSystemCursor = false;
    std::shared_ptr<kit::display::Sprite> _cursorContainer;
};

}  // namespace quorvane::input::mouse
