/*
 * Describes the store mode to the runtime class system; its update is the empty one from
 * GameStateBase.
 */
#include "game/state/StoreState.h"

#include "runtime/Class.h"

namespace game::state {

const runtime::Class& StoreState::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<StoreState>("game.state.StoreState").parent<GameStateBase>().done();
    return c;
}
QV_REGISTER_CLASS(StoreState)

}  // namespace game::state
