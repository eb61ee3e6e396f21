#pragma once

#include "quorvane/util/IQvDestroyable.h"

namespace quorvane::input {

/// What the input front end asks of a device manager (keyboard, mouse, controllers), always in the
/// order the managers were added: update once per step before the game's logic, reset on a game
/// reset and a state switch, the focus calls while autoPause is set, destroy at shutdown.
class IQvInputManager : public util::IQvDestroyable {
public:
    /// Lets go of held inputs, on a game reset and on a state switch while the front end resets inputs.
    virtual void reset() = 0;
    /// Advances every input cell once; the front end calls it at the start of each update step.
    virtual void update() = 0;
    /// The window has the focus again (only while QvG::autoPause is set).
    virtual void onFocus() = 0;
    /// The window has lost the focus (only while QvG::autoPause is set); held inputs should be let go.
    virtual void onFocusLost() = 0;
};

}  // namespace quorvane::input
