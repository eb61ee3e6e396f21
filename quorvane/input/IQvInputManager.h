#pragma once

#include "quorvane/util/IQvDestroyable.h"

namespace quorvane::input {

/// What the input front end asks of a device manager (keyboard, mouse, controllers), always in the
/// order the managers were added: update once per step before the game's logic, reset on a game
/// reset and a state switch, the focus calls while autoPause is set, destroy at shutdown.
class IQvInputManager : public util::IQvDestroyable {
public:
    virtual void reset() = 0;
    virtual void update() = 0;
    virtual void onFocus() = 0;
    virtual void onFocusLost() = 0;
};

}  // namespace quorvane::input
