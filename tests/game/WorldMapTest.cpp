/*
 * Builds WorldMap from a small town map and checks what it reads, what it traces and how its grids
 * behave. Each test installs temporary assets before the map is constructed, because the
 * constructor does the loading and adds the first grids to the state it is given. The foreground
 * and collision grids join that state later, through addForeground. The last test installs no map
 * at all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "game/WorldMap.h"
#include "game/location/Location.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvState.h"
#include "quorvane/tile/QvTilemap.h"

namespace {

// A file that cannot be opened gives an empty string here, not an error, so a wrong name shows up
// only when the map is parsed.
std::string mapFixture(const std::string& name) {
    std::ifstream in(std::string(QV_TEST_DATA) + "/game/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WorldMap, PlacesZonesAndTraces) {
    game::testbed::TraceCapture traces;
    game::testbed::TempAssets assets;
    assets.text("assets/maps/level_1.tmx", mapFixture("town.tmx"))
        .tiles("assets/maps/tilemap_packed.png")
        .install();
    quorvane::QvState state;
    game::WorldMap map(state);
    EXPECT_EQ(map.mapWidth, 4);
    EXPECT_EQ(map.mapHeight, 3);
    ASSERT_EQ(map.locations.size(), 2u);
    EXPECT_EQ(map.locations[0]->id, "tibbys_house");
    EXPECT_EQ(map.locations[0]->description, "Home.");
    EXPECT_EQ(map.locations[1]->name, "Bakery");
    EXPECT_EQ(map.locations[1]->description, std::nullopt);
    ASSERT_EQ(map.ambienceZones.size(), 1u);
    EXPECT_EQ(map.ambienceZones[0].id, "city");
    EXPECT_EQ(map.ambienceZones[0].x, 4);
    // The node with an enemy name says nothing; x 24.5 reads as the reader's whole pixel.
    EXPECT_EQ(traces.take(), (std::vector<std::string>{
                                 "Loading Map...",
                                 "Unknown tile layer: midground",
                                 "Spawning player at 16, 8",
                                 "Unknown map object type: crate id:5",
                                 "Patrol point 8 has no enemy_name",
                                 "Could not load node -1",
                                 "Loaded location: Tibby's House (tibbys_house) at 8, 16",
                                 "Location \"Nowhere\" has no id property, skipping.",
                                 "Loaded location: Bakery (bakery) at 24, 4",
                                 "Loaded ambience zone: city at 4, 4",
                                 "Unknown object layer: props",
                             }));
}

TEST(WorldMap, GridsLayersAndCollision) {
    game::testbed::TraceCapture traces;
    game::testbed::TempAssets assets;
    assets.text("assets/maps/level_1.tmx", mapFixture("town.tmx"))
        .tiles("assets/maps/tilemap_packed.png")
        .install();
    quorvane::QvState state;
    game::WorldMap map(state);
    // Construction adds just the two back grids. The caller can then add its own members before
    // addForeground, and those end up between the two pairs.
    ASSERT_EQ(state.members.size(), 2u);
    EXPECT_EQ(state.members[0], map.terrain);
    EXPECT_EQ(state.members[1], map.midground);
    map.addForeground(state);
    ASSERT_EQ(state.members.size(), 4u);
    EXPECT_EQ(state.members[2], map.foreground);
    EXPECT_EQ(state.members[3], map.collision);
    EXPECT_FALSE(map.collision->visible);
    EXPECT_TRUE(map.terrain->visible);

    // Ids as the editor writes them: 1 and up are solid in the collision grid only.
    EXPECT_EQ(map.collision->getData(), (std::vector<int>{0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    // Cells are stored row by row, four to a row: index 1 is column 1 of row 0, and index 6 is
    // column 2 of row 1 (1 × 4 + 2).
    EXPECT_EQ(map.collision->getTileCollisions(map.collision->getTileByIndex(1)), 0x1111);
    EXPECT_EQ(map.collision->getTileCollisions(map.collision->getTileByIndex(6)), 0x1111);
    EXPECT_EQ(map.collision->getTileCollisions(map.collision->getTileByIndex(0)), 0);
    EXPECT_EQ(map.terrain->getTileCollisions(map.terrain->getTileByIndex(0)), 0);
    EXPECT_EQ(map.terrain->widthInTiles, 4);

    // A body overlapping the solid cell at column 2, row 1 from the left is pushed back out.
    auto body = quorvane::QvObject::make(12, 9, 6, 6);
    // The previous position tells the separation which way the body came. Its right edge went from
    // 16 to 18 while the solid cell starts at 2 × 8 = 16, so it is 2 pixels in and goes back to x
    // 10. It did not move in y, so y stays 9.
    body->last->set(10, 9);
    EXPECT_TRUE(quorvane::QvG::overlap(body.get(), map.collision.get(), {},
                                       quorvane::QvG::ProcessCallback(&quorvane::QvObject::separate)));
    EXPECT_DOUBLE_EQ(body->x, 10);
    EXPECT_DOUBLE_EQ(body->y, 9);
    // This body covers x 1 to 7 and y 17 to 23, which is column 0 of row 2, an empty cell, so
    // nothing is separated.
    auto free = quorvane::QvObject::make(1, 17, 6, 6);
    free->last->set(1, 17);
    EXPECT_FALSE(quorvane::QvG::overlap(free.get(), map.collision.get(), {},
                                        quorvane::QvG::ProcessCallback(&quorvane::QvObject::separate)));
}

TEST(WorldMap, MissingFileIsTheReadersError) {
    game::testbed::TraceCapture traces;
    game::testbed::TempAssets assets;
    assets.install();
    quorvane::QvState state;
    EXPECT_ANY_THROW(game::WorldMap map(state));
}

}  // namespace
