#pragma once

#include "game/state/GameStateBase.h"

namespace game::state {

// A running conversation: the mode advances the world's dialogue manager, which ends it.
class DialogueState : public GameStateBase {
    QV_OBJECT
    using GameStateBase::GameStateBase;

    void update(double elapsed) override;
};

}  // namespace game::state
