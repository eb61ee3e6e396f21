#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/state/GameStateBase.h"
#include "game/state/InteractTarget.h"

namespace game::event {
class GameEvent;
}

namespace game::state {

// The bottom play mode, the only one that advances the game: the clock and the day's end, the
// pause, quest-log and minimap keys, the interaction target under the cat and acting on it, photos, the
// tasks' steps by the cat's position and their timers, the prompt. The cat moves itself; this mode never
// does.
class ExploringState : public GameStateBase {
    QV_OBJECT
    static constexpr double INTERACT_RANGE = 16.0;
    // Seconds after a dialogue ends in which Interact starts nothing: a quick second press meant
    // for the closing box would start the character's line over again. A double tap's second press
    // comes up to about 0.35 s after the first; half a second covers it with room to spare.
    static constexpr double TALK_AGAIN_DELAY = 0.5;

    // Subscribes to DialogueEnded, which accepts the task whose opening dialogue has just ended.
    explicit ExploringState(World* world);

    void update(double elapsed) override;
    // Measured from the middle of the cat's box to the nearest point of characters' pictures and to
    // places' points; a character wins over the place it stands at.
    std::optional<InteractTarget> findInteractTarget() const;
    void handleInteract(const InteractTarget& target);
    // A photo chance wins over the target; no target hides the prompt.
    void updatePrompt(const std::optional<InteractTarget>& target);
    void acceptPendingTask();
    // Where the cat reaches from: the middle of its box.
    double reachX() const;
    double reachY() const;
    // What the photo key says where no photo can be taken.
    std::string noPhotoText() const;
    // A is at least as near to P as B is.
    static bool isCloser(double px, double py, double ax, double ay, double bx, double by);

    std::shared_ptr<task::Task> pendingAcceptTask;
    // Seconds of TALK_AGAIN_DELAY still to run.
    double quietAfterTalk = 0;

private:
    void onDialogueEnded(const event::GameEvent& e);
};

}  // namespace game::state
