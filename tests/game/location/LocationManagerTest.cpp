/*
 * These tests fill a location manager from a list of places, then check lookup by id and the
 * search for the nearest place within a range. Loading and failed lookups are also checked through
 * their trace lines, which are emptied each time they are taken.
 */
#include <gtest/gtest.h>

#include "../GameTestSupport.h"
#include "game/location/LocationManager.h"

namespace {

using game::location::Location;
using game::location::LocationManager;
using Names = std::vector<std::string>;

std::shared_ptr<Location> at(const std::string& id, double x, double y) {
    auto p = std::make_shared<Location>();
    p->id = id;
    p->name = id + " name";
    p->x = x;
    p->y = y;
    return p;
}

TEST(LocationManager, LoadCountsDistinctIdsAndKeepsTheLaterPlace) {
    game::testbed::TraceCapture traces;
    LocationManager manager;
    const auto later = at("a", 5, 5);
    // Three places go in but two share the id "a", so the count in the trace is 2, the distinct
    // ids, and not the list's length.
    manager.loadFromWorldMap({at("a", 0, 0), at("b", 1, 1), later});
    EXPECT_EQ(traces.take(), Names{"Loaded 2 locations from map."});
    EXPECT_EQ(manager.getLocationById("a"), later);
    EXPECT_EQ(manager.getAllLocations().size(), 2u);
    // Clearing the returned collection must not touch the manager's own places, so a caller may
    // change what it gets.
    manager.getAllLocations().clear();
    EXPECT_EQ(manager.locations.size(), 2u);
    EXPECT_EQ(manager.getLocationById("zoo"), nullptr);
    // A missing id is a legal argument: it finds nothing and is written as "null" in the warning.
    EXPECT_EQ(manager.getLocationById(std::nullopt), nullptr);
    EXPECT_EQ(traces.take(), (Names{"Warning: No location found with id 'zoo'",
                                    "Warning: No location found with id 'null'"}));
    LocationManager empty;
    empty.loadFromWorldMap({});
    EXPECT_EQ(traces.take(), Names{"Loaded 0 locations from map."});
}

TEST(LocationManager, ClosestIsStrictlyWithinRange) {
    game::testbed::TraceCapture traces;
    LocationManager manager;
    manager.loadFromWorldMap({at("east", 16, 0), at("north", 0, -16), at("near", 0, 15.9)});
    struct Row {
        double x, y, range;
        const char* expected;
    };
    // In the tie, (8,-8) lies about 11.3 from both "east" and "north", and "east" was loaded
    // first. From (16,16), "east" is exactly 16 away and "near" slightly more, so neither counts.
    const Row rows[] = {
        {0, 0, 16, "near"},                                 // 15.9 qualifies, 16 does not
        {0, 0.2, 16, "near"},  {0, 0, 15.9, nullptr},       // exactly the range does not
        {16, 16, 16, nullptr}, {-0.01, -0.01, 17, "near"},  // nearest wins, not the first met
        {8, -8, 16, "east"},                                // equal distances: the first met
        {0, 0, 0, nullptr},    {0, 0, -5, nullptr},
    };
    for (const Row& r : rows) {
        const auto found = manager.getClosestLocation(r.x, r.y, r.range);
        EXPECT_EQ(found ? found->id : "none", r.expected ? r.expected : "none")
            << r.x << "," << r.y << " within " << r.range;
    }
}

}  // namespace
