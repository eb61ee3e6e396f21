#pragma once

#include "game/state/GameStateBase.h"

namespace game::state {

// The open store: its panel reads its own input; the mode only stops exploring.
class StoreState : public GameStateBase {
    QV_OBJECT
    using GameStateBase::GameStateBase;
};

}  // namespace game::state
