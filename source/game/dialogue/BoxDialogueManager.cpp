/*
 * Runs a conversation as a queue of box-sized pieces. startDialogue splits the given lines and
 * opens the box, or extends the queue when a conversation is already running. update then moves
 * through the queue on each Interact press until it is used up. DialogueStarted and DialogueEnded
 * bracket the whole run, not the single lines.
 */
#include "game/dialogue/BoxDialogueManager.h"

#include <string>

#include "InputManager.h"
#include "game/actor/ActorManager.h"
#include "game/dialogue/DialogueBox.h"
#include "game/event/EventBus.h"
#include "game/sfx/SfxManager.h"
#include "quorvane/QvState.h"
#include "runtime/Utf8.h"

namespace game::dialogue {

BoxDialogueManager::BoxDialogueManager(std::shared_ptr<actor::ActorManager> actorManager,
                                       std::shared_ptr<sfx::SfxManager> sfxManager,
                                       std::shared_ptr<event::EventBus> events)
    : box(DialogueBox::make()),
      actorManager(std::move(actorManager)),
      sfxManager(std::move(sfxManager)),
      events(std::move(events)) {}

void BoxDialogueManager::addToState(quorvane::QvState& state) { state.add(box); }

// Packs words greedily into pieces that keep the speaker. If the limit were 10, "the old mill
// pond" would become "the old" and "mill pond". A single word over the limit is not cut but stands
// as its own, longer piece.
BoxDialogueManager::Lines BoxDialogueManager::splitLine(const std::shared_ptr<DialogueLine>& line) {
    const std::string text = line->text.value_or(std::string());
    if (runtime::utf8::length(text) <= static_cast<std::size_t>(MAX_CHARS)) return {line};
    Lines pieces;
    std::string current;
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = text.find(' ', start);
        const std::string word =
            text.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        if (current.empty()) {
            current = word;
        } else {
            std::string candidate = current + " " + word;
            if (runtime::utf8::length(candidate) > static_cast<std::size_t>(MAX_CHARS)) {
                pieces.push_back(std::make_shared<DialogueLine>(line->actorId, current));
                current = word;
            } else {
                current = std::move(candidate);
            }
        }
        // The last word has been taken in; what is still in current is stored after the loop.
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    if (!current.empty()) pieces.push_back(std::make_shared<DialogueLine>(line->actorId, current));
    return pieces;
}

void BoxDialogueManager::startDialogue(const Lines& given) {
    if (given.empty()) return;
    Lines pieces;
    for (const auto& line : given) {
        if (!line) continue;
        for (auto& piece : splitLine(line)) pieces.push_back(std::move(piece));
    }
    // Lines of nothing but blanks leave no piece to show: treated as an empty list.
    if (pieces.empty()) return;
    // The new pieces wait behind those already queued. The box and lineIdx stay as they are, and
    // no second DialogueStarted is sent.
    if (active) {
        lines.insert(lines.end(), pieces.begin(), pieces.end());
        return;
    }
    lines = std::move(pieces);
    lineIdx = 0;
    active = true;
    // The press that opened the conversation may still count as just pressed in the coming update,
    // which would skip ahead at once; that update is therefore passed over.
    suppressAdvance = true;
    showLine(*lines[0]);
    events->emit(event::DialogueStarted{});
}

void BoxDialogueManager::showLine(const DialogueLine& line) {
    std::shared_ptr<actor::Actor> speaker = actorManager ? actorManager->getActorById(line.actorId) : nullptr;
    box->show(line, speaker,
              runtime::Callback<void(const std::string&, double)>::bind(sfxManager.get(),
                                                                        &sfx::SfxManager::playVoiceChar));
}

void BoxDialogueManager::update(double) {
    if (!active) return;
    if (suppressAdvance) {
        suppressAdvance = false;
        return;
    }
    if (!InputManager::justPressed(InputManager::Interact)) return;
    // True means the box used the press itself, so the queue stays on this line.
    if (box->advance()) return;
    ++lineIdx;
    if (lineIdx < static_cast<int>(lines.size())) {
        showLine(*lines[static_cast<std::size_t>(lineIdx)]);
        return;
    }
    // Cleared before the event goes out, so a listener that calls startDialogue opens a new
    // conversation instead of adding to the finished one.
    active = false;
    box->hide();
    events->emit(event::DialogueEnded{});
}

}  // namespace game::dialogue
