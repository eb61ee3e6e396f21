/*
 * Exercises the world-level queries: pixel overlap between two sprites, overlap within a state or
 * group, and collisions that push objects apart before reporting them. The object queries work on
 * the global state, world bounds and division count, so the tests that run them first build a
 * StateAndWorld, which sets known values and puts the old ones back at the end. Callbacks collect
 * the reported pairs, so both the order of a pair and its number of reports are checked.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvSprite.h"
#include "quorvane/QvState.h"
#include "quorvane/util/QvCollision.h"
#include "tests/quorvane/support/ObjectDoubles.h"

using namespace quorvane;
using quorvane::testbed::Group;
using quorvane::testbed::Made;

namespace {

// Keeps the current state and world for one test.
struct StateAndWorld {
    // The bounds are copied into a pooled rectangle because set() below changes the shared one in
    // place; keeping its pointer would save nothing.
    StateAndWorld() : saved(QvG::state), divisions(QvG::worldDivisions) {
        bounds = math::QvRect::get()->copyFrom(QvG::worldBounds);
        QvG::worldBounds->set(-10, -10, 260, 180);  // a 240 × 160 game after reset
        QvG::worldDivisions = 6;
    }
    // Declared first in a test, the guard is destroyed last, after the test's own objects. The
    // rectangle goes back to the pool only once its values are copied out.
    ~StateAndWorld() {
        QvG::state = saved;
        QvG::worldBounds->copyFrom(bounds);
        bounds->put();
        QvG::worldDivisions = divisions;
    }
    std::shared_ptr<QvState> saved;
    math::QvRect* bounds;
    int divisions;
};

using Pairs = std::vector<std::pair<QvObject*, QvObject*>>;

}  // namespace

TEST(QvGWorldQueries, PixelPerfectOverlapAsksForOpaquePixels) {
    // Two half-transparent squares over each other: only a tolerance below their alpha sees them meet.
    auto a = QvSprite::make(0, 0);
    // Offset by 2 on both axes, the two 4 by 4 squares share a 2 by 2 patch of pixels.
    auto b = QvSprite::make(2, 2);
    a->makeGraphic(4, 4, util::QvColor(static_cast<int>(0x80FF0000u)), true);
    b->makeGraphic(4, 4, util::QvColor(static_cast<int>(0x80FF0000u)), true);
    auto camera = std::make_shared<QvCamera>(0, 0, 240, 160);
    EXPECT_FALSE(QvG::pixelPerfectOverlap(a.get(), b.get()));
    EXPECT_TRUE(QvG::pixelPerfectOverlap(a.get(), b.get(), 1, camera.get()));
    // The alpha of both squares is exactly 0x80, so a tolerance equal to the alpha still counts as
    // a hit.
    EXPECT_TRUE(QvG::pixelPerfectOverlap(a.get(), b.get(), 0x80));
    a->destroy();
    b->destroy();
}

TEST(QvGWorldQueries, DefaultsToTheStateAndOneSideAgainstItself) {
    StateAndWorld keep;
    Made made;
    QvG::state = nullptr;
    EXPECT_FALSE(QvG::overlap());  // no state: nothing to file

    auto state = std::make_shared<QvState>();
    auto a = made.object(10, 10, 10, 10);
    auto b = made.object(15, 15, 10, 10);
    state->add(a);
    state->add(b);
    QvG::state = state;
    Pairs pairs;
    auto record = [&pairs](QvObject* x, QvObject* y) { pairs.emplace_back(x, y); };
    EXPECT_TRUE(QvG::overlap(nullptr, nullptr, record));
    // a covers 10 to 20 and b 15 to 25 on both axes. The pair comes once, as (a, b), and not again
    // as (b, a).
    EXPECT_EQ(pairs, (Pairs{{a.get(), b.get()}}));

    auto group = std::make_shared<Group>();
    group->add(a);
    group->add(b);
    pairs.clear();
    EXPECT_TRUE(QvG::overlap(group.get(), group.get(), record));
    EXPECT_EQ(pairs, (Pairs{{a.get(), b.get()}}));
    // An object against itself is never a pair.
    EXPECT_FALSE(QvG::overlap(a.get(), a.get()));
}

TEST(QvGWorldQueries, CollideSeparatesBeforeNotifying) {
    StateAndWorld keep;
    Made made;
    // The first two numbers are the last position, the next two the current one: a step from x 0
    // to 10.
    auto player = made.moved(0, 0, 10, 0, 16, 16);
    player->velocity->set_x(100);
    auto wall = made.object(20, 0, 16, 16);
    wall->set_immovable(true);
    double xSeen = -1;
    EXPECT_TRUE(QvG::collide(player.get(), wall.get(), [&](QvObject* o, QvObject*) { xSeen = o->x; }));
    // The player's right edge is at 10 + 16 = 26, 6 past the wall at 20. The immovable wall takes
    // none of that, so the callback already sees 10 - 6 = 4.
    EXPECT_EQ(xSeen, 4);
    EXPECT_EQ(player->x, 4);
    EXPECT_EQ(player->velocity->x, 0);
    // Pushed out already, at rest: nothing more to separate in the next step.
    player->update(0);
    // The player now ends at 4 + 16 = 20, where the wall starts: edges that only meet give
    // separate nothing to do, and its false makes the whole query false.
    EXPECT_FALSE(QvG::overlap(player.get(), wall.get(), {}, QvObject::separate));
    EXPECT_EQ(player->x, 4);
}

TEST(QvGWorldQueries, ACallbackMayRunAnotherQuery) {
    StateAndWorld keep;
    QvG::worldDivisions = 1;  // one node: each pair once
    Made made;
    auto a = made.object(10, 10, 10, 10);
    auto b = made.object(12, 12, 10, 10);
    auto c = made.object(14, 14, 10, 10);
    auto x = made.object(100, 100, 10, 10);
    auto y = made.object(105, 105, 10, 10);
    auto group = std::make_shared<Group>();
    for (const auto& o : {a, b, c}) group->add(o);
    Pairs outer;
    int inner = 0;
    EXPECT_TRUE(QvG::overlap(group.get(), nullptr, [&](QvObject* p, QvObject* q) {
        outer.emplace_back(p, q);
        // Adds 2 for each outer pair: one in the process callback, one because its true result
        // makes the inner query true. Three outer pairs give 6, and the outer list must come out
        // whole despite the nested query.
        if (QvG::overlap(x.get(), y.get(), {}, [&](QvObject*, QvObject*) { return ++inner > 0; })) ++inner;
    }));
    EXPECT_EQ(outer, (Pairs{{a.get(), b.get()}, {a.get(), c.get()}, {b.get(), c.get()}}));
    EXPECT_EQ(inner, 6);
}
