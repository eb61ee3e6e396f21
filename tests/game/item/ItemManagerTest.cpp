/*
 * These tests load an item table from throwaway assets and check both the stored items and the
 * trace lines that tell what was loaded or skipped. In each test the trace capture starts first,
 * the assets are installed next, and only then does the manager load, since it finds the table and
 * its images through the installed library. Taking the traces also empties them, so a later check
 * sees only newer lines.
 */
#include <gtest/gtest.h>

#include "../GameTestSupport.h"
#include "game/item/ItemManager.h"
#include "quorvane/graphics/QvGraphic.h"

namespace {

using game::item::ItemManager;
using Names = std::vector<std::string>;

TEST(ItemManager, LoadsConvertsAndSkipsMissingImages) {
    game::testbed::TraceCapture traces;
    game::testbed::TempAssets assets;
    assets
        .text("assets/data/items.json", R"([
        {"id": "a", "name": "A", "description": "d", "value": 12.9, "image": "assets/i/a.png"},
        {"id": "b", "value": true, "image": "assets/i/a.png"},
        {"id": 7, "value": "12", "image": "assets/i/b.png"},
        {"id": "gone", "image": "assets/i/none.png"},
        {"id": "text", "image": "assets/data/items.json"},
        {"id": "broken", "image": "assets/i/broken.png"},
        {"name": "no image"},
        {"id": "a", "value": -3, "image": "assets/i/b.png"}
    ])")
        .image("assets/i/a.png")
        .image("assets/i/b.png")
        .notAnImage("assets/i/broken.png")
        .install();
    ItemManager manager;
    manager.loadItems();
    EXPECT_EQ(traces.take(), (Names{
                                 "Loaded item: a",
                                 "Loaded item: b",
                                 "Loaded item: 7",
                                 "Skipping item \"gone\": missing image \"assets/i/none.png\".",
                                 // Assets that are not images are skipped too: no item holds a null graphic.
                                 "Skipping item \"text\": missing image \"assets/data/items.json\".",
                                 "Skipping item \"broken\": missing image \"assets/i/broken.png\".",
                                 "Skipping item \"null\": missing image \"null\".",
                                 "Loaded item: a",
                             }));
    // The second "a" replaces the value but keeps the key's first place, so the order is a, b, 7
    // although "a" was loaded last.
    EXPECT_EQ(manager.items.keys(), (Names{"a", "b", "7"}));
    const auto a = manager.getItemById("a");
    EXPECT_EQ(a->value, -3);  // the later entry replaced the first
    // The replacement is whole, not a merge: the later entry has no name, so "A" is gone.
    EXPECT_EQ(a->name, std::nullopt);
    // A value of true counts as 1, while the text "12" is not parsed and gives 0.
    EXPECT_EQ(manager.getItemById("b")->value, 1);
    EXPECT_EQ(manager.getItemById("7")->value, 0);
    // One image path, one bitmap, one graphic; persistent so the cache keeps it across states.
    ASSERT_NE(manager.getItemById("b")->image, nullptr);
    // Pointers are compared: "7" and the later "a" both name b.png, while "b" names a.png.
    EXPECT_EQ(manager.getItemById("7")->image, a->image);
    EXPECT_NE(manager.getItemById("b")->image, a->image);
    EXPECT_TRUE(a->image->persist);
    traces.take();
    EXPECT_EQ(manager.getItemById("gone"), nullptr);
    EXPECT_EQ(traces.take(), Names{"Warning: Item with ID 'gone' not found."});
}

// A negative value tells cutting from rounding down: -12.9 gives -12, where a floor would give
// -13.
TEST(ItemManager, FractionsCutTowardZero) {
    game::testbed::TraceCapture traces;
    game::testbed::TempAssets assets;
    assets.text("assets/data/items.json", R"([{"id": "x", "value": -12.9, "image": "assets/i/a.png"}])")
        .image("assets/i/a.png")
        .install();
    ItemManager manager;
    manager.loadItems();
    EXPECT_EQ(manager.getItemById("x")->value, -12);
}

TEST(ItemManager, AnEmptyTableLoadsNothingSilently) {
    game::testbed::TraceCapture traces;
    game::testbed::TempAssets assets;
    assets.text("assets/data/items.json", "[]").install();
    ItemManager manager;
    manager.loadItems();
    EXPECT_TRUE(manager.items.empty());
    EXPECT_TRUE(traces.take().empty());
}

}  // namespace
