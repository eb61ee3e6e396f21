#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../GameTestSupport.h"
#include "game/GameModel.h"
#include "game/actor/ActorManager.h"
#include "game/event/EventBus.h"
#include "game/item/ItemManager.h"
#include "game/location/LocationManager.h"
#include "game/store/StoreManager.h"
#include "game/task/TaskManager.h"
#include "game/time/TimeController.h"

namespace game::testbed {

// The model a task manager needs, built in the world's order from small tables: places on a line
// (home 0, shop 100, park 200, beach 300, pier 316 on the x axis), the item "bread" worth 4, the
// character "ann" standing at home, and store items "bag" (carry 1) and "half" (carry 0.5).
class TaskWorld : public ::testing::Test {
protected:
    void build(const std::string& tasksJson) {
        assets.text("assets/data/tasks.json", tasksJson)
            .text(
                "assets/data/store.json",
                R"([{"id": "bag", "price": 0, "carryBonus": 1}, {"id": "half", "price": 0, "carryBonus": 0.5}])")
            .install();
        std::vector<std::shared_ptr<location::Location>> list;
        for (const auto& [id, x] : std::vector<std::pair<std::string, double>>{
                 {"home", 0}, {"shop", 100}, {"park", 200}, {"beach", 300}, {"pier", 316}}) {
            auto place = std::make_shared<location::Location>();
            place->id = id;
            place->name = id;
            place->x = x;
            list.push_back(place);
        }
        places->loadFromWorldMap(list);
        auto bread = std::make_shared<item::Item>();
        bread->id = "bread";
        bread->value = 4;
        items->items.set("bread", bread);
        auto ann = std::make_shared<actor::Actor>();
        ann->id = "ann";
        ann->locationId = "home";
        actors->actors.set("ann", ann);
        model.openStore(dialogue);
        model.loadTasks();
        traces.take();
    }

    // The names of the queued events, which are then dropped.
    std::vector<std::string> drain() {
        std::vector<std::string> names;
        for (const auto& e : bus->queue) names.emplace_back(e.name());
        bus->queue.clear();
        return names;
    }

    std::shared_ptr<task::Task> task(std::size_t i) { return manager->tasks.at(i); }

    TraceCapture traces;
    TempAssets assets;
    std::shared_ptr<RecordingDialogue> dialogue = std::make_shared<RecordingDialogue>();
    GameModel model;
    // The model's parts by the names the task tests use.
    std::shared_ptr<event::EventBus>& bus = model.bus;
    std::shared_ptr<time::TimeController>& clock = model.clock;
    std::shared_ptr<item::ItemManager>& items = model.items;
    std::shared_ptr<location::LocationManager>& places = model.places;
    std::shared_ptr<actor::ActorManager>& actors = model.actors;
    std::shared_ptr<store::StoreManager>& store = model.store;
    std::shared_ptr<task::TaskManager>& manager = model.tasks;
};

}  // namespace game::testbed
