/*
 * Gives the play modes their common runtime class and an update that does nothing unless a mode
 * overrides it.
 */
#include "game/state/GameStateBase.h"

#include "runtime/Class.h"

namespace game::state {

const runtime::Class& GameStateBase::staticClass() {
    static const runtime::Class& c = runtime::ClassDef<GameStateBase>("game.state.GameStateBase").done();
    return c;
}
QV_REGISTER_CLASS(GameStateBase)

void GameStateBase::update(double) {}

}  // namespace game::state
