#pragma once

#include "game/state/GameStateBase.h"

namespace game::state {

// The pause menu: its panel reads its own input; the mode only stops exploring.
class PauseState : public GameStateBase {
    QV_OBJECT
    using GameStateBase::GameStateBase;
};

}  // namespace game::state
