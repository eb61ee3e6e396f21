#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/task/Task.h"
#include "runtime/Dynamic.h"
#include "runtime/OrderedMap.h"

namespace game::actor {
class ActorManager;
}
namespace game::event {
class EventBus;
}
namespace game::item {
class ItemManager;
}
namespace game::location {
class LocationManager;
}
namespace game::store {
class StoreManager;
}
namespace game::time {
class TimeController;
}

namespace game::task {

// Owns every task, in table order, and applies the rules of play: which tasks are offered, how many
// errands the cat carries, pick-ups and deliveries by the player's position, countdowns, photo
// snaps and where each task leads. It tells the game what happened only through the bus; every
// search takes the first match in table order, and nearness compares squared distances.
class TaskManager {
public:
    static constexpr double INTERACT_RADIUS = 16;
    static constexpr double INTERACT_RADIUS_SQ = 256;
    static constexpr double TIMER_WARN_THRESHOLD = 10;
    static constexpr const char* TABLE = "assets/data/tasks.json";

    std::vector<std::shared_ptr<Task>> tasks;
    std::shared_ptr<store::StoreManager> storeManager;
    std::shared_ptr<event::EventBus> events;
    std::shared_ptr<time::TimeController> timeController;
    // Null until load.
    std::shared_ptr<actor::ActorManager> actorManager;
    std::shared_ptr<location::LocationManager> locationManager;

    TaskManager(std::shared_ptr<store::StoreManager> storeManager, std::shared_ptr<event::EventBus> events,
                std::shared_ptr<time::TimeController> timeController);

    // The task table reader: every entry that passes its checks becomes a task, in order.
    void load(const std::shared_ptr<item::ItemManager>& itemManager,
              const std::shared_ptr<location::LocationManager>& locationManager,
              const std::shared_ptr<actor::ActorManager>& actorManager);
    // Null, after a trace, for an entry that is skipped.
    std::shared_ptr<Task> parseTask(const runtime::Dynamic& entry, const item::ItemManager& itemManager,
                                    const location::LocationManager& locationManager) const;
    static TaskType parseType(const std::optional<std::string>& text);

    bool canActivate(const Task& task) const;
    bool matchesTimeOfDay(const Task& task) const;
    bool isPrecursorComplete(const Task& task) const;
    bool isBlocked(const Task& task) const;
    // Whether a task given at the place is in progress: a giver offers one errand at a time.
    bool actorHasActiveTask(const std::string& placeId) const;
    static bool isInProgress(const Task& task);

    std::shared_ptr<Task> getIdleTaskNearGiver(double x, double y) const;
    int countCarried() const;
    int maxCarried() const;
    bool isCarryFull() const;
    // Whether the character of the place is walking with the player.
    bool isLocationActorEscorting(const std::string& placeId) const;
    std::shared_ptr<location::Location> photoTargetLocation(const Task& task) const;
    // The photo that can be taken from the point now: the sitter's picture or the place in reach.
    std::shared_ptr<Task> findPhotoTask(double x, double y) const;
    // An accepted photo that could be taken from the point at another time of day.
    std::shared_ptr<Task> findPhotoTaskLater(double x, double y) const;
    bool tryPhotoSnap(double x, double y);
    std::shared_ptr<location::Location> primaryDestination(const Task& task) const;

    void updateProximity(double x, double y);
    void stepDelivery(const std::shared_ptr<Task>& task, double x, double y);
    void stepEscort(const std::shared_ptr<Task>& task, double x, double y);
    void stepFind(const std::shared_ptr<Task>& task, double x, double y);
    std::shared_ptr<location::Location> findReachedRecipient(const Task& task, double x, double y) const;
    void updateTimers(double dt);

    static bool isNear(double x1, double y1, double x2, double y2);
    static bool isNearLoc(double x, double y, const location::Location& place);

    // Tasks named take the state; nothing else changes and nothing is emitted.
    void restoreStates(const runtime::OrderedMap<std::string, TaskState>& states);

private:
    // Whether the point is in reach of the character standing at the place (its picture), or of
    // the place's point when no character stands there.
    bool isNearPlaceOrItsCharacter(double x, double y, const location::Location& place) const;
};

}  // namespace game::task
