#pragma once

#include <memory>
#include <vector>

namespace game {

namespace actor {
class ActorManager;
}
namespace dialogue {
class DialogueManager;
}
namespace event {
class EventBus;
}
namespace item {
class ItemManager;
}
namespace location {
class Location;
class LocationManager;
}  // namespace location
namespace store {
class StoreManager;
}
namespace task {
class TaskManager;
}
namespace time {
class TimeController;
}

/// The game's model — the event bus, the clock, the characters, items, places, store and tasks — made
/// and wired in one order, by the world and by every test and benchmark that needs some of it. Made,
/// it holds the bus, the clock and empty managers of characters, items and places, which loadTables
/// fills from the program's tables (or a caller by hand); openStore then makes the store from its
/// table, and makeTasks or loadTasks the task manager. It draws nothing and owns no presentation.
struct GameModel {
    GameModel();
    ~GameModel();
    GameModel(const GameModel&) = delete;
    GameModel& operator=(const GameModel&) = delete;

    /// The characters and items from their tables, the places from the map's list.
    void loadTables(const std::vector<std::shared_ptr<location::Location>>& mapPlaces);
    /// The store from its table; after a purchase it starts the cat's line on the dialogue manager, if
    /// there is one.
    void openStore(std::shared_ptr<dialogue::DialogueManager> dialogue);
    /// A task manager with no tasks, paying through the store if one is open.
    void makeTasks();
    /// makeTasks, then the tasks from their table against the characters, items and places held.
    void loadTasks();

    std::shared_ptr<event::EventBus> bus;
    std::shared_ptr<time::TimeController> clock;
    std::shared_ptr<actor::ActorManager> actors;
    std::shared_ptr<item::ItemManager> items;
    std::shared_ptr<location::LocationManager> places;
    /// Null until openStore.
    std::shared_ptr<store::StoreManager> store;
    /// Null until makeTasks or loadTasks.
    std::shared_ptr<task::TaskManager> tasks;
};

}  // namespace game
