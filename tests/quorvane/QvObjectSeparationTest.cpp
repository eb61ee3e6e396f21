/*
 * Checks how two objects are measured against each other, pushed apart, given new velocities and
 * marked as touching, one axis at a time. Most cases use one layout: a 16 wide object that has
 * moved from x 0 to 10 against a box at 20, which gives an overlap of 26 - 20 = 6. The movement
 * since the last position matters as much as the position, because the overlap, its sign and its
 * cap all depend on it. Tile maps take another path, on which a walk hands each tile to the same
 * kind of function in place of the map.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "quorvane/QvObject.h"
#include "quorvane/util/QvDirectionFlags.h"
#include "quorvane/util/QvPool.h"
#include "runtime/Error.h"
#include "tests/quorvane/support/ObjectDoubles.h"

using namespace quorvane;
using quorvane::math::QvRect;
using quorvane::testbed::FakeTilemap;
using quorvane::testbed::Made;
using quorvane::util::QvDirectionFlags;

namespace {

constexpr int LEFT = QvDirectionFlags::LEFT;
constexpr int RIGHT = QvDirectionFlags::RIGHT;
constexpr int UP = QvDirectionFlags::UP;
constexpr int DOWN = QvDirectionFlags::DOWN;

// Filled by recordPair and shared by all calls, so it must be cleared before each walk.
std::vector<std::pair<QvObject*, QvObject*>> pairsSeen;

// Notes the pair and answers false, so a walk given this function only reports the tiles and
// nothing counts as overlapping.
bool recordPair(QvObject* a, QvObject* b) {
    pairsSeen.emplace_back(a, b);
    return false;
}

}  // namespace

TEST(QvObjectSeparation, MeasureOnX) {
    // Describes the second object, since the first is the same in each case. The touching bits are
    // expected to stay 0 whenever the overlap is 0.
    struct Case {
        const char* name;
        double x2;
        int allow2;
        bool cap;
        double lastX2;
        double expect;
        int touching1, touching2;
    };
    // A positive overlap means the first object ran into the left side of the second. The cap is
    // the movement of both plus 4, so 15 is refused against 14. With equal deltas neither gained
    // on the other and the result is 0. When the second moved 20 against 10, the sides swap and
    // the overlap is -26, within its cap of 10 + 20 + 4 = 34.
    const Case cases[] = {
        {"into a still box", 20, 0x1111, true, 20, 6, RIGHT, LEFT},
        {"above the cap", 11, 0x1111, true, 11, 0, 0, 0},  // 15 > 10 + 0 + 4
        {"cap off", 11, 0x1111, false, 11, 15, RIGHT, LEFT},
        {"other lacks LEFT", 20, RIGHT | UP | DOWN, true, 20, 0, 0, 0},
        {"other allows nothing", 20, 0, true, 20, 0, 0, 0},
        {"equal deltas", 20, 0x1111, true, 10, 0, 0, 0},
        {"o2 moved further: negative", 20, 0x1111, true, 0, 10 - 16 - 20, LEFT, RIGHT},
        {"not a number", NAN, 0x1111, true, 20, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Spare rectangles first, so that one kept back would show in the pool's count.
        QvRect* spares[4] = {QvRect::get(), QvRect::get(), QvRect::get(), QvRect::get()};
        for (QvRect* spare : spares) spare->put();
        Made made;
        auto o1 = made.moved(0, 0, 10, 0, 16, 16);
        auto o2 = made.moved(c.lastX2, 0, c.x2, 0, 16, 16);
        o2->set_allowCollisions(c.allow2);
        // Counted after the objects are made, so that only the measurement itself can change it.
        const int rects = QvRect::get_pool().length();
        EXPECT_EQ(QvObject::computeOverlapX(o1.get(), o2.get(), c.cap), c.expect) << c.name;
        EXPECT_EQ(o1->touching, c.touching1) << c.name;
        EXPECT_EQ(o2->touching, c.touching2) << c.name;
        EXPECT_EQ(QvRect::get_pool().length(), rects) << c.name;  // both swept boxes back
    }
}

// The immovable box keeps its place, so the other object takes the whole correction, and its speed
// is turned round and scaled by its elasticity.
TEST(QvObjectSeparation, AgainstAnImmovableBox) {
    struct Case {
        double elasticity, x2;
        bool result;
        double x1, velocity1;
    };
    // Full correction: 10 - 6 = 4. The speed becomes -100 × 0.5 = -50, or 0 without elasticity. At
    // x 11 the overlap of 15 is over the cap of 14.
    const Case cases[] = {
        {0, 20, true, 4, 0},
        {0.5, 20, true, 4, -50},
        {0, 11, false, 10, 100},  // refused: nothing moves, no bits
    };
    for (const auto& c : cases) {
        Made made;
        auto o1 = made.moved(0, 0, 10, 0, 16, 16);
        o1->velocity->set_x(100);
        o1->elasticity = c.elasticity;
        auto o2 = made.object(c.x2, 0, 16, 16);
        o2->set_immovable(true);
        EXPECT_EQ(QvObject::separate(o1.get(), o2.get()), c.result) << c.elasticity << " " << c.x2;
        EXPECT_EQ(o1->x, c.x1) << c.x2;
        EXPECT_EQ(o1->velocity->x, c.velocity1) << c.elasticity;
        EXPECT_EQ(o2->x, c.x2);
        EXPECT_EQ(o1->touching, c.result ? RIGHT : 0);
        EXPECT_EQ(o2->touching, c.result ? LEFT : 0);
    }
}

TEST(QvObjectSeparation, TwoMovableObjects) {
    struct Case {
        const char* name;
        double mass2, elasticity;
        double velocity1, velocity2;
    };
    // With equal masses and no elasticity both end at the mean, 50; with full elasticity they
    // trade speeds. Masses of 1 and -1 sum to 0 and would mean a division by zero, so the speeds
    // stay, but the positions are still corrected.
    const Case cases[] = {
        {"common velocity", 1, 0, 50, 50},
        {"swapped", 1, 1, 0, 100},
        {"masses summing to 0 keep their velocities", -1, 0, 100, 0},
    };
    for (const auto& c : cases) {
        Made made;
        auto o1 = made.moved(0, 0, 10, 0, 16, 16);
        auto o2 = made.object(20, 0, 16, 16);
        o1->velocity->set_x(100);
        o2->mass = c.mass2;
        o1->elasticity = o2->elasticity = c.elasticity;
        EXPECT_TRUE(QvObject::separateX(o1.get(), o2.get())) << c.name;
        EXPECT_EQ(o1->x, 7) << c.name;  // half of 6 each
        EXPECT_EQ(o2->x, 23) << c.name;
        EXPECT_EQ(o1->velocity->x, c.velocity1) << c.name;
        EXPECT_EQ(o2->velocity->x, c.velocity2) << c.name;
    }
}

TEST(QvObjectSeparation, ImmovablePairsAndTouchingOnly) {
    Made made;
    auto o1 = made.moved(0, 0, 10, 0, 16, 16);
    auto o2 = made.object(20, 0, 16, 16);
    o1->set_immovable(true);
    o2->set_immovable(true);
    // Two immovable objects are turned away before any measuring, so not even the touching bits
    // are set.
    EXPECT_FALSE(QvObject::separate(o1.get(), o2.get()));
    EXPECT_EQ(o1->touching, 0);
    // Both immovable, called directly: bits, no movement.
    EXPECT_TRUE(QvObject::separateXHelper(o1.get(), o2.get()));
    EXPECT_EQ(o1->x, 10);
    o1->touching = o2->touching = 0;
    o2->setPosition(11, 0);  // far above the cap, which the touching pass does not apply
    // The last position is set too, since setPosition() leaves it alone; otherwise the move from
    // 20 to 11 would count as motion of the box.
    o2->last->set(11, 0);
    EXPECT_TRUE(QvObject::updateTouchingFlags(o1.get(), o2.get()));
    EXPECT_EQ(o1->touching, RIGHT);
    EXPECT_EQ(o2->touching, LEFT);
    EXPECT_EQ(o1->x, 10);
    EXPECT_TRUE(QvObject::updateTouchingFlagsX(o1.get(), o2.get()));
    // Neither object has moved on y, so the deltas are equal and there is no overlap on that axis.
    EXPECT_FALSE(QvObject::updateTouchingFlagsY(o1.get(), o2.get()));

    // Two plain objects and no function to call: this is an error, not a silent false.
    EXPECT_THROW(QvObject::processCheckTilemap(o1.get(), o2.get(), nullptr, nullptr, false), runtime::Error);
}

TEST(QvObjectSeparation, CollisionDragByRuleAndPlatformMoves) {
    struct Case {
        int rule;
        bool platformMoves;
        double x;
    };
    // The rule is that of the carried object. An allowed drag adds the platform's own 3 to the
    // player's x: 10 + 3 = 13. A platform that does not move by itself carries nobody, whatever
    // the rule. DRAG_FROM_HEAVIER works with this immovable platform although no mass was set for
    // it.
    const Case cases[] = {
        {CollisionDragRule::DRAG_NONE, true, 10},
        {CollisionDragRule::DRAG_ALWAYS, true, 13},
        {CollisionDragRule::DRAG_FROM_IMMOVABLE, true, 13},
        {CollisionDragRule::DRAG_FROM_HEAVIER, true, 13},
        {CollisionDragRule::DRAG_ALWAYS, false, 10},
        {CollisionDragRule::DRAG_FROM_IMMOVABLE, false, 10},
        {7, true, 10},  // unknown rules never carry
    };
    for (const auto& c : cases) {
        Made made;
        // Lands on the platform (down 10) while it moves 3 to the right.
        auto player = made.moved(10, 0, 10, 10, 16, 16);
        player->collisionXDrag = c.rule;
        auto platform = made.moved(10, 20, 13, 20, 32, 8);
        platform->set_immovable(true);
        platform->set_moves(c.platformMoves);
        EXPECT_TRUE(QvObject::separate(player.get(), platform.get())) << c.rule;
        // The player's bottom is at 10 + 16 = 26, 6 below the top of the platform at 20, so it is
        // lifted to 10 - 6 = 4.
        EXPECT_EQ(player->y, 4) << c.rule;
        EXPECT_EQ(player->x, c.x) << c.rule << " moves " << c.platformMoves;
        EXPECT_EQ(player->touching, DOWN);
        EXPECT_EQ(platform->touching, UP);
    }
}

TEST(QvObjectSeparation, HeavierIsStrict) {
    Made made;
    auto o = made.object();
    auto other = made.object();
    struct Case {
        double mass;
        bool carried;
    };
    // The mass of the other object must be greater; an equal one does not carry.
    for (const Case c : {Case{2, true}, Case{1, false}, Case{0.5, false}}) {
        other->mass = c.mass;
        EXPECT_EQ(QvObject::allowCollisionDrag(CollisionDragRule::DRAG_FROM_HEAVIER, o.get(), other.get()),
                  c.carried)
            << c.mass;
    }
    // An inactive object carries nothing, even under the rule that otherwise drags in every case.
    other->active = false;
    EXPECT_FALSE(QvObject::allowCollisionDrag(CollisionDragRule::DRAG_ALWAYS, o.get(), other.get()));
}

TEST(QvObjectSeparation, TileMapsHandTheirTiles) {
    Made made;
    auto player = made.moved(0, 0, 4, 6, 8, 8);
    auto map = made.keep(FakeTilemap::make(0, 0, 16, 32));
    // The two tiles form a floor with its top at 12. The player's bottom is at 6 + 8 = 14, so it
    // is 2 too deep.
    QvObject* tile1 = map->addTile(0, 12, 8, 8);
    QvObject* tile2 = map->addTile(8, 12, 8, 8);

    // Each tile in the map's place, the map's side kept; the walk never swaps.
    math::QvPoint* position = math::QvPoint::get(1, 2);
    pairsSeen.clear();
    QvObject::processCheckTilemap(player.get(), map.get(), recordPair, position);
    EXPECT_EQ(pairsSeen,
              (std::vector<std::pair<QvObject*, QvObject*>>{{player.get(), tile1}, {player.get(), tile2}}));
    // The position given to the check is passed on to the map's walk as the same object.
    EXPECT_EQ(map->lastPosition, position);
    EXPECT_FALSE(map->lastFlip);
    pairsSeen.clear();
    QvObject::processCheckTilemap(map.get(), player.get(), recordPair);
    EXPECT_EQ(pairsSeen,
              (std::vector<std::pair<QvObject*, QvObject*>>{{tile1, player.get()}, {tile2, player.get()}}));
    position->put();

    // Landing diagonally on a floor of two tiles: the x pass does not catch on the floor, the y
    // pass, walked again at the new position, puts the player on top. Either order.
    for (bool mapFirst : {false, true}) {
        // Only the current position is set back; the last one is still (0, 0), so the same step of
        // 4 by 6 is measured again in the second round.
        player->setPosition(4, 6);
        player->touching = 0;
        map->walks = 0;
        EXPECT_TRUE(mapFirst ? QvObject::separate(map.get(), player.get())
                             : QvObject::separate(player.get(), map.get()))
            << mapFirst;
        // One walk for each axis. The player is lifted by 2, from 6 to 4, and keeps its x.
        EXPECT_EQ(map->walks, 2);
        EXPECT_EQ(player->x, 4) << mapFirst;
        EXPECT_EQ(player->y, 4) << mapFirst;
        EXPECT_EQ(player->touching, DOWN) << mapFirst;
        EXPECT_EQ(tile1->x, 0);
    }

    // Two maps are refused at once in a collision.
    auto other = made.keep(FakeTilemap::make(0, 0, 16, 16));
    EXPECT_FALSE(QvObject::separate(map.get(), other.get()));
    // The refusal comes before any walk, so no tile is looked at.
    EXPECT_EQ(other->walks, 0);
}

TEST(QvObjectSeparation, Legacy) {
    Made made;
    auto o1 = made.object(10, 0, 16, 16);
    auto o2 = made.object(20, 5, 16, 16);
    o1->velocity->set(100, 100);
    // The legacy functions are given the overlap instead of measuring it, so it need not match
    // where the objects are. Half of 6 goes to each: 10 - 3 = 7 and 20 + 3 = 23.
    QvObject::legacySeparateX(o1.get(), o2.get(), 6);
    EXPECT_EQ(o1->x, 7);
    EXPECT_EQ(o2->x, 23);
    EXPECT_EQ(o1->velocity->x, 50);
    EXPECT_EQ(o2->velocity->x, 50);
    // The same split on y: 0 - 1 = -1 and 5 + 1 = 6, with the speed of 100 shared as 50.
    QvObject::legacySeparateY(o1.get(), o2.get(), 2);
    EXPECT_EQ(o1->y, -1);
    EXPECT_EQ(o2->y, 6);
    EXPECT_EQ(o1->velocity->y, 50);
    // A mass of 0 would make the velocities non-finite: they stay.
    o2->mass = 0;
    QvObject::legacySeparateX(o1.get(), o2.get(), 2);
    // The position is still corrected, by half of 2 from 7 to 6, although the velocities are left
    // alone.
    EXPECT_EQ(o1->x, 6);
    EXPECT_EQ(o1->velocity->x, 50);
    EXPECT_EQ(o2->velocity->x, 50);
}
