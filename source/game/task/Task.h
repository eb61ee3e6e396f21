#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/task/TaskState.h"
#include "game/task/TaskType.h"
#include "runtime/OrderedMap.h"

namespace game::dialogue {
class DialogueLine;
}
namespace game::item {
class Item;
}
namespace game::location {
class Location;
}

namespace game::task {

// One task of the task table: its kind, giver, item and places, progress, optional countdown,
// dialogue and reward. Transitions are guarded by the state and otherwise ignored; the task emits
// nothing (the task manager announces what happens).
class Task {
public:
    using Lines = std::vector<std::shared_ptr<dialogue::DialogueLine>>;

    std::optional<std::string> id;
    TaskType type = TaskType::Delivery;
    // Must be Delivered before this task is offered.
    std::optional<std::string> precursorId;
    // Once any of these has left Idle, this task is no longer offered.
    std::optional<std::vector<std::string>> blockedByTasks;
    std::optional<std::string> name;
    std::optional<std::string> description;
    std::shared_ptr<item::Item> item;
    std::shared_ptr<location::Location> giverLocation;
    // Pick-up place (Delivery) or meeting place (Escort).
    std::shared_ptr<location::Location> from;
    std::vector<std::shared_ptr<location::Location>> tos;
    // Where the task was completed.
    std::shared_ptr<location::Location> activeTo;
    // The character whose place is a photo task's target.
    std::optional<std::string> targetActorId;
    TaskState state = TaskState::Idle;
    // Seconds; none means untimed.
    std::optional<double> timeLimit;
    // Seconds spent in PickedUp so far.
    double timeElapsed = 0;
    bool warnPlayed = false;
    // Times of day at which the task is offered; none means at any time.
    std::optional<std::vector<std::string>> availableAt;
    Lines startLines;
    Lines completeLines;
    runtime::OrderedMap<std::string, Lines> completeLinesByTo;
    runtime::OrderedMap<std::string, int> rewardsByTo;
    std::optional<double> reward;
    // The escorted character's position, written by the escort follower.
    double escortX = 0;
    double escortY = 0;

    Task() = default;

    void accept();
    void pickUp();
    void deliverAt(std::shared_ptr<location::Location> place);
    void expire();
    void update(double dt);

    bool isExpired() const;
    // +infinity when untimed, never below 0.
    double timeRemaining() const;
    bool isComplete() const { return state == TaskState::Delivered; }
    bool consumesCarry() const { return type == TaskType::Delivery || type == TaskType::Escort; }
    // By the reached destination, else the task's own, else the item's value, else 0.
    int resolveReward() const;
    const Lines& resolveCompleteLines() const;
};

}  // namespace game::task
