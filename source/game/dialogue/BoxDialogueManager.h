#pragma once

#include <memory>
#include <vector>

#include "game/dialogue/DialogueManager.h"

namespace quorvane {
class QvState;
}
namespace game::actor {
class ActorManager;
}
namespace game::event {
class EventBus;
}
namespace game::sfx {
class SfxManager;
}

namespace game::dialogue {

class DialogueBox;

// The dialogue manager of play: cuts long lines into pieces that fit the dialogue box, shows them
// one after the other, moves on at Interact and announces each conversation's start and end.
class BoxDialogueManager : public DialogueManager {
public:
    using Lines = std::vector<std::shared_ptr<DialogueLine>>;

    // The longest piece, in characters.
    static constexpr int MAX_CHARS = 80;

    BoxDialogueManager(std::shared_ptr<actor::ActorManager> actorManager,
                       std::shared_ptr<sfx::SfxManager> sfxManager, std::shared_ptr<event::EventBus> events);

    void addToState(quorvane::QvState& state) override;
    // Queues the lines after a running conversation, or starts one with them.
    void startDialogue(const Lines& lines) override;
    void update(double elapsed) override;
    void showLine(const DialogueLine& line);
    // A line that fits is answered as itself; a longer one as pieces split between words.
    static Lines splitLine(const std::shared_ptr<DialogueLine>& line);

    std::shared_ptr<DialogueBox> box;
    std::shared_ptr<actor::ActorManager> actorManager;
    std::shared_ptr<sfx::SfxManager> sfxManager;
    std::shared_ptr<event::EventBus> events;
    Lines lines;
    int lineIdx = 0;
    bool suppressAdvance = false;
};

}  // namespace game::dialogue
