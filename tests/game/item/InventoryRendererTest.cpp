/*
 * Checks that the inventory bar mirrors the items of picked-up tasks, in task order, in three
 * slots along the bottom right of the screen. Tests edit the task list directly and then call
 * shown(), which updates the renderer and turns the slots into numbers. The renderer joins the
 * carried item ids into a key and reloads icons only when that key changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/event/EventBus.h"
#include "game/item/InventoryRenderer.h"
#include "game/item/Item.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/time/TimeController.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/util/QvColor.h"

namespace {

using game::item::InventoryRenderer;
using game::task::TaskState;

class InventoryRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is a global that other tests share, so it is saved here and restored in
        // TearDown. It is set before make(), because the slots have their places as soon as the
        // renderer exists.
        w = quorvane::QvG::width, h = quorvane::QvG::height;
        quorvane::QvG::width = 240;
        quorvane::QvG::height = 160;
        // Icons of distinct sizes, so a slot's frame tells which item it shows.
        for (int i = 0; i < 4; ++i) {
            auto item = std::make_shared<game::item::Item>();
            item->id = std::string(1, static_cast<char>('a' + i));
            auto source = quorvane::QvSprite::make();
            source->makeGraphic(8 + i, 8, quorvane::util::QvColor::WHITE, true);
            item->image = source->graphic;
            sources.push_back(source);
            items.push_back(item);
        }
        inventory = InventoryRenderer::make(tasks);
    }
    void TearDown() override {
        // The inventory goes first, as its slots still show graphics that came from the source
        // sprites.
        inventory->destroy();
        for (auto& s : sources) s->destroy();
        quorvane::QvG::width = w, quorvane::QvG::height = h;
    }

    // A negative index gives a task without an item.
    std::shared_ptr<game::task::Task> add(int item, TaskState state = TaskState::PickedUp) {
        auto t = std::make_shared<game::task::Task>();
        t->state = state;
        if (item >= 0) t->item = items[static_cast<std::size_t>(item)];
        tasks->tasks.push_back(t);
        return t;
    }
    // The source width of each visible slot's graphic, left to right; hidden slots read 0.
    std::vector<int> shown() {
        inventory->update(0);
        std::vector<int> out;
        // Icons are 8 to 11 px wide, so the result is the item's index plus one: "a" reads 1 and
        // "d", at 11 px, reads 4.
        for (auto& slot : inventory->slots) out.push_back(slot->visible ? slot->frameWidth - 8 + 1 : 0);
        return out;
    }

    int w = 0, h = 0;
    std::vector<std::shared_ptr<quorvane::QvSprite>> sources;
    std::vector<std::shared_ptr<game::item::Item>> items;
    std::shared_ptr<game::task::TaskManager> tasks = std::make_shared<game::task::TaskManager>(
        nullptr, std::make_shared<game::event::EventBus>(), std::make_shared<game::time::TimeController>());
    std::shared_ptr<InventoryRenderer> inventory;
};

using Counts = std::vector<int>;

TEST_F(InventoryRendererTest, SlotsAndEmptyKey) {
    // Slots are 16 px wide with 4 px between them: the last ends at 216 + 16 = 232, 8 px short of
    // the 240 px edge, and the row ends at 140 + 16 = 156 of 160.
    const double xs[] = {176, 196, 216};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(inventory->slots[i]->x, xs[i]);
        EXPECT_EQ(inventory->slots[i]->y, 140);
    }
    EXPECT_EQ(shown(), (Counts{0, 0, 0}));
    EXPECT_EQ(inventory->lastKey, "");
}

TEST_F(InventoryRendererTest, CarriedItemsInTaskOrder) {
    add(1, TaskState::Accepted);
    add(2);
    add(-1);
    // Only "c" shows: the accepted task is not carried yet, and the one without an item is skipped
    // without leaving a gap.
    EXPECT_EQ(shown(), (Counts{3, 0, 0}));
    // The icon is 10 by 8 px, so the slot stretches it to a fixed 16 by 16.
    EXPECT_EQ(inventory->slots[0]->get_width(), 16);
    EXPECT_EQ(inventory->slots[0]->height, 16);
    add(2);
    EXPECT_EQ(shown(), (Counts{3, 3, 0}));
    tasks->tasks[0]->state = TaskState::PickedUp;
    add(0);
    add(3);
    EXPECT_EQ(shown(), (Counts{2, 3, 3})) << "table order, the fourth not shown";
    // The key lists all five carried items, including the two that find no slot, and repeats an id
    // carried twice.
    EXPECT_EQ(inventory->lastKey, "b,c,c,a,d,");
    tasks->tasks[0]->state = TaskState::Delivered;
    // With "b" delivered the rest move up, and "a" enters the last slot.
    EXPECT_EQ(shown(), (Counts{3, 3, 1}));
    tasks->tasks[1]->state = TaskState::Delivered;
    tasks->tasks[3]->state = TaskState::Delivered;
    EXPECT_EQ(shown(), (Counts{1, 4, 0}));
}

TEST_F(InventoryRendererTest, UnchangedKeyDoesNotReload) {
    add(0);
    // Loads the icon and stores the key, so that the later update has something to compare with.
    shown();
    auto frames = inventory->slots[0]->frames;
    // The same item id under another task keeps the loaded icon.
    tasks->tasks.clear();
    auto other = add(1);
    // A copy, so that the new id does not leak into the shared item. It keeps the 9 px image of
    // "b", which would read 2 if the slot were reloaded; because the key holds ids alone, the slot
    // stays at 1 with the same frames.
    other->item = std::make_shared<game::item::Item>(*items[1]);
    other->item->id = "a";
    EXPECT_EQ(shown(), (Counts{1, 0, 0}));
    EXPECT_EQ(inventory->slots[0]->frames, frames);
}

}  // namespace
