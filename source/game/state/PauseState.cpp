/*
 * Describes the pause mode to the runtime class system; its update is the empty one from
 * GameStateBase.
 */
#include "game/state/PauseState.h"

#include "runtime/Class.h"

namespace game::state {

const runtime::Class& PauseState::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<PauseState>("game.state.PauseState").parent<GameStateBase>().done();
    return c;
}
QV_REGISTER_CLASS(PauseState)

}  // namespace game::state
