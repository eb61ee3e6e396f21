/*
 * Describes the day summary mode to the runtime class system as a child of GameStateBase, whose
 * empty update it inherits.
 */
#include "game/state/DaySummaryState.h"

#include "runtime/Class.h"

namespace game::state {

const runtime::Class& DaySummaryState::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<DaySummaryState>("game.state.DaySummaryState").parent<GameStateBase>().done();
    return c;
}
QV_REGISTER_CLASS(DaySummaryState)

}  // namespace game::state
