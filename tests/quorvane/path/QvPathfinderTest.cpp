/*
 * Checks the tilemap path search on small grids of 8-pixel cells, where '#' blocks and cells are
 * numbered row by row from 0. The cases follow a route through its stages: computePathData floods
 * distances and moves out from the start, getPathIndicesTo walks the moves back, the indices
 * become cell centres, and simplifyPath thins the points. Points are pooled, so several cases
 * compare the pool's length before and after a call to see that none goes astray.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "quorvane/QvG.h"
#include "quorvane/math/QvBasePoint.h"
#include "quorvane/path/QvPathfinder.h"
#include "quorvane/util/QvPool.h"
#include "runtime/Error.h"
#include "tests/quorvane/SpriteFixture.h"
#include "tests/quorvane/path/GridMap.h"

using quorvane::math::QvBasePoint;
using quorvane::path::QvDiagonalPathfinder;
using quorvane::path::QvDiagonalPolicy;
using quorvane::path::QvIndexList;
using quorvane::path::QvPathSimplifier;
using quorvane::path::QvPointList;
using quorvane::path::QvTypedPathfinder;
using quorvane::path::QvTypedPathfinderData;

namespace {
using Coords = std::vector<std::pair<double, double>>;

std::string pathError(const std::function<void()>& f) {
    try {
        f();
    } catch (const runtime::Error& e) {
        return e.what();
    }
    return "";
}

// The coordinates of a found list, which goes back to the pool.
Coords release(const std::shared_ptr<QvPointList>& list) {
    Coords out;
    // A null list, the answer for no route, reads as no coordinates, so a missing route can be
    // compared with Coords{}.
    if (!list) return out;
    for (QvBasePoint* p : *list) {
        out.emplace_back(p->x, p->y);
        p->put();
    }
    return out;
}

std::shared_ptr<QvPointList> listOf(const Coords& points) {
    auto list = std::make_shared<QvPointList>();
    for (auto [x, y] : points) list->push_back(QvBasePoint::get(x, y));
    return list;
}
}  // namespace

class QvPathfinderTest : public ::testing::Test {
protected:
    // Both ends come from get and not weak, so this helper gives them back itself; the found
    // list's points are left to the caller.
    std::shared_ptr<QvPointList> find(GridMap& map, Coords ends, const QvPathSimplifier& simplifier) {
        QvBasePoint* start = QvBasePoint::get(ends[0].first, ends[0].second);
        QvBasePoint* end = QvBasePoint::get(ends[1].first, ends[1].second);
        auto found = finder.findPath(&map, start, end, simplifier);
        start->put();
        end->put();
        return found;
    }
    QvDiagonalPathfinder finder;
};

TEST_F(QvPathfinderTest, TwoByTwoUnderEachPolicy) {
    struct Case {
        const char* name;
        int policy;
        std::vector<std::string> rows;
        Coords points;
        int endDistance;
    };
    // The middle point is the centre of cell 2, column 0 of row 1: 0 * 8 + 4 = 4 and 1 * 8 + 4 =
    // 12. The outer two are the exact ends asked for and not the centres of cells 0 and 3.
    const Coords viaBottomLeft{{1, 2}, {4, 12}, {13, 14}};
    // On the open map the straight route 0, 2, 3 costs 2. At diagonal cost two the direct step
    // also costs 2, and the tie goes to the diagonal. In the last case the blocked cell 1 touches
    // the diagonal from 0 to 3, so the route falls back to two straight steps.
    for (const Case& c :
         {Case{"straight only", QvDiagonalPolicy::NO_DIAGONALS, {"..", ".."}, viaBottomLeft, 2},
          Case{"diagonal cost one", QvDiagonalPolicy::DIAGONAL_COST_ONE, {"..", ".."}, {{1, 2}, {13, 14}}, 1},
          Case{"diagonal cost two", QvDiagonalPolicy::DIAGONAL_COST_TWO, {"..", ".."}, {{1, 2}, {13, 14}}, 2},
          Case{"policy 3 costs one", 3, {"..", ".."}, {{1, 2}, {13, 14}}, 1},
          Case{"no corner cut", QvDiagonalPolicy::DIAGONAL_COST_ONE, {".#", ".."}, viaBottomLeft, 2}}) {
        SCOPED_TRACE(c.name);
        auto map = GridMap::make(c.rows);
        finder.diagonalPolicy = c.policy;
        EXPECT_EQ(release(find(*map, {{1, 2}, {13, 14}}, QvPathSimplifier::NONE)), c.points);
        auto data = finder.computePathData(map.get(), 0, 3);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->distances[3], c.endDistance);
    }
}

TEST_F(QvPathfinderTest, NoRouteGivesNullAndTheWeakPointsGoBack) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Coords ends;
    };
    // Cells are x / 8 and y / 8: (1, 1) and (6, 6) both fall in cell 0, x = 30 is column 3 of a
    // map with columns 0 to 2, and (20, 12) is cell 5.
    for (const Case& c : {Case{"same cell", {"...", "..."}, {{1, 1}, {6, 6}}},
                          Case{"start outside", {"...", "..."}, {{-1, 1}, {6, 6}}},
                          Case{"end outside", {"...", "..."}, {{1, 1}, {30, 6}}},
                          Case{"start blocked", {"#..", "..."}, {{1, 1}, {20, 12}}},
                          Case{"end blocked on one side", {"...", "..<"}, {{1, 1}, {20, 12}}},
                          Case{"walled off", {"..#.", "..#."}, {{1, 1}, {28, 12}}}}) {
        SCOPED_TRACE(c.name);
        auto map = GridMap::make(c.rows);
        int spares = QvBasePoint::pool().get_length();
        // Weak points hand their return over to findPath, which must put them back when it finds
        // no route too.
        auto found = finder.findPath(map.get(), QvBasePoint::weak(c.ends[0].first, c.ends[0].second),
                                     QvBasePoint::weak(c.ends[1].first, c.ends[1].second));
        EXPECT_EQ(found, nullptr);
        EXPECT_EQ(QvBasePoint::pool().get_length(), spares);
    }
}

TEST_F(QvPathfinderTest, AFloodOfAWalledOffMapShowsTheReachableRegion) {
    auto map = GridMap::make({".#.", ".#."});
    auto data = finder.computePathData(map.get(), 0, 2, false);
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->foundEnd);
    // Cells 1 and 4 are walls and 2 and 5 lie behind them, so these four stay at -1; cell 3 is one
    // step below the start.
    EXPECT_EQ(data->distances, (std::vector<int>{0, -1, -1, 1, -1, -1}));
    EXPECT_EQ(data->excluded, (std::vector<int>{0, 3}));
    EXPECT_EQ(*data->getPathIndicesTo(0), (QvIndexList{0, 0}));
    EXPECT_EQ(*data->getPathIndicesTo(3), (QvIndexList{0, 3}));
    EXPECT_EQ(data->getPathIndicesTo(2), nullptr);
}

TEST_F(QvPathfinderTest, OnAnOpenMapTheRouteGoesDownBeforeRight) {
    auto map = GridMap::make({"...", "...", "..."});
    EXPECT_EQ(*finder.findPathIndices(map.get(), 0, 8), (QvIndexList{0, 3, 6, 7, 8}));
}

TEST_F(QvPathfinderTest, PointsFromIndicesAreCellCentresOrNull) {
    auto map = GridMap::make({"..", ".."});
    QvTypedPathfinderData data(map.get(), 0, 3);
    // Cells run from 0 to 3, so -1 and 4 are both off the map. They give null entries instead of
    // being skipped, which keeps points and indices lined up.
    auto points = finder.getPathPointsFromIndices(data, {3, -1, 4});
    ASSERT_EQ(points->size(), 3u);
    EXPECT_EQ((*points)[0]->x, 12);
    EXPECT_EQ((*points)[0]->y, 12);
    EXPECT_EQ((*points)[1], nullptr);
    EXPECT_EQ((*points)[2], nullptr);
    (*points)[0]->put();
}

TEST_F(QvPathfinderTest, AWalkBackThatLoopsStopsAndReportsIt) {
    LogCapture errors{quorvane::QvG::log->styles->error};
    auto map = GridMap::make({"...."});
    QvTypedPathfinderData data(map.get(), 0, 3);
    // Walking back from 3 goes to 2, then 1, then 2 again and never meets the start at 0. The walk
    // has to be bounded by the map's size: four cells allow at most five entries.
    data.moves = {-1, 2, 1, 2};
    auto path = data.getPathIndicesTo(3);
    ASSERT_TRUE(path);
    EXPECT_LE(path->size(), 5u);
    EXPECT_EQ(errors.messages,
              (std::vector<std::string>{"getPathIndices ended up somewhere other than the start"}));
}

TEST_F(QvPathfinderTest, AMapWithoutColumnsIsAClearError) {
    auto map = GridMap::make({});
    QvTypedPathfinderData data(map.get(), 0, 0);
    EXPECT_EQ(pathError([&] { data.getX(0); }), "Cannot find the cell of an index on a map without columns.");
    EXPECT_EQ(release(find(*map, {{0, 0}, {1, 1}}, QvPathSimplifier::LINE)), Coords{});
}

TEST_F(QvPathfinderTest, TheBaseFinderLeavesNeighboursAndCostsToSubclasses) {
    auto map = GridMap::make({"..", ".."});
    QvTypedPathfinder bare([](quorvane::tile::QvBaseTilemap* m, int s, int e) {
        return std::make_shared<QvTypedPathfinderData>(m, s, e);
    });
    EXPECT_EQ(
        pathError([&] { bare.findPathIndices(map.get(), 0, 3); }),
        "QvTilemapPathPolicy.getNeighbors should not be called, It must be overriden in derived classes");
    struct NoCosts : QvTypedPathfinder {
        using QvTypedPathfinder::QvTypedPathfinder;
        // Offering cell 1 as a neighbour gets the search past getNeighbors, so that the base
        // getDistance is the one to throw.
        void getNeighbors(QvTypedPathfinderData&, int, QvIndexList& out) override { out = {1}; }
    } noCosts(bare.createData);
    EXPECT_EQ(
        pathError([&] { noCosts.findPathIndices(map.get(), 0, 3); }),
        "QvTilemapPathPolicy.getDistance should not be called, It must be overriden in derived classes");
}

// --- simplifiers

TEST_F(QvPathfinderTest, LineDropsCollinearPointsAndGivesThemBack) {
    struct Case {
        const char* name;
        Coords in;
        Coords out;
    };
    auto map = GridMap::make({"."});
    QvTypedPathfinderData data(map.get(), 0, 0);
    for (const Case& c :
         {Case{"corner stays", {{0, 0}, {8, 0}, {16, 0}, {16, 8}}, {{0, 0}, {16, 0}, {16, 8}}},
          Case{"vertical", {{0, 0}, {0, 8}, {0, 16}}, {{0, 0}, {0, 16}}},
          Case{"diagonal", {{0, 0}, {8, 8}, {16, 16}}, {{0, 0}, {16, 16}}},
          Case{"ends share x", {{0, 0}, {8, 8}, {0, 16}}, {{0, 0}, {0, 16}}},
          Case{"a bend", {{0, 0}, {8, 8}, {16, 8}}, {{0, 0}, {8, 8}, {16, 8}}},
          Case{"repeated point", {{0, 0}, {0, 0}, {8, 4}}, {{0, 0}, {0, 0}, {8, 4}}},
          Case{"two points", {{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}}}) {
        SCOPED_TRACE(c.name);
        auto list = listOf(c.in);
        // Counted after listOf has taken its points, so the growth is just the dropped ones: four
        // points in and three out give spares + 1.
        int spares = QvBasePoint::pool().get_length();
        auto result = finder.simplifyPath(data, list, QvPathSimplifier::LINE);
        EXPECT_EQ(result, list);
        EXPECT_EQ(QvBasePoint::pool().get_length(), spares + static_cast<int>(c.in.size() - c.out.size()));
        EXPECT_EQ(release(list), c.out);
    }
}

TEST_F(QvPathfinderTest, RayKeepsOnlyThePointsItCannotSeePast) {
    auto open = GridMap::make({".....", ".....", "....."});
    auto walled = GridMap::make({".....", "..#..", "....."});
    QvTypedPathfinderData openData(open.get(), 0, 0);
    QvTypedPathfinderData walledData(walled.get(), 0, 0);
    const Coords corridor{{4, 12}, {12, 12}, {20, 12}, {28, 12}, {36, 12}};
    EXPECT_EQ(release(finder.simplifyPath(openData, listOf(corridor), QvPathSimplifier::RAY)),
              (Coords{{4, 12}, {36, 12}}));
    // The wall is cell 7, x from 16 to 24 and y from 8 to 16. A ray from (4, 12) to (36, 12) would
    // cross it, so (12, 4) has to stay.
    EXPECT_EQ(
        release(finder.simplifyPath(walledData, listOf({{4, 12}, {12, 4}, {36, 12}}), QvPathSimplifier::RAY)),
        (Coords{{4, 12}, {12, 4}, {36, 12}}));
    EXPECT_EQ(release(finder.simplifyPath(walledData, listOf(corridor), QvPathSimplifier::RAY_BOX(1, 1))),
              release(finder.simplifyPath(walledData, listOf(corridor), QvPathSimplifier::RAY)));
}

TEST_F(QvPathfinderTest, RayBoxTestsTheCornersOfABoxOnePixelSmaller) {
    auto map = GridMap::make({"#.#", "#.#", "#.#", "#.#"});
    QvTypedPathfinderData data(map.get(), 0, 0);
    const Coords down{{12, 4}, {12, 12}, {12, 20}, {12, 28}};
    // Column 1 spans x from 8 to 16. A box of 8 tested as 7 reaches from 8.5 to 15.5 and fits,
    // while a full 8 would touch 16, which belongs to the wall. A box of 10 tested as 9 reaches
    // from 7.5 to 16.5 and is blocked, so nothing is dropped.
    EXPECT_EQ(release(finder.simplifyPath(data, listOf(down), QvPathSimplifier::RAY_BOX(8, 8))),
              (Coords{{12, 4}, {12, 28}}));
    EXPECT_EQ(release(finder.simplifyPath(data, listOf(down), QvPathSimplifier::RAY_BOX(10, 8))), down);
}

TEST_F(QvPathfinderTest, NoneAndCustomHandOverTheirLists) {
    auto map = GridMap::make({"....", "...."});
    finder.diagonalPolicy = QvDiagonalPolicy::NO_DIAGONALS;
    QvTypedPathfinderData data(map.get(), 0, 0);
    auto list = listOf({{0, 0}, {8, 0}, {16, 0}});
    EXPECT_EQ(finder.simplifyPath(data, list, QvPathSimplifier::NONE), list);

    int spares = QvBasePoint::pool().get_length();
    auto ends =
        QvPathSimplifier::CUSTOM([](QvTypedPathfinderData&, const std::shared_ptr<QvPointList>& points) {
            // The new list shares its end points with the old one, so simplifyPath may give back
            // only the middle point; an end returned as well would be in the pool while the result
            // still uses it.
            return std::make_shared<QvPointList>(QvPointList{points->front(), points->back()});
        });
    auto result = finder.simplifyPath(data, list, ends);
    EXPECT_EQ(QvBasePoint::pool().get_length(), spares + 1);  // the dropped middle point
    EXPECT_EQ(release(result), (Coords{{0, 0}, {16, 0}}));

    EXPECT_EQ(release(find(*map, {{1, 1}, {30, 1}}, ends)), (Coords{{1, 1}, {30, 1}}));
}

TEST_F(QvPathfinderTest, ASteppedRayOnAMapWithoutOneFailsWithoutLosingPoints) {
    auto map = GridMap::make({"....", "...."});
    int spares = QvBasePoint::pool().get_length();
    // The throw comes when the route's points already exist, so findPath has to give back these as
    // well as the two weak ends before the error leaves it.
    EXPECT_EQ(pathError([&] {
                  finder.findPath(map.get(), QvBasePoint::weak(1, 1), QvBasePoint::weak(30, 12),
                                  QvPathSimplifier::RAY_STEP(2));
              }),
              "rayStep must be implemented?");
    EXPECT_EQ(QvBasePoint::pool().get_length(), spares);
}
