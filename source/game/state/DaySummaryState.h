#pragma once

#include "game/state/GameStateBase.h"

namespace game::state {

// The end-of-day summary: its panel reads its own input; the mode only stops exploring.
class DaySummaryState : public GameStateBase {
    QV_OBJECT
    using GameStateBase::GameStateBase;
};

}  // namespace game::state
