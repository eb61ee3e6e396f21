/*
 * Moves a task from Idle through Accepted and PickedUp to Delivered, with expiry stepping back
 * from PickedUp to Accepted. The countdown advances only in PickedUp and starts from zero at each
 * pick-up. The place given at delivery later selects the reward and the closing lines.
 */
#include "game/task/Task.h"

#include <limits>
#include <utility>

#include "game/item/Item.h"
#include "game/location/Location.h"
#include "runtime/Numbers.h"

namespace game::task {

void Task::accept() {
    if (state == TaskState::Idle) state = TaskState::Accepted;
}

void Task::pickUp() {
    if (state != TaskState::Accepted) return;
    state = TaskState::PickedUp;
    timeElapsed = 0;
    warnPlayed = false;
}

void Task::deliverAt(std::shared_ptr<location::Location> place) {
    // Accepted is enough here because find and photo tasks are delivered without a pick-up.
    if (state != TaskState::Accepted && state != TaskState::PickedUp) return;
    state = TaskState::Delivered;
    activeTo = std::move(place);
}

void Task::expire() {
    if (state != TaskState::PickedUp) return;
    state = TaskState::Accepted;
    timeElapsed = 0;
    warnPlayed = false;
}

void Task::update(double dt) {
    if (state == TaskState::PickedUp && timeLimit) timeElapsed += dt;
}

bool Task::isExpired() const {
    return timeLimit && state == TaskState::PickedUp && timeElapsed >= *timeLimit;
}

double Task::timeRemaining() const {
    if (!timeLimit) return std::numeric_limits<double>::infinity();
    const double left = *timeLimit - timeElapsed;
    return left < 0 ? 0 : left;
}

int Task::resolveReward() const {
    if (activeTo) {
        // The pointer is tested, not the amount, so a reward of 0 filed for the destination still
        // wins over the task's own.
        if (const int* byTo = rewardsByTo.find(activeTo->id)) return *byTo;
    }
    if (reward) return runtime::toInt(*reward);
    if (item) return item->value;
    return 0;
}

const Task::Lines& Task::resolveCompleteLines() const {
    if (activeTo) {
        if (const Lines* byTo = completeLinesByTo.find(activeTo->id)) return *byTo;
    }
    return completeLines;
}

}  // namespace game::task
