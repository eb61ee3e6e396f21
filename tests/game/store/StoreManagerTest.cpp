/*
 * Runs StoreManager on a small JSON table and checks listing, purchases, coins, restoring, bonuses
 * and overlay sprites. The manager reads the table while it is constructed, so the assets are
 * installed before it is made. Results are seen in the manager's own state, in the bus queue,
 * which is not flushed here, and in the dialogues that a recording object collects. drain()
 * returns the queued events and empties the queue, so a test calls it before the step it wants to
 * watch alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../GameTestSupport.h"
#include "game/dialogue/DialogueLine.h"
#include "game/event/EventBus.h"
#include "game/store/StoreManager.h"
#include "quorvane/QvSprite.h"
#include "quorvane/graphics/QvGraphic.h"

namespace {

using game::event::GameEvent;
using game::store::StoreManager;
using Names = std::vector<std::string>;

class Store : public ::testing::Test {
protected:
    void SetUp() override {
        // Besides whole items the table has one without a price, an object without an id and a
        // bare string. The string is skipped, and the object without an id is listed but not
        // filed: 6 items, 5 ids.
        assets
            .text("assets/data/store.json", R"([
            {"id": "shoes", "price": 30, "speedBonus": 10, "dialogue": "Zoom!", "overlay": "assets/images/o.png"},
            {"id": "bag", "price": 40, "carryBonus": 1},
            {"id": "map", "price": 25, "unlocks": ["minimap"], "carryBonus": 2, "speedBonus": 2.5},
            {"id": "free", "price": 0, "carryBonus": 0.5},
            {"id": "relic"},
            {"name": "Nameless", "price": 1},
            "junk"
        ])")
            .image("assets/images/o.png")
            .install();
        store = std::make_shared<StoreManager>(dialogue, bus);
        traces.take();
    }

    // Names of the queued events, CoinsChanged with its change and total; the
    // queue is then dropped.
    Names drain() {
        Names names;
        for (const auto& e : bus->queue) {
            std::string name(e.name());
            // Coin events carry their numbers into the name, as in "CoinsChanged(-30,0)", so one
            // list comparison checks order and amounts together.
            if (const auto* c = std::get_if<GameEvent::CoinsChanged>(&e))
                name += "(" + std::to_string(c->delta) + "," + std::to_string(c->total) + ")";
            names.push_back(name);
        }
        bus->queue.clear();
        return names;
    }

    game::testbed::TraceCapture traces;
    game::testbed::TempAssets assets;
    std::shared_ptr<game::event::EventBus> bus = std::make_shared<game::event::EventBus>();
    std::shared_ptr<game::testbed::RecordingDialogue> dialogue =
        std::make_shared<game::testbed::RecordingDialogue>(bus);
    // Declared last and therefore destroyed first, while the bus, the dialogue and the assets
    // still exist.
    std::shared_ptr<StoreManager> store;
};

TEST_F(Store, TableIsListedAndFiledById) {
    ASSERT_EQ(store->getItems().size(),
              6u);  // the element that is not an object is left out
    // The keys keep the order of the table.
    EXPECT_EQ(store->itemMap.keys(), (Names{"shoes", "bag", "map", "free", "relic"}));
    EXPECT_TRUE(store->getItemById("bag") == store->getItems()[1]);  // the record itself
    EXPECT_TRUE(store->getItemById("nope").isNull());
    ASSERT_NE(store->getOverlay("shoes"), nullptr);  // never bought, still made
    EXPECT_EQ(store->getOverlay("bag"), nullptr);
    EXPECT_EQ(store->getOverlay("nope"), nullptr);
}

TEST_F(Store, PurchasesInEventOrder) {
    store->addCoins(30);
    store->setOpen(true);
    drain();
    const auto bought = store->purchase("shoes");  // price equal to the coins
    EXPECT_TRUE(bought == store->getItemById("shoes"));
    EXPECT_EQ(store->coins, 0);
    EXPECT_FALSE(store->isOpen);
    ASSERT_EQ(bus->queue.size(), 4u);
    // Read before drain(), which clears the queue. Index 1 is the purchase, because the coin
    // change is queued ahead of it.
    EXPECT_TRUE(std::get<GameEvent::ItemPurchased>(bus->queue[1]).item == bought);  // the store's own record
    EXPECT_EQ(drain(), (Names{"CoinsChanged(-30,0)", "ItemPurchased", "StoreClosed", "DialogueStarted"}));
    ASSERT_EQ(dialogue->started.size(), 1u);
    ASSERT_EQ(dialogue->started[0].size(), 1u);
    EXPECT_EQ(dialogue->started[0][0]->actorId, "tibby");
    EXPECT_EQ(dialogue->started[0][0]->text, "Zoom!");

    // Closed store, price 0: no CoinsChanged, no StoreClosed; the line still
    // follows, with no text.
    EXPECT_FALSE(store->purchase("free").isNull());
    EXPECT_EQ(drain(), Names{"ItemPurchased"});
    // The dialogue was asked to start again although no DialogueStarted was queued, so the event
    // list alone would not show it.
    ASSERT_EQ(dialogue->started.size(), 2u);
    EXPECT_EQ(dialogue->started[1][0]->text, std::nullopt);
    EXPECT_EQ(store->getAllPurchased(), (Names{"shoes", "free"}));
}

TEST_F(Store, FailedPurchasesChangeNothing) {
    // One coin short of the bag's price of 40.
    store->addCoins(39);
    drain();
    for (const char* id : {"nope", "bag", "relic", ""}) {  // unknown, too dear, no price, a nameless offer
        EXPECT_TRUE(store->purchase(id).isNull()) << id;
    }
    ASSERT_FALSE(store->purchase("free").isNull());
    drain();
    // An item is sold once; buying it again returns null, even at price 0.
    EXPECT_TRUE(store->purchase("free").isNull());  // twice
    EXPECT_EQ(store->coins, 39);
    EXPECT_TRUE(drain().empty());
    EXPECT_EQ(dialogue->started.size(), 1u);
}

TEST_F(Store, CoinsAndOpeningEmitOnlyOnChange) {
    // Adding 0 is no change and queues nothing. Taking 5 from an empty purse is allowed and leaves
    // -5, as there is no floor at zero.
    store->addCoins(0);
    store->addCoins(-5);
    store->setOpen(true);
    store->setOpen(true);
    store->setOpen(false);
    store->setOpen(false);
    EXPECT_EQ(drain(), (Names{"CoinsChanged(-5,-5)", "StoreOpened", "StoreClosed"}));
    store->addCoins(2147483647);
    store->addCoins(10);  // wraps like the 32-bit sum it is
    // -5 + 2147483647 + 10 = 2147483652, and less 2^32 that is -2147483644.
    EXPECT_EQ(store->coins, -2147483644);
}

TEST_F(Store, RestoreDropsUnknownIdsAndEmitsNothing) {
    // Opened first, to show that restoring leaves the open state alone.
    store->setOpen(true);
    drain();
    store->restore(40, {"bag", "ghost"});
    EXPECT_EQ(store->coins, 40);
    EXPECT_EQ(store->getAllPurchased(), Names{"bag"});
    EXPECT_TRUE(store->isOpen);
    EXPECT_TRUE(drain().empty());
}

TEST_F(Store, BonusesAndUnlocksOfBoughtItems) {
    EXPECT_EQ(store->totalCarryBonus(), 0);
    EXPECT_EQ(store->totalSpeedBonus(), 0);
    EXPECT_FALSE(store->hasUnlock("minimap"));
    store->restore(0, {"shoes", "bag", "map", "free"});
    EXPECT_EQ(store->totalCarryBonus(), 3);  // 1 + 2, and 0.5 adds nothing
    // 10 from the shoes and 2.5 from the map; unlike the carry bonus, speed keeps its fraction.
    EXPECT_EQ(store->totalSpeedBonus(), 12.5);
    EXPECT_TRUE(store->hasUnlock("minimap"));
    EXPECT_FALSE(store->hasUnlock("Minimap"));
}

TEST_F(Store, OverlaySpritesAreDestroyedWithTheStore) {
    const auto overlay = store->getOverlay("shoes");
    ASSERT_NE(overlay->graphic, nullptr);
    // Held separately, because destroying the sprite clears its own graphic pointer, and the use
    // count is still needed after that.
    const auto graphic = overlay->graphic;
    const int uses = graphic->useCount;
    EXPECT_EQ(overlay->x, 0);
    // The test still holds the overlay, so dropping the store's reference would not be enough: the
    // store has to destroy the sprite itself.
    store.reset();
    EXPECT_FALSE(overlay->exists);
    EXPECT_EQ(overlay->graphic, nullptr);
    EXPECT_EQ(graphic->useCount, uses - 1);
}

TEST(StoreTable, AMissingTableIsOneTraceAndAnEmptyStore) {
    game::testbed::TraceCapture traces;
    game::testbed::TempAssets assets;
    // Installed with no files, so the table cannot be found.
    assets.install();
    StoreManager store(nullptr, std::make_shared<game::event::EventBus>());
    EXPECT_TRUE(store.getItems().empty());
    EXPECT_EQ(traces.take(), Names{"Table \"assets/data/store.json\" is missing; it stays empty."});
}

}  // namespace
