/*
 * Makes five parts at once and leaves the store and the task manager to later calls whose order
 * matters: the task manager takes the store pointer as it stands, so openStore has to run before
 * makeTasks or loadTasks if tasks are to get a store.
 */
#include "game/GameModel.h"

#include <utility>

#include "game/actor/ActorManager.h"
#include "game/event/EventBus.h"
#include "game/item/ItemManager.h"
#include "game/location/LocationManager.h"
#include "game/store/StoreManager.h"
#include "game/task/TaskManager.h"
#include "game/time/TimeController.h"

namespace game {

GameModel::GameModel()
    : bus(std::make_shared<event::EventBus>()),
      clock(std::make_shared<time::TimeController>()),
      actors(std::make_shared<actor::ActorManager>()),
      items(std::make_shared<item::ItemManager>()),
      places(std::make_shared<location::LocationManager>()) {}

GameModel::~GameModel() = default;

void GameModel::loadTables(const std::vector<std::shared_ptr<location::Location>>& mapPlaces) {
    actors->loadActors();
    items->loadItems();
    places->loadFromWorldMap(mapPlaces);
}

void GameModel::openStore(std::shared_ptr<dialogue::DialogueManager> dialogue) {
    store = std::make_shared<store::StoreManager>(std::move(dialogue), bus);
}

void GameModel::makeTasks() { tasks = std::make_shared<task::TaskManager>(store, bus, clock); }

void GameModel::loadTasks() {
    makeTasks();
    // Hands over the three managers as they stand now, so loadTables, or filling them by hand,
    // comes first.
    tasks->load(items, places, actors);
}

}  // namespace game
