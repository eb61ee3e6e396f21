/*
 * Decides which tasks can be offered and moves the accepted ones on by the player's position and
 * the passing time. updateProximity() hands each task to the step for its kind, photo tasks wait
 * for tryPhotoSnap(), and updateTimers() runs the countdowns. A transition is made on the task
 * first and announced on the bus afterwards, so listeners find the new state. Without an actor
 * manager, the character lookups fall back to the places themselves.
 */
#include "game/task/TaskManager.h"

#include <algorithm>
#include <utility>

#include "game/actor/ActorManager.h"
#include "game/event/EventBus.h"
#include "game/location/LocationManager.h"
#include "game/store/StoreManager.h"
#include "game/time/TimeController.h"
#include "runtime/Numbers.h"

namespace game::task {

using location::Location;

TaskManager::TaskManager(std::shared_ptr<store::StoreManager> storeManager,
                         std::shared_ptr<event::EventBus> events,
                         std::shared_ptr<time::TimeController> timeController)
    : storeManager(std::move(storeManager)),
      events(std::move(events)),
      timeController(std::move(timeController)) {}

bool TaskManager::isInProgress(const Task& task) {
    return task.state == TaskState::Accepted || task.state == TaskState::PickedUp;
}

bool TaskManager::isPrecursorComplete(const Task& task) const {
    if (!task.precursorId) return true;
    for (const auto& other : tasks)
        if (other->id == task.precursorId) return other->state == TaskState::Delivered;
    // A precursor id that matches no task counts as not complete, so the dependent task is not
    // offered.
    return false;
}

bool TaskManager::isBlocked(const Task& task) const {
    if (!task.blockedByTasks) return false;
    for (const auto& other : tasks) {
        // Any state past Idle blocks, Delivered included, so two tasks that name each other form a
        // choice: accepting one shuts out the other.
        if (other->state == TaskState::Idle || !other->id) continue;
        const auto& blockers = *task.blockedByTasks;
        if (std::find(blockers.begin(), blockers.end(), *other->id) != blockers.end()) return true;
    }
    return false;
}

bool TaskManager::actorHasActiveTask(const std::string& placeId) const {
    for (const auto& other : tasks)
        if (other->giverLocation && other->giverLocation->id == placeId && isInProgress(*other)) return true;
    return false;
}

bool TaskManager::matchesTimeOfDay(const Task& task) const {
    if (!task.availableAt) return true;
    const std::string_view now = time::toString(timeController->getTimeOfDay());
    for (const std::string& name : *task.availableAt)
        if (name == now) return true;
    return false;
}

bool TaskManager::canActivate(const Task& task) const {
    if (task.state != TaskState::Idle) return false;
    if (!isPrecursorComplete(task)) return false;
    if (isBlocked(task)) return false;
    // A giver with one task in progress offers no second one until the first is delivered.
    if (task.giverLocation && actorHasActiveTask(task.giverLocation->id)) return false;
    return matchesTimeOfDay(task);
}

bool TaskManager::isNearPlaceOrItsCharacter(double x, double y, const Location& place) const {
    // If a character belongs to the place, its distance alone decides; standing on the place while
    // the character is out of reach does not count.
    if (actorManager)
        if (auto actor = actorManager->getActorForLocation(place.id))
            return actor->distanceSqFrom(x, y) <= INTERACT_RADIUS_SQ;
    return isNearLoc(x, y, place);
}

std::shared_ptr<Task> TaskManager::getIdleTaskNearGiver(double x, double y) const {
    // With several tasks on offer nearby, the first in table order wins.
    for (const auto& task : tasks)
        if (canActivate(*task) && task->giverLocation &&
            isNearPlaceOrItsCharacter(x, y, *task->giverLocation))
            return task;
    return nullptr;
}

// Counts from acceptance on, so an accepted delivery takes up a slot before its item is picked up.
int TaskManager::countCarried() const {
    int count = 0;
    for (const auto& task : tasks)
        if (task->consumesCarry() && isInProgress(*task)) ++count;
    return count;
}

int TaskManager::maxCarried() const { return runtime::wrapAdd(1, storeManager->totalCarryBonus()); }

// Equivalent to comparing with 1 + bonus, but without a sum that could overflow: with a bonus of
// 2, three carried tasks are full because 3 > 2.
bool TaskManager::isCarryFull() const { return countCarried() > storeManager->totalCarryBonus(); }

bool TaskManager::isLocationActorEscorting(const std::string& placeId) const {
    for (const auto& task : tasks)
        if (task->type == TaskType::Escort && task->state == TaskState::PickedUp && task->from &&
            task->from->id == placeId)
            return true;
    return false;
}

std::shared_ptr<Location> TaskManager::photoTargetLocation(const Task& task) const {
    // Each lookup that fails drops through to the first listed destination, and to null when there
    // is none.
    if (task.targetActorId && actorManager && locationManager) {
        if (auto actor = actorManager->getActorById(task.targetActorId)) {
            if (auto place = locationManager->getLocationById(actor->locationId)) return place;
        }
    }
    return task.tos.empty() ? nullptr : task.tos.front();
}

std::shared_ptr<Task> TaskManager::findPhotoTask(double x, double y) const {
    for (const auto& task : tasks) {
        if (task->type != TaskType::Photo || task->state != TaskState::Accepted) continue;
        if (!matchesTimeOfDay(*task)) continue;
        auto target = photoTargetLocation(*task);
        if (target && isNearPlaceOrItsCharacter(x, y, *target)) return task;
    }
    return nullptr;
}

// The counterpart of findPhotoTask(): finds a task whose target is in reach but whose time of day
// does not fit now.
std::shared_ptr<Task> TaskManager::findPhotoTaskLater(double x, double y) const {
    for (const auto& task : tasks) {
        if (task->type != TaskType::Photo || task->state != TaskState::Accepted || matchesTimeOfDay(*task))
            continue;
        auto target = photoTargetLocation(*task);
        if (target && isNearPlaceOrItsCharacter(x, y, *target)) return task;
    }
    return nullptr;
}

bool TaskManager::tryPhotoSnap(double x, double y) {
    auto task = findPhotoTask(x, y);
    if (!task) return false;
    // Storing the place fixes it for this task, as primaryDestination() returns activeTo before
    // looking up the character again.
    task->deliverAt(photoTargetLocation(*task));
    events->emit(event::TaskDelivered{task});
    return true;
}

std::shared_ptr<Location> TaskManager::primaryDestination(const Task& task) const {
    if (task.activeTo) return task.activeTo;
    if (task.type == TaskType::Photo) return photoTargetLocation(task);
    return task.tos.empty() ? nullptr : task.tos.front();
}

void TaskManager::updateProximity(double x, double y) {
    // The size is read again on each pass, because listeners run inside the steps and a list that
    // grows would invalidate iterators. The steps do not use the task reference after emitting.
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const std::shared_ptr<Task>& task = tasks[i];
        switch (task->type) {
            case TaskType::Delivery:
                stepDelivery(task, x, y);
                break;
            case TaskType::Find:
                stepFind(task, x, y);
                break;
            case TaskType::Escort:
                stepEscort(task, x, y);
                break;
            case TaskType::Photo:
                break;
        }
    }
}

void TaskManager::stepDelivery(const std::shared_ptr<Task>& task, double x, double y) {
    if (task->state == TaskState::Accepted && task->from && isNearLoc(x, y, *task->from)) {
        task->pickUp();
        events->emit(event::TaskPickedUp{task});
        // Returning here allows one transition per call, so a destination beside the pick-up place
        // is not reached until the next update.
        return;
    }
    if (task->state != TaskState::PickedUp) return;
    if (auto to = findReachedRecipient(*task, x, y)) {
        task->deliverAt(std::move(to));
        events->emit(event::TaskDelivered{task});
    }
}

void TaskManager::stepEscort(const std::shared_ptr<Task>& task, double x, double y) {
    if (task->state == TaskState::Accepted && task->from && isNearLoc(x, y, *task->from)) {
        // Set before the event goes out, so a follower made in response starts at the meeting
        // place, since EscortFollower::make() reads these two fields.
        task->escortX = task->from->x;
        task->escortY = task->from->y;
        task->pickUp();
        events->emit(event::TaskPickedUp{task});
        return;
    }
    if (task->state != TaskState::PickedUp) return;
    // Only the first destination near the player is tried for the escorted character.
    auto to = findReachedRecipient(*task, x, y);
    // The player and the escorted character must both be in reach of the same place; the player
    // arriving alone does not finish the task.
    if (to && isNearLoc(task->escortX, task->escortY, *to)) {
        task->deliverAt(std::move(to));
        events->emit(event::TaskDelivered{task});
    }
}

void TaskManager::stepFind(const std::shared_ptr<Task>& task, double x, double y) {
    // A find task has no pick-up step: it goes straight from Accepted to Delivered, so its
    // countdown does not start.
    if (task->state != TaskState::Accepted) return;
    if (auto to = findReachedRecipient(*task, x, y)) {
        task->deliverAt(std::move(to));
        events->emit(event::TaskDelivered{task});
    }
}

std::shared_ptr<Location> TaskManager::findReachedRecipient(const Task& task, double x, double y) const {
    for (const auto& to : task.tos)
        if (isNearLoc(x, y, *to)) return to;
    return nullptr;
}

void TaskManager::updateTimers(double dt) {
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const std::shared_ptr<Task>& task = tasks[i];
        task->update(dt);
        // Expiry is tested before the warning, so one long step that crosses both limits reports
        // only the expiry. expire() puts the task back to Accepted, ready for another pick-up.
        if (task->isExpired()) {
            task->expire();
            events->emit(event::TaskExpired{task});
            continue;
        }
        // The flag limits the warning to one per pick-up; a time limit no longer than the
        // threshold warns on the first tick that does not expire it.
        if (!task->warnPlayed && task->timeLimit && task->state == TaskState::PickedUp &&
            task->timeRemaining() <= TIMER_WARN_THRESHOLD) {
            task->warnPlayed = true;
            events->emit(event::TaskTimerWarned{task});
        }
    }
}

bool TaskManager::isNear(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // Comparing squares spares the root, and a distance of exactly the radius still counts as
    // near.
    return dx * dx + dy * dy <= INTERACT_RADIUS_SQ;
}

bool TaskManager::isNearLoc(double x, double y, const Location& place) {
    return isNear(x, y, place.x, place.y);
}

void TaskManager::restoreStates(const runtime::OrderedMap<std::string, TaskState>& states) {
    for (const auto& task : tasks) {
        if (!task->id) continue;
        // The state is assigned directly, past the transition guards, and nothing is emitted.
        // Tasks without an entry keep their state, and entries without a task are ignored.
        if (const TaskState* state = states.find(*task->id)) task->state = *state;
    }
}

}  // namespace game::task
