/*
 * Runs the program's own tables and the places of its level map through a GameModel, then checks
 * the totals, the trace lines and one escort task's pay. SetUp gives every test a fresh model,
 * loading places first, the store next and the tasks last. The trace capture is declared ahead of
 * the model, so it is already listening when the model is built and loaded. The tests read those
 * lines and query the model's managers by id.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "GameTestSupport.h"
#include "game/GameModel.h"
#include "game/actor/ActorManager.h"
#include "game/item/ItemManager.h"
#include "game/location/LocationManager.h"
#include "game/store/StoreManager.h"
#include "game/task/TaskManager.h"
#include "kit/utils/Assets.h"
#include "runtime/Xml.h"

namespace {

using game::task::TaskState;

// The places of the map's "locations" layer, as the map loader hands them over.
std::vector<std::shared_ptr<game::location::Location>> mapPlaces() {
    std::vector<std::shared_ptr<game::location::Location>> places;
    const auto doc = runtime::Xml::parse(kit::utils::Assets::getText("assets/maps/level_1.tmx").value());
    for (pugi::xml_node layer : doc->child("map").children("objectgroup")) {
        if (std::string(layer.attribute("name").value()) != "locations") continue;
        for (pugi::xml_node object : layer.children("object")) {
            auto place = std::make_shared<game::location::Location>();
            place->name = object.attribute("name").value();
            place->x = object.attribute("x").as_double();
            place->y = object.attribute("y").as_double();
            for (pugi::xml_node p : object.child("properties").children("property"))
                if (std::string(p.attribute("name").value()) == "id")
                    place->id = p.attribute("value").value();
            // A place is kept only if it has an id, since the tables refer to places by id. If an
            // object carried several id properties, the last one would count.
            if (!place->id.empty()) places.push_back(place);
        }
    }
    return places;
}

// The model built from the program's own tables in the world's order.
class RealTables : public ::testing::Test {
protected:
    void SetUp() override {
        model.loadTables(mapPlaces());
        model.openStore(dialogue);
        model.loadTasks();
    }

    // Gives null when no task has the id, so a caller asserts on the result before using it.
    std::shared_ptr<game::task::Task> byId(const std::string& id) const {
        for (const auto& t : model.tasks->tasks)
            if (t->id == id) return t;
        return nullptr;
    }

    game::testbed::TraceCapture traces;
    std::shared_ptr<game::testbed::RecordingDialogue> dialogue =
        std::make_shared<game::testbed::RecordingDialogue>();
    game::GameModel model;
};

TEST_F(RealTables, EveryEntryLoads) {
    const auto& lines = traces.lines;
    // loadTasks runs last in SetUp, which is why its total is the last line captured.
    EXPECT_EQ(lines.back(), "Loaded 16 tasks.");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Loaded 16 locations from map."), 1);
    EXPECT_EQ(model.actors->actors.size(), 11u);
    EXPECT_EQ(model.items->items.size(), 9u);
    EXPECT_EQ(model.store->getItems().size(), 4u);
    // The totals alone would not tell which entry was lost, so the offending line itself is
    // printed on failure.
    for (const auto& line : lines) EXPECT_EQ(line.find("Skipping"), std::string::npos) << line;
    for (const auto& line : lines) EXPECT_EQ(line.find("Warning"), std::string::npos) << line;
    for (const char* id : {"running_shoes", "backpack", "map", "hat"})
        EXPECT_NE(model.store->getOverlay(id), nullptr) << id;
}

TEST_F(RealTables, TheEveningStrollPaysByDestination) {
    for (const auto& [to, pay] :
         std::vector<std::pair<std::string, int>>{{"park_fountain", 10}, {"beach", 16}}) {
        const auto stroll = byId("evening_stroll");
        ASSERT_NE(stroll, nullptr);
        // Both rounds use the same task object, and the first leaves it Delivered with a
        // destination chosen. Putting both fields back lets the second round choose again.
        stroll->state = TaskState::PickedUp;
        stroll->activeTo = nullptr;
        const auto place = model.places->getLocationById(to);
        stroll->escortX = place->x;
        stroll->escortY = place->y;
        // The escort's position and the position passed in are both the destination's own point,
        // so the distance is zero and a single step has to deliver.
        model.tasks->stepEscort(stroll, place->x, place->y);
        ASSERT_EQ(stroll->state, TaskState::Delivered) << to;
        EXPECT_EQ(stroll->resolveReward(), pay) << to;
        EXPECT_FALSE(stroll->resolveCompleteLines().empty()) << to;
    }
}

}  // namespace
