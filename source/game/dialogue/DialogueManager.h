#pragma once

#include <memory>
#include <vector>

#include "game/dialogue/DialogueLine.h"

namespace quorvane {
class QvState;
}

namespace game::dialogue {

// The queue that shows dialogue lines. The model only starts conversations on it: the call returns
// at once, and a conversation that starts emits DialogueStarted on the bus.
class DialogueManager {
public:
    virtual ~DialogueManager() = default;

    virtual void startDialogue(const std::vector<std::shared_ptr<DialogueLine>>& lines) = 0;
    // Advances the running conversation; only the dialogue mode calls it.
    virtual void update(double) {}
    // Puts whatever shows the conversation on the play state.
    virtual void addToState(quorvane::QvState&) {}

    // A conversation is running.
    bool active = false;
};

}  // namespace game::dialogue
