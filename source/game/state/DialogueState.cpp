/*
 * Hands the elapsed time to the world's dialogue manager while this mode is on top of the stack,
 * and does nothing in a world without one.
 */
#include "game/state/DialogueState.h"

#include "game/World.h"
#include "game/dialogue/DialogueManager.h"
#include "runtime/Class.h"

namespace game::state {

const runtime::Class& DialogueState::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<DialogueState>("game.state.DialogueState").parent<GameStateBase>().done();
    return c;
}
QV_REGISTER_CLASS(DialogueState)

void DialogueState::update(double elapsed) {
    if (world->dialogueManager) world->dialogueManager->update(elapsed);
}
}  // namespace game::state
