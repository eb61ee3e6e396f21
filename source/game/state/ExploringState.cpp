/*
 * Runs one frame of free play: the clock, the menu keys, the search for what the cat can reach,
 * the actions on it, then the tasks and the prompt. One target found per frame serves both the
 * Interact key and the prompt. Talking to a quest giver normally just parks the task in
 * pendingAcceptTask; it is accepted when DialogueEnded arrives over the event bus, which also
 * starts a short time in which Interact is ignored. The end of the day or a pause cuts the frame
 * short, so the steps after it are skipped.
 */
#include "game/state/ExploringState.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "InputManager.h"
#include "game/Palette.h"
#include "game/Player.h"
#include "game/World.h"
#include "game/actor/Actor.h"
#include "game/actor/ActorManager.h"
#include "game/dialogue/DialogueLine.h"
#include "game/dialogue/DialogueManager.h"
#include "game/event/EventBus.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/minimap/MinimapRenderer.h"
#include "game/store/StoreManager.h"
#include "game/store/StoreUI.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/task/TaskRenderer.h"
#include "game/time/TimeController.h"
#include "game/ui/InteractPrompt.h"
#include "game/ui/Notice.h"
#include "game/ui/PauseMenu.h"
#include "quorvane/QvSprite.h"
#include "quorvane/graphics/QvGraphic.h"
#include "runtime/Class.h"

namespace game::state {

using dialogue::DialogueLine;
using Lines = std::vector<std::shared_ptr<DialogueLine>>;

const runtime::Class& ExploringState::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<ExploringState>("game.state.ExploringState").parent<GameStateBase>().done();
    return c;
}
QV_REGISTER_CLASS(ExploringState)

ExploringState::ExploringState(World* world) : GameStateBase(world) {
    world->events->on("DialogueEnded", runtime::Callback<void(const event::GameEvent&)>::bind(
                                           this, &ExploringState::onDialogueEnded));
}

// Runs after any dialogue, not just a quest's: with no task pending the first step does nothing,
// but the quiet time still starts.
void ExploringState::onDialogueEnded(const event::GameEvent&) {
    acceptPendingTask();
    quietAfterTalk = TALK_AGAIN_DELAY;
}

void ExploringState::acceptPendingTask() {
    if (!pendingAcceptTask) return;
    // The task leaves the member before accept and emit run, so a handler that leads back here
    // finds nothing pending and the task is accepted once.
    std::shared_ptr<task::Task> task = std::move(pendingAcceptTask);
    pendingAcceptTask.reset();
    task->accept();
    world->events->emit(event::TaskAccepted{task});
}

// Compares squared distances, which order the same way as the distances themselves. A tie goes to
// A: with P at (0, 0), A at (3, 4) and B at (5, 0), both sides are 25 and the result is true.
bool ExploringState::isCloser(double px, double py, double ax, double ay, double bx, double by) {
    return (bx - px) * (bx - px) + (by - py) * (by - py) >= (ax - px) * (ax - px) + (ay - py) * (ay - py);
}

void ExploringState::update(double elapsed) {
    World& w = *world;
    w.timeController->update(elapsed);
    if (w.timeController->checkDayEnded()) {
        // The event carries the number before the current day: with getDay() at 4 it reports day
        // 3. Returning here leaves keys, task timers and the quiet time untouched for this frame.
        w.events->emit(event::DayEnded{w.timeController->getDay() - 1});
        return;
    }
    if (InputManager::justPressed(InputManager::Pause)) {
        // Hidden by hand, because the return skips updatePrompt and this update does not run while
        // another mode is on top.
        w.interactPrompt->hide();
        w.pauseMenu->open();
        return;
    }
    if (InputManager::justPressed(InputManager::QuestLog)) w.taskRenderer->toggle();
    // Without a bought item that unlocks "minimap", the key does nothing and the map gets no
    // positions.
    if (w.storeManager->hasUnlock("minimap")) {
        if (InputManager::justPressed(InputManager::Minimap)) w.minimapRenderer->toggle();
        w.minimapRenderer->updatePlayerPos(w.player->x, w.player->y);
    }
    // Found before the keys are handled, so the prompt at the end of the frame is given the same
    // target that Interact acted on.
    const std::optional<InteractTarget> target = findInteractTarget();
    // Read before the countdown, so the frame in which the delay runs out is still quiet: with
    // 0.01 left and 0.016 elapsed, quiet is true, quietAfterTalk drops to 0, and a press in the
    // next frame counts.
    const bool quiet = quietAfterTalk > 0;
    quietAfterTalk = std::max(0.0, quietAfterTalk - elapsed);
    if (InputManager::justPressed(InputManager::Interact) && target && !quiet) handleInteract(*target);
    // The snap is tried only on the key press, and the notice appears only if it fails.
    if (InputManager::justPressed(InputManager::Photo) && !w.taskManager->tryPhotoSnap(reachX(), reachY()))
        w.notice->show(noPhotoText(), Palette::WHITE);
    w.taskManager->updateProximity(w.player->x, w.player->y);
    w.taskManager->updateTimers(elapsed);
    updatePrompt(target);
}

namespace {
// An actor without an image counts as zero wide, which puts its prompt at its own x.
double imageWidth(const actor::Actor& actor) { return actor.image ? actor.image->width : 0; }
}  // namespace

double ExploringState::reachX() const { return world->player->x + world->player->get_width() / 2; }

double ExploringState::reachY() const { return world->player->y + world->player->get_height() / 2; }

// Every path through here either shows the prompt or hides it, so no bubble from an earlier frame
// stays behind at an old spot.
void ExploringState::updatePrompt(const std::optional<InteractTarget>& target) {
    World& w = *world;
    ui::InteractPrompt& prompt = *w.interactPrompt;
    // A bubble that would cover the cat's picture (the cat at a door, under the bubble's spot) rises
    // over the cat's head, bob and all.
    const auto showAt = [&](double x, double y, const std::string& text) {
        // Shown first so that the bubble's position and size can be read back for the overlap
        // test; a second showAt moves it if needed.
        prompt.showAt(x, y, text);
        const Player& cat = *w.player;
        const quorvane::QvSprite& bubble = *prompt.bubble;
        const double catLeft = cat.x - cat.offset->x, catTop = cat.y - cat.offset->y;
        // A rectangle overlap test with strict comparisons, so edges that merely touch do not
        // count. On overlap the bubble can only go up: y 50 with catTop 40 becomes 38, while a y
        // already above that stays.
        if (bubble.x < catLeft + cat.frameWidth && catLeft < bubble.x + bubble.get_width() &&
            bubble.y < catTop + cat.frameHeight && catTop < bubble.y + bubble.get_height())
            prompt.showAt(x, std::min(y, catTop - 2), text);
    };
    const auto atActor = [&](const actor::Actor& actor, int action) {
        showAt(actor.x + imageWidth(actor), actor.y + 1, InputManager::label(action));
    };
    const auto atPlace = [&](const location::Location& place, int action) {
        // Beside the point the bubble would lie on the character standing there, which is not what
        // the key acts on: over the point then, clear of the character.
        const auto actor = w.actorManager->getActorForLocation(place.id);
        // With no character, or with it walking along as an escort, nobody stands at the point and
        // the bubble can go beside it.
        if (!actor || w.taskManager->isLocationActorEscorting(place.id)) {
            showAt(place.x + 4, place.y - 2, InputManager::label(action));
            return;
        }
        // A provisional placement to learn the bubble's width for this label, which the final x
        // depends on.
        prompt.showAt(place.x, place.y - 2, InputManager::label(action));
        const double width = prompt.bubble->get_width();
        // Takes the further left of two spots: centred on the point, or ending 2 short of the
        // character. With place.x 100, width 20 and actor->x 104 these are 90 and 82, so 82 is
        // used.
        showAt(std::min(place.x - width / 2, actor->x - 2 - width), place.y - 2, InputManager::label(action));
    };
    // Searches from the same point as the photo key in update, so the prompt and the key are
    // judged from one position.
    if (const auto photo = w.taskManager->findPhotoTask(reachX(), reachY())) {
        const auto place = w.taskManager->photoTargetLocation(*photo);
        const auto actor = place ? w.actorManager->getActorForLocation(place->id) : nullptr;
        if (actor)
            atActor(*actor, InputManager::Photo);
        else if (place)
            atPlace(*place, InputManager::Photo);
        else
            prompt.hide();
        return;
    }
    if (!target) {
        prompt.hide();
        return;
    }
    if (const auto* chat = std::get_if<interact::Chat>(&*target)) {
        atActor(*chat->actor, InputManager::Interact);
    } else if (const auto* at = std::get_if<interact::Place>(&*target)) {
        atPlace(*at->place, InputManager::Interact);
    } else {
        const auto& giver = std::get<interact::QuestGiver>(*target);
        // The giver's character may be null and its task may have no location; with neither there
        // is no spot to point at.
        if (giver.actor)
            atActor(*giver.actor, InputManager::Interact);
        else if (giver.task->giverLocation)
            atPlace(*giver.task->giverLocation, InputManager::Interact);
        else
            prompt.hide();
    }
}

std::optional<InteractTarget> ExploringState::findInteractTarget() const {
    World& w = *world;
    // Reach runs from the middle of the cat's box to what the player sees: the nearest point of a
    // character's picture, a place's point.
    const double x = reachX(), y = reachY();
    // Asked first, so a task on offer wins over a chat or a place even when one of those is
    // nearer.
    if (auto task = w.taskManager->getIdleTaskNearGiver(x, y)) {
        std::optional<std::string> giverId;
        if (task->giverLocation) giverId = task->giverLocation->id;
        return interact::QuestGiver{task, w.actorManager->getActorForLocation(giverId)};
    }
    auto place = w.locationManager->getClosestLocation(x, y, INTERACT_RANGE);
    auto actor = w.actorManager->getClosestActor(x, y, INTERACT_RANGE);
    // The character walking behind the cat is no one to talk to.
    if (actor && actor->locationId && w.taskManager->isLocationActorEscorting(*actor->locationId))
        actor.reset();
    if (actor) {
        // A character stands at its place's door: in reach of both, the cat talks to the one it sees.
        if (!place || actor->locationId == place->id ||
            isCloser(x, y, actor->nearestX(x), actor->nearestY(y), place->x, place->y))
            return interact::Chat{actor};
        // Reached only when the place is not the character's own and is strictly nearer, since
        // isCloser gives ties to the character.
        return interact::Place{place};
    }
    if (place) return interact::Place{place};
    return std::nullopt;
}

namespace {
// "in the evening", "at night".
std::string timeOfDayPhrase(const std::string& name) {
    std::string lower = name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "night" ? "at night" : "in the " + lower;
}
}  // namespace

// Joins the times of a photo task that opens later: "Evening" and "Night" give "Come back in the
// evening or at night for this photo." With no such task, or one without times, the plain refusal
// is returned.
std::string ExploringState::noPhotoText() const {
    const auto later = world->taskManager->findPhotoTaskLater(reachX(), reachY());
    if (!later || !later->availableAt || later->availableAt->empty()) return "Nothing to photograph here.";
    std::string when;
    for (std::size_t i = 0; i < later->availableAt->size(); ++i)
        when += (i ? " or " : "") + timeOfDayPhrase((*later->availableAt)[i]);
    return "Come back " + when + " for this photo.";
}

void ExploringState::handleInteract(const InteractTarget& target) {
    World& w = *world;
    // Ignoring the press during a running dialogue also keeps the task pending on that dialogue
    // from being replaced.
    if (!w.dialogueManager || w.dialogueManager->active) return;
    Lines lines;
    if (const auto* chat = std::get_if<interact::Chat>(&target)) {
        lines.push_back(std::make_shared<DialogueLine>(chat->actor->id, chat->actor->defaultLine));
    } else if (const auto* at = std::get_if<interact::Place>(&target)) {
        if (at->place->id == "store") {
            w.storeUI->open();
            return;
        }
        // A place without a description has nothing to say.
        if (!at->place->description) return;
        lines.push_back(std::make_shared<DialogueLine>(World::OPENING_SPEAKER, at->place->description));
    } else {
        const auto& giver = std::get<interact::QuestGiver>(target);
        // A task that takes up carrying room is refused while the paws are full. The refusal is
        // only a line of dialogue: pendingAcceptTask is not set, so its end does not accept this
        // task.
        if (!giver.task->consumesCarry() || !w.taskManager->isCarryFull()) {
            lines = giver.task->startLines;
            if (lines.empty()) {
                // No opening to wait for: take the task at once rather than at some later chat's end.
                pendingAcceptTask = giver.task;
                acceptPendingTask();
                return;
            }
            // Set before startDialogue, so the task is already in place whenever DialogueEnded
            // arrives.
            pendingAcceptTask = giver.task;
        } else if (giver.actor) {
            lines.push_back(std::make_shared<DialogueLine>(
                giver.actor->id, std::string("Looks like your paws are already full!")));
        } else {
            lines.push_back(
                std::make_shared<DialogueLine>(World::OPENING_SPEAKER, std::string("My paws are full!")));
        }
    }
    w.dialogueManager->startDialogue(lines);
}

}  // namespace game::state
