/*
 * These tests check which places carry a marker, what its label says and where it is drawn, as
 * tasks move through their states. The fixture loads three places and builds a renderer over them
 * and a task manager; a test then adds tasks straight to the manager's list and runs the
 * renderer's update. Markers follow the tasks only at an update, so each change of state needs one
 * before it can be seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/event/EventBus.h"
#include "game/item/Item.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/location/LocationRenderer.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/time/TimeController.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvSprite.h"
#include "quorvane/text/QvBitmapText.h"

namespace {

using game::location::LocationRenderer;
using game::task::Task;
using game::task::TaskState;
using game::task::TaskType;

class LocationRendererTest : public ::testing::Test {
protected:
    // The game object is made first because the renderer's bob depends on its tick count. The
    // places must also be loaded before the renderer is made, as it builds its markers from them:
    // a later test uses a marker before any update has run.
    void SetUp() override {
        quorvane::QvG::game = std::make_shared<quorvane::QvGame>(0, 0, std::nullopt, 60, 60, true);
        std::vector<std::shared_ptr<game::location::Location>> list;
        for (const auto& [id, x, y] : std::vector<std::tuple<std::string, double, double>>{
                 {"home", 40, 50}, {"shop", 100, 60}, {"park", 200, 70}}) {
            auto p = std::make_shared<game::location::Location>();
            p->id = id;
            p->name = id;
            p->x = x;
            p->y = y;
            list.push_back(p);
        }
        places.loadFromWorldMap(list);
        bread->id = "bread";
        bread->name = "Bread";
        renderer = LocationRenderer::make(places, tasks);
    }
    void TearDown() override {
        // The renderer goes while the global game is still set, in the reverse of the order of
        // SetUp.
        renderer->destroy();
        quorvane::QvG::game = nullptr;
    }

    // Adds a task directly, past the manager's own rules for accepting one. The places are looked
    // up by id so that the task points at the same objects the renderer marks. The returned task
    // is shared with the list, so a test can change its state afterwards.
    std::shared_ptr<Task> add(TaskType type, TaskState state, const char* from, std::vector<const char*> tos,
                              bool withItem, const char* name = "Job") {
        auto t = std::make_shared<Task>();
        t->type = type;
        t->state = state;
        t->name = name;
        if (withItem) t->item = bread;
        // A null name means no starting place; it must be tested first, since a string cannot be
        // built from a null pointer.
        if (from) t->from = places.getLocationById(std::string(from));
        for (auto* to : tos) t->tos.push_back(places.getLocationById(std::string(to)));
        tasks->tasks.push_back(t);
        return t;
    }

    // "id=label" for every visible marker, in place order.
    std::vector<std::string> shown() {
        // The update comes first so that the result reflects the task states as they are at this
        // call.
        renderer->update(0);
        std::vector<std::string> out;
        for (auto& [id, marker] : renderer->markerMap)
            if (marker->visible) out.push_back(id + "=" + marker->label->text.value_or(""));
        return out;
    }

    game::location::LocationManager places;
    std::shared_ptr<game::item::Item> bread = std::make_shared<game::item::Item>();
    // The first argument, the store, is null: these tests only fill the task list and let the
    // renderer read it.
    std::shared_ptr<game::task::TaskManager> tasks = std::make_shared<game::task::TaskManager>(
        nullptr, std::make_shared<game::event::EventBus>(), std::make_shared<game::time::TimeController>());
    std::shared_ptr<LocationRenderer> renderer;
};

using List = std::vector<std::string>;

// An accepted delivery marks where the item is fetched, a picked-up one marks every destination,
// and a delivered one marks nothing. The label is the item's name, not the task's "Job".
TEST_F(LocationRendererTest, MarksFollowTaskStates) {
    auto delivery = add(TaskType::Delivery, TaskState::Accepted, "home", {"shop", "park"}, true);
    EXPECT_EQ(shown(), (List{"home=Bread"}));
    delivery->state = TaskState::PickedUp;
    EXPECT_EQ(shown(), (List{"shop=Bread", "park=Bread"}));
    delivery->state = TaskState::Delivered;
    EXPECT_EQ(shown(), List{});
}

TEST_F(LocationRendererTest, KindsWithoutPickUp) {
    struct Row {
        TaskType type;
        const char* from;
        std::vector<const char*> tos;
        List expected;
    };
    // Without an item the label falls back to the task's name. A photo task with no destination
    // marks nothing, and an accepted escort marks its start only.
    const std::vector<Row> rows = {
        {TaskType::Find, nullptr, {"shop", "park"}, {"shop=Job", "park=Job"}},
        {TaskType::Photo, nullptr, {"park"}, {"park=Job"}},
        {TaskType::Photo, nullptr, {}, {}},
        {TaskType::Escort, "home", {"park"}, {"home=Job"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        // The renderer lives on across the rows, so markers left from the row before must be
        // hidden again by the next update.
        tasks->tasks.clear();
        add(row.type, TaskState::Accepted, row.from, row.tos, false);
        // An idle task aimed at the shop is added last, so its text would show there if idle tasks
        // were not passed over.
        add(row.type, TaskState::Idle, "shop", {"shop"}, false, "idle");
        EXPECT_EQ(shown(), row.expected);
    }
}

TEST_F(LocationRendererTest, LaterTaskTextWins) {
    add(TaskType::Find, TaskState::Accepted, nullptr, {"shop"}, false, "First");
    // Both tasks mark the shop and the one later in the list sets the text. It also shows that a
    // picked-up find task still marks its destinations.
    add(TaskType::Find, TaskState::PickedUp, nullptr, {"shop"}, false, "Second");
    EXPECT_EQ(shown(), (List{"shop=Second"}));
}

TEST_F(LocationRendererTest, BobAndLabelPlacement) {
    add(TaskType::Find, TaskState::Accepted, nullptr, {"shop"}, false, "Two\nlines");
    auto& marker = *renderer->markerMap["shop"];
    const double h = marker.sprite->get_height();
    EXPECT_DOUBLE_EQ(marker.sprite->x, 100 - marker.sprite->get_width() / 2);
    // The three ticks take the bob through its middle and both ends: the sine is 0 at 0, nearly 1
    // at 157 and nearly -1 at 471. The sprite's y is thus 52 - h, about 54 - h and about 50 - h.
    for (int ticks : {0, 157, 471}) {
        SCOPED_TRACE(ticks);
        quorvane::QvG::game->ticks = ticks;
        // Markers are placed before the tasks set their texts: a new text is centred a frame later.
        renderer->update(0);
        renderer->update(0);
        EXPECT_DOUBLE_EQ(marker.sprite->y, 60 - (h + 8) + 2 * std::sin(ticks / 100.0));
        EXPECT_DOUBLE_EQ(marker.label->x, 100 - marker.label->get_width() / 2);
        EXPECT_DOUBLE_EQ(marker.label->y, marker.sprite->y - marker.label->get_height() - 2);
    }
    // Two lines: the label is as tall as two lines and as wide as the longer one.
    auto one = quorvane::text::QvBitmapText::make(0, 0, std::string("Two"), marker.label->font);
    // A single line in the same font is the measure; the factor 1.5 proves a second line without
    // fixing the exact line spacing.
    EXPECT_GT(marker.label->get_height(), one->get_height() * 1.5);
    EXPECT_EQ(marker.label->alignment, "center");
    one->destroy();
}

}  // namespace
