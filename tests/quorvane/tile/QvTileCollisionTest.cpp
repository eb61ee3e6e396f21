#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/path/QvPathfinder.h"
#include "quorvane/tile/QvTile.h"
#include "quorvane/util/QvPool.h"
#include "tests/quorvane/tile/TileFixture.h"

namespace {

using quorvane::QvG;
using quorvane::QvObject;
using quorvane::math::QvPoint;
using quorvane::tile::EDGE;
using quorvane::tile::END;
using quorvane::tile::QvRayEntry;
using quorvane::tile::QvRayResult;
using quorvane::tile::QvTile;
using quorvane::tile::START;
using quorvane::tile::STOPPED;
using Cells = std::vector<int>;

constexpr int SIDE_LEFT = 0x0001, SIDE_RIGHT = 0x0010, SIDE_UP = 0x0100, SIDE_DOWN = 0x1000,
              SIDE_ANY = 0x1111;

class QvTileCollisionTest : public qvtile::TileFixture {
protected:
    // 10 × 10 cells of 8 pixels at (0, 0), solid only at column 5, row 2 (map index 25).
    std::shared_ptr<qvtile::QvTilemap> grid() {
        Cells cells(100, 0);
        cells[25] = 1;
        return loaded(cells, 10, 10);
    }
};

TEST_F(QvTileCollisionTest, CoveredCells) {
    auto m = loaded(Cells(100, 0), 10, 10);
    struct Case {
        double x, y, w;
        int tiles;
    } cases[] = {{8, 0, 8, 1}, {8.5, 0, 8, 2}, {-20, -20, 8, 0}, {76, 0, 20, 1}};
    for (const auto& c : cases) {
        auto o = object(c.x, c.y, c.w, 8);
        int count = 0;
        const bool any = m->forEachOverlappingTile(o.get(), [&](QvTile*) { ++count; });
        EXPECT_EQ(count, c.tiles) << c.x;
        EXPECT_EQ(any, c.tiles > 0) << c.x;
    }
    // Non-solid tiles are reported by the plain walks, never collided with.
    auto o = object(8, 0, 8, 8);
    EXPECT_TRUE(m->isOverlappingTile(o.get()));
    EXPECT_FALSE(m->objectOverlapsTiles(o.get()));
}

TEST_F(QvTileCollisionTest, CollisionWalkOrder) {
    Cells cells(100, 0);
    cells[25] = cells[26] = cells[35] = 1;
    auto m = loaded(cells, 10, 10);
    auto o = object(41, 17, 14, 10);
    std::vector<std::string> log;
    m->setTileProperties(1, SIDE_ANY,
                         [&](QvTile* t, QvObject*) { log.push_back("tile " + std::to_string(t->mapIndex)); });
    m->_tileObjects[1]->onCollide->add(
        [&](QvTile* t, QvObject*) { log.push_back("signal " + std::to_string(t->mapIndex)); });
    const bool hit = m->objectOverlapsTiles(o.get(), [&](QvTile* t, QvObject*) {
        log.push_back("process " + std::to_string(t->mapIndex));
        return t->mapIndex != 26;
    });
    EXPECT_TRUE(hit);
    EXPECT_EQ(log, (std::vector<std::string>{"process 25", "tile 25", "signal 25", "process 26", "process 35",
                                             "tile 35", "signal 35"}));
    log.clear();
    EXPECT_FALSE(m->objectOverlapsTiles(o.get(), [](QvTile*, QvObject*) { return false; }));
    EXPECT_TRUE(log.empty());
    // A tile that switches itself off runs its callback but neither fires nor counts.
    m->setTileProperties(1, SIDE_ANY, [&](QvTile* t, QvObject*) {
        log.push_back("off");
        t->set_allowCollisions(0);
    });
    auto one = object(41, 17, 2, 2);
    EXPECT_FALSE(m->objectOverlapsTiles(one.get()));
    EXPECT_EQ(log, (std::vector<std::string>{"off"}));
    // Swapped, the object comes first.
    m->setTileProperties(1, SIDE_ANY);
    QvObject* first = nullptr;
    m->overlapsWithCallback(
        one.get(),
        [&](QvObject* a, QvObject*) {
            first = a;
            return true;
        },
        true);
    EXPECT_EQ(first, one.get());
}

TEST_F(QvTileCollisionTest, PointsAndPlainOverlap) {
    auto m = grid();
    QvPoint* p = QvPoint::get(44, 20);
    EXPECT_TRUE(m->overlapsPoint(p));
    p->set(80, 20);
    EXPECT_FALSE(m->overlapsPoint(p)) << "the right edge lies outside";
    p->put();
    auto o = object(0, 0, 4, 4);
    EXPECT_FALSE(m->overlaps(o.get()));
    EXPECT_TRUE(m->overlapsAt(-40, -16, o.get()));
    EXPECT_EQ(m->x, 0);
}

TEST_F(QvTileCollisionTest, Rays) {
    auto m = grid();
    struct Case {
        const char* name;
        double sx, sy, ex, ey;
        QvRayResult result;
    } cases[] = {
        {"rightwards", 4, 20, 76, 20, STOPPED(25, 40, 20, EDGE(SIDE_LEFT))},
        {"leftwards", 76, 20, 4, 20, STOPPED(25, 48, 20, EDGE(SIDE_RIGHT))},
        {"down", 44, 4, 44, 76, STOPPED(25, 44, 16, EDGE(SIDE_UP))},
        {"up", 44, 76, 44, 4, STOPPED(25, 44, 24, EDGE(SIDE_DOWN))},
        {"inside", 42, 20, 76, 20, STOPPED(25, 42, 20, START)},
        {"vertical inside", 44, 20, 44, 76, STOPPED(25, 44, 16, START)},
        {"outside", -10, -10, -5, -30, END},
        {"entering", -20, 20, 76, 20, STOPPED(25, 40, 20, EDGE(SIDE_LEFT))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        const auto got = m->findInRay(QvPoint::weak(c.sx, c.sy), QvPoint::weak(c.ex, c.ey),
                                      [&](int, QvTile* t, const QvRayEntry&) {
                                          ++asked;
                                          return t && (t->allowCollisions & SIDE_ANY) != 0;
                                      });
        EXPECT_TRUE(got == c.result);
        if (std::holds_alternative<quorvane::tile::QvRayEnd>(c.result) && c.sx < 0 && c.ey < 0) {
            EXPECT_EQ(asked, 0);
        }
        QvPoint* stop = QvPoint::get();
        const bool clear = m->ray(QvPoint::weak(c.sx, c.sy), QvPoint::weak(c.ex, c.ey), stop);
        if (const auto* s = std::get_if<quorvane::tile::QvRayStopped>(&c.result)) {
            EXPECT_FALSE(clear);
            EXPECT_EQ(stop->x, s->x);
            EXPECT_EQ(stop->y, s->y);
        } else {
            EXPECT_TRUE(clear);
        }
        stop->put();
    }
}

// Rays that no cell can stop: answered as clear, with no error, and every pooled point they took
// given back, even when the predicate throws.
TEST_F(QvTileCollisionTest, RaysOverNoCellsAndToPointsNoSegmentReaches) {
    const double inf = std::numeric_limits<double>::infinity(),
                 nan = std::numeric_limits<double>::quiet_NaN();
    auto empty = map();
    empty->loadMapFrom2DArray({}, sheet(4), 8, 8);
    auto noColumns = map();
    noColumns->loadMapFrom2DArray({{}, {}}, sheet(4), 8, 8);
    auto noRows = grid();
    noRows->heightInTiles = 0;
    auto full = grid();
    struct Case {
        const char* name;
        std::shared_ptr<qvtile::QvTilemap> m;
        double sx, sy, ex, ey;
    } cases[] = {
        {"0 x 0 map", empty, 4, 20, 76, 20},
        {"no columns", noColumns, 0, 0, 0, 8},
        {"cells but no rows", noRows, 4, 20, 76, 20},
        {"NaN start", full, nan, 20, 76, 20},
        {"NaN end", full, 4, 20, 76, nan},
        {"infinite end", full, 4, 20, inf, 20},
        {"infinite start", full, -inf, -inf, 44, 20},
    };
    auto& pool = QvPoint::pool();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto walk = [&] {
            EXPECT_TRUE(c.m->ray(QvPoint::weak(c.sx, c.sy), QvPoint::weak(c.ex, c.ey)));
            int asked = 0;
            EXPECT_TRUE(std::holds_alternative<quorvane::tile::QvRayEnd>(
                c.m->findInRay(QvPoint::weak(c.sx, c.sy), QvPoint::weak(c.ex, c.ey),
                               [&](int, QvTile*, const QvRayEntry&) { return ++asked, true; })));
            EXPECT_EQ(asked, 0);
            EXPECT_TRUE(c.m->rayStep(QvPoint::weak(c.sx, c.sy), QvPoint::weak(c.ex, c.ey)));
        };
        // The first walk may fill an empty pool with points it made; the second must take and give back.
        walk();
        const int spare = pool.length();
        walk();
        EXPECT_EQ(pool.length(), spare);
    }
    const auto throwingWalk = [&] {
        try {
            full->findInRay(QvPoint::weak(4, 20), QvPoint::weak(76, 20),
                            quorvane::tile::QvBaseTilemap::RayPredicate());
            ADD_FAILURE() << "no error";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.message(), "Null Function Pointer");
        }
    };
    throwingWalk();
    const int spare = pool.length();
    throwingWalk();
    EXPECT_EQ(pool.length(), spare) << "a walk that throws";
}

TEST_F(QvTileCollisionTest, DirectionalRays) {
    auto m = grid();
    m->setTileProperties(1, SIDE_UP);
    auto stops = [&](double sx, double sy, double ex, double ey) {
        return std::holds_alternative<quorvane::tile::QvRayStopped>(
            m->rayAdvanced(QvPoint::weak(sx, sy), QvPoint::weak(ex, ey)));
    };
    EXPECT_TRUE(stops(44, 4, 44, 76));
    EXPECT_FALSE(stops(44, 76, 44, 4));
    EXPECT_FALSE(m->ray(QvPoint::weak(44, 76), QvPoint::weak(44, 4)));
    m->setTileProperties(1, SIDE_LEFT);
    EXPECT_TRUE(stops(42, 20, 76, 20));
    EXPECT_FALSE(stops(42, 20, 4, 20));
    (void)SIDE_RIGHT;
    (void)SIDE_DOWN;
}

TEST_F(QvTileCollisionTest, ClippingIsOnePixelSmaller) {
    Cells cells(100, 0);
    for (int c = 0; c < 10; ++c) cells[90 + c] = 1;
    auto m = loaded(cells, 10, 10);
    EXPECT_TRUE(m->ray(QvPoint::weak(4, 79.5), QvPoint::weak(76, 79.5)));
    EXPECT_FALSE(m->ray(QvPoint::weak(4, 79), QvPoint::weak(76, 79)));
}

TEST_F(QvTileCollisionTest, ColumnWalks) {
    auto m = grid();
    struct Case {
        int first, last;
        Cells rows;
    } cases[] = {{-5, 3, {0, 1, 2, 3}}, {12, 8, {9, 8}}};
    for (const auto& c : cases) {
        Cells rows;
        EXPECT_EQ(m->findIndexInColumn(5, c.first, c.last,
                                       [&](int index, QvTile*) {
                                           rows.push_back(index / 10);
                                           return false;
                                       }),
                  -1);
        EXPECT_EQ(rows, c.rows) << c.first;
    }
    QvTile* found = m->findInColumn(5, 0, 9, [](int, QvTile* t) { return t && t->allowCollisions != 0; });
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->x, 40);
    EXPECT_EQ(found->y, 16);
    try {
        m->findIndexInColumn(10, 0, 1, [](int, QvTile*) { return false; });
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "Invalid column: 10, total column: 10");
    }
}

TEST_F(QvTileCollisionTest, SamplingRay) {
    auto m = grid();
    QvPoint* hit = QvPoint::get();
    EXPECT_TRUE(m->rayStep(QvPoint::weak(1, 1), QvPoint::weak(6, 6), hit));
    EXPECT_TRUE(m->rayStep(QvPoint::weak(4, 20), QvPoint::weak(40, 20), hit)) << "the end is never sampled";
    m->setPosition(100, 50);
    EXPECT_FALSE(m->rayStep(QvPoint::weak(104, 70), QvPoint::weak(176, 70), hit));
    EXPECT_EQ(hit->x, 140);
    EXPECT_EQ(hit->y, 70);
    hit->put();
}

TEST_F(QvTileCollisionTest, TheSeparationStopsAnObjectAtAWall) {
    Cells cells(100, 0);
    for (int r = 0; r < 10; ++r) cells[r * 10 + 5] = 1;
    auto m = loaded(cells, 10, 10);
    QvG::worldBounds->set(0, 0, 80, 80);
    auto player = object(35, 20, 8, 8);
    player->last->set(30, 20);
    EXPECT_TRUE(QvG::collide(m.get(), player.get()));
    EXPECT_EQ(player->x, 32);
    EXPECT_TRUE(player->isTouching(SIDE_RIGHT));
    QvG::worldBounds->set(0, 0, 0, 0);
}

TEST_F(QvTileCollisionTest, PathEntryPoints) {
    auto m = loaded({0, 0, 0, 0, 1, 0, 0, 0, 0}, 3, 3);
    auto path = m->findPath(QvPoint::weak(4, 4), QvPoint::weak(20, 20), std::nullopt,
                            quorvane::path::QvDiagonalPolicy::NO_DIAGONALS);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(m->diagonalPathfinder->diagonalPolicy, quorvane::path::QvDiagonalPolicy::NO_DIAGONALS);
    // The start and the end themselves, as strong pooled points that are the caller's to put back.
    EXPECT_EQ(path->front()->x, 4);
    EXPECT_EQ(path->front()->y, 4);
    EXPECT_EQ(path->back()->x, 20);
    EXPECT_EQ(path->back()->y, 20);
    for (auto* p : *path) {
        EXPECT_FALSE(p->_weak);
        EXPECT_FALSE(p->_inPool);
        p->put();
        EXPECT_TRUE(p->_inPool);
    }
    const auto distances = m->computePathDistance(0, 8);
    ASSERT_TRUE(distances.has_value());
    EXPECT_EQ(distances->size(), 9u);
    EXPECT_EQ(m->diagonalPathfinder->diagonalPolicy, quorvane::path::QvDiagonalPolicy::DIAGONAL_COST_TWO);
    EXPECT_EQ(m->computePathDistance(0, 4), std::nullopt) << "a solid end";
}

}  // namespace
