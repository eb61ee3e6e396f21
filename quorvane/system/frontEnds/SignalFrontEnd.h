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

    std::shared_ptr<util::QvSignal0> preStateSwitch;
    std::shared_ptr<util::QvSignal0> postStateSwitch;
    std::shared_ptr<util::QvSignal1<std::shared_ptr<QvState>>> preStateCreate;
    std::shared_ptr<util::QvSignal2<int, int>> gameResized;
    std::shared_ptr<util::QvSignal0> preGameReset;
    std::shared_ptr<util::QvSignal0> postGameReset;
    std::shared_ptr<util::QvSignal0> preGameStart;
    std::shared_ptr<util::QvSignal0> postGameStart;
    std::shared_ptr<util::QvSignal0> preUpdate;
    std::shared_ptr<util::QvSignal0> postUpdate;
    std::shared_ptr<util::QvSignal0> preDraw;
    std::shared_ptr<util::QvSignal0> postDraw;
    std::shared_ptr<util::QvSignal0> focusGained;
    std::shared_ptr<util::QvSignal0> focusLost;
};

}  // namespace quorvane::system::frontEnds
