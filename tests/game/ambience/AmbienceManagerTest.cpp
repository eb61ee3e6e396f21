/*
 * Registers sounds and a JSON table through the sound fixture, lets the manager load its loops,
 * then checks the volumes set by update() and the messages given on the way. Volumes follow from
 * distance: up to three of the nearest zones within 400 px share the mix by inverse square, and a
 * share times 1.5 times gainScale is the volume, topped at 1. The other tests feed bad entries and
 * broken tables, which must cost only the loops concerned. Assets have to be installed before
 * loadAmbiences() runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ambience/AmbienceManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/sfx/GameSoundFixture.h"

namespace {

using game::ambience::AmbienceManager;
using game::ambience::AmbienceZone;

class AmbienceManagerTest : public game::testbed::GameSoundTest {
protected:
    // Only these four sounds are registered, so a table that names pool.ogg takes the missing-file
    // path.
    void load(const std::string& table) {
        for (const char* name : {"beach", "city", "forest", "park"})
            sound(std::string("assets/sounds/ambience/") + name + ".ogg", "long");
        text(AmbienceManager::TABLE, table);
        install();
        manager.loadAmbiences();
    }
    // The id must belong to a loaded loop, because the result of find() is dereferenced without a
    // test.
    double volume(const std::string& id) { return (*manager.ambiences.find(id))->sound->get_volume(); }

    game::testbed::TraceCapture traces;
    AmbienceManager manager;
};

const char* kTable = R"([
  {"id": "beach", "file": "assets/sounds/ambience/beach.ogg", "gain": 1.0},
  {"id": "city", "file": "assets/sounds/ambience/city.ogg", "gain": 1.0},
  {"id": "forest", "file": "assets/sounds/ambience/forest.ogg", "gain": 1.0},
  {"id": "park", "file": "assets/sounds/ambience/park.ogg", "gain": 1.0}
])";

TEST_F(AmbienceManagerTest, MixesTheNearestZonesByInverseSquare) {
    load(kTable);
    struct Row {
        const char* name;
        double gainScale;
        std::vector<AmbienceZone> zones;
        std::map<std::string, double> volumes;  // loops not named are silent
    };
    // At 10 and 20 px the weights 1/100 and 1/400 give shares 0.8 and 0.2: 1.2 is topped to 1, and
    // city gets 0.3. At gainScale 0.5 they give 0.6 and 0.15, so the top applies after scaling.
    // Distances 0 and 1 weigh the same, which avoids a division by zero. For 10, 20 and 30 px the
    // shares are 36/49, 9/49 and 4/49.
    const std::vector<Row> rows = {
        {"one near zone, kept at 1", 1, {{"beach", 10, 0}}, {{"beach", 1}}},
        {"10 and 20 px", 1, {{"beach", 10, 0}, {"city", 0, 20}}, {{"beach", 1}, {"city", 0.3}}},
        {"400 counts, 400.5 does not", 1, {{"beach", 400, 0}, {"city", 0, 401}}, {{"beach", 1}}},
        {"0.5 px is as near as 1 px",
         0.5,
         {{"beach", 0, 0}, {"city", 1, 0}},
         {{"beach", 0.375}, {"city", 0.375}}},
        {"the farthest of four is out",
         1,
         {{"beach", 10, 0}, {"city", 20, 0}, {"forest", 30, 0}, {"park", 40, 0}},
         {{"beach", 1}, {"city", 1.5 * 9 / 49.0}, {"forest", 1.5 * 4 / 49.0}}},
        {"four equal: the last three",
         1,
         {{"beach", 50, 0}, {"city", 0, 50}, {"forest", -50, 0}, {"park", 0, -50}},
         {{"city", 0.5}, {"forest", 0.5}, {"park", 0.5}}},
        {"half scale", 0.5, {{"beach", 10, 0}, {"city", 0, 20}}, {{"beach", 0.6}, {"city", 0.15}}},
        {"one ambience at 10 and 30 px: the farther share",
         1,
         {{"beach", 10, 0}, {"beach", 30, 0}},
         {{"beach", 0.15}}},
        {"far from everything", 1, {{"beach", 1000, 0}}, {}},
    };
    // One manager runs through the rows, so a loop left audible by one row must fall back to 0
    // when the next no longer reaches it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        manager.gainScale = row.gainScale;
        manager.update(0, 0, row.zones);
        for (const char* id : {"beach", "city", "forest", "park"}) {
            auto it = row.volumes.find(id);
            EXPECT_NEAR(volume(id), it == row.volumes.end() ? 0.0 : it->second, 1e-9) << id;
        }
    }
    // 400.5 px: listener half a pixel off a zone 400 px away on the other axis.
    manager.gainScale = 1;
    // The half pixel must count: dropping the fraction would put the zone at 400 px, which is
    // still in range.
    manager.update(0.5, 0, {{"beach", 0, 400}});
    EXPECT_DOUBLE_EQ(volume("beach"), 0);
}

TEST_F(AmbienceManagerTest, ReportsMissingFilesOnceAndUnknownZonesOnce) {
    load(R"([
      {"id": "beach", "file": "assets/sounds/ambience/beach.ogg", "gain": "loud"},
      {"id": "pool", "file": "assets/sounds/ambience/pool.ogg", "gain": 1},
      {"file": "assets/sounds/ambience/city.ogg", "gain": 1},
      {"id": "city", "gain": 1}
    ])");
    manager.update(0, 0, {{"beach", 5, 0}, {"pool", 5, 0}, {"warf", 5, 0}});
    // The second update adds no message: "warf" was reported a moment ago, and "pool" already
    // while loading.
    manager.update(0, 0, {{"warf", 5, 0}, {"pool", 5, 0}});
    EXPECT_EQ(traces.take(),
              (std::vector<std::string>{
                  "Loaded ambience: beach",
                  "Warning: ambience \"pool\" missing file \"assets/sounds/ambience/pool.ogg\", ignoring.",
                  "Warning: ambience entry 2 has no id, ignoring.",
                  "Warning: ambience \"city\" missing file \"\", ignoring.",
                  "Warning: no ambience loaded for zone \"warf\", skipping.",
              }));
    ASSERT_EQ(manager.ambiences.size(), 1u);
    EXPECT_DOUBLE_EQ(volume("beach"), 0);  // a gain that is no number counts as none
    EXPECT_TRUE((*manager.ambiences.find("beach"))->sound->get_playing());
}

// A file the manifest does not list is said on standard error too, naming the entry; one that is
// no text is the trace's alone.
TEST_F(AmbienceManagerTest, AFileThatIsNoAssetIsSaidOnStandardError) {
    ::testing::internal::CaptureStderr();
    // The path is three folders deep and climbs four, so it ends above the folder that holds the
    // assets.
    load(R"([
      {"id": "pool", "file": "assets/sounds/ambience/../../../../pool.ogg", "gain": 1},
      {"id": "city", "file": 5, "gain": 1}
    ])");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "The ambience \"pool\" of \"assets/data/ambience.json\" is left out: its file "
              "\"assets/sounds/ambience/../../../../pool.ogg\" is not an asset of the game (the path leaves the "
              "asset folder).\n");
    EXPECT_EQ(manager.ambiences.size(), 0u);
}

TEST_F(AmbienceManagerTest, ABrokenTableLeavesNoLoops) {
    for (const char* table : {"not json", "{\"id\": \"beach\"}"}) {
        SCOPED_TRACE(table);
        AmbienceManager fresh;
        forget();
        text(AmbienceManager::TABLE, table);
        install();
        // Emptied before the load, so that the count of 1 below covers the table's own message
        // alone.
        traces.take();
        fresh.loadAmbiences();
        EXPECT_TRUE(fresh.ambiences.empty());
        EXPECT_EQ(traces.take().size(), 1u);
    }
}

}  // namespace
