#pragma once

#include <memory>

#include "quorvane/util/QvSignal0.h"
#include "quorvane/util/QvSignal1.h"
#include "quorvane/util/QvSignal2.h"

namespace quorvane {
class QvState;
}

namespace quorvane::system::frontEnds {

/// The engine's life-cycle signals, fired by the game object at fixed points of its start, state
/// switches, update steps, draws, resizes and focus changes. Made once and never replaced.
class SignalFrontEnd {
public:
    SignalFrontEnd();

    /// At a state switch, after the cameras, inputs and sounds are reset and before the old state is
    /// destroyed.
    std::shared_ptr<util::QvSignal0> preStateSwitch;
    /// At the end of a state switch, after the new state's create.
    std::shared_ptr<util::QvSignal0> postStateSwitch;
    /// With the new state, made and current but not yet created.
    std::shared_ptr<util::QvSignal1<std::shared_ptr<QvState>>> preStateCreate;
    /// With the new width and height in stage pixels, after the scale mode, the state and the cameras have
    /// taken them.
    std::shared_ptr<util::QvSignal2<int, int>> gameResized;
    /// At the start of a game reset, before QvG is reset.
    std::shared_ptr<util::QvSignal0> preGameReset;
    /// At the end of a game reset, once QvG is reset and the first state (or the splash) is asked for.
    std::shared_ptr<util::QvSignal0> postGameReset;
    /// Once, at the switch to the game's first state, before preStateCreate.
    std::shared_ptr<util::QvSignal0> preGameStart;
    /// Once, after the game's first state is created, before postStateSwitch.
    std::shared_ptr<util::QvSignal0> postGameStart;
    /// Every update step, after the inputs update and before sounds, plugins, the state and the cameras.
    std::shared_ptr<util::QvSignal0> preUpdate;
    /// Every update step, after the cameras have updated.
    std::shared_ptr<util::QvSignal0> postUpdate;
    /// Every draw, before the cameras are made ready.
    std::shared_ptr<util::QvSignal0> preDraw;
    /// Every draw, after the cameras are finished.
    std::shared_ptr<util::QvSignal0> postDraw;
    /// When the window gets the focus back, before the state hears of it.
    std::shared_ptr<util::QvSignal0> focusGained;
    /// When the window loses the focus, before the state hears of it.
    std::shared_ptr<util::QvSignal0> focusLost;
};

}  // namespace quorvane::system::frontEnds
