#pragma once

#include "quorvane/input/IQvInputManager.h"

namespace quorvane::input::keyboard {

// Least declaration for the game object's wiring; the keyboard manager's own work replaces it.
class QvKeyboard : public IQvInputManager {
public:
    void destroy() override {}
    void reset() override {}
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}
};

}  // namespace quorvane::input::keyboard
