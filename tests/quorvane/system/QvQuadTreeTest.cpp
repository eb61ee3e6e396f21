/*
 * Checks which pairs of objects an overlap run reports, in what order, and how the quad tree
 * behind it divides and reuses its nodes. Some tests build a tree directly, setting the static
 * divisions before recycling a root and destroying the root afterwards. The others go through
 * QvG::overlap, with the world's bounds and divisions set for the test and the pairs recorded by a
 * callback. One division keeps everything in the root, so pair order follows list order; six make
 * the tree split, so that position decides which objects meet.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/system/QvLinkedList.h"
#include "quorvane/system/QvQuadTree.h"
#include "tests/quorvane/support/ObjectDoubles.h"

using namespace quorvane;
using quorvane::system::QvLinkedList;
using quorvane::system::QvQuadTree;
using quorvane::testbed::Group;
using quorvane::testbed::Made;

namespace {

// World bounds and divisions for one test.
struct World {
    // The old bounds are copied into a pooled rectangle in the initializers, before the body
    // overwrites them in place.
    World(double x, double y, double w, double h, int divisions)
        : saved(math::QvRect::get()->copyFrom(QvG::worldBounds)), savedDivisions(QvG::worldDivisions) {
        QvG::worldBounds->set(x, y, w, h);
        QvG::worldDivisions = divisions;
    }
    ~World() {
        QvG::worldBounds->copyFrom(saved);
        // Handed back to the pool only after its values have been copied out.
        saved->put();
        QvG::worldDivisions = savedDivisions;
    }
    math::QvRect* saved;
    int savedDivisions;
};

using Pairs = std::vector<std::pair<QvObject*, QvObject*>>;

// A notify callback that records the pairs it sees.
QvG::NotifyCallback recordInto(Pairs& pairs) {
    // The callback holds a reference, so the list must outlive it. It only appends; a test that
    // reuses the list clears it between runs.
    return [&pairs](QvObject* a, QvObject* b) { pairs.emplace_back(a, b); };
}

// Members are added in the order given, which the expected pair orders rely on.
std::shared_ptr<Group> groupOf(std::initializer_list<std::shared_ptr<QvObject>> members) {
    auto group = std::make_shared<Group>();
    for (const auto& m : members) group->add(m);
    return group;
}

}  // namespace

TEST(QvQuadTree, MinimumNodeSize) {
    struct Case {
        double width, height;
        int divisions, min;
        bool rootDivides;
    };
    // The expected minimum is half the sum of the sides over the divisions, rounded down: (660 +
    // 500) / (2 × 6) = 96.67 gives 96. A 100 × 100 root with one division has a minimum of 100, is
    // not larger than that, and so does not divide.
    const Case cases[] = {
        {660, 500, 6, 96, true},    {260, 180, 6, 36, true},
        {100, 100, 1, 100, false},  {100, 100, 0, 100, false},  // below 1 counts as 1
        {100, 100, -3, 100, false},
    };
    for (const auto& c : cases) {
        // Set before the root is recycled, because a root made without a parent works out the
        // minimum from it.
        QvQuadTree::divisions = c.divisions;
        QvQuadTree* root = QvQuadTree::recycle(0, 0, c.width, c.height, nullptr);
        EXPECT_EQ(QvQuadTree::_run._min, c.min) << c.width << " / " << c.divisions;
        EXPECT_EQ(root->_canSubdivide, c.rootDivides) << c.width << " / " << c.divisions;
        root->destroy();
    }

    // 660 × 500 in 6: three levels below the root at most.
    Made made;
    // Small and near the corner, so it fits the north-west quarter at each level and the walk
    // below can follow that one branch.
    auto small = made.object(1, 1, 2, 2);
    QvQuadTree::divisions = 6;
    QvQuadTree* root = QvQuadTree::recycle(0, 0, 660, 500, nullptr);
    root->load(small.get());
    QvQuadTree* node = root;
    int depth = 0;
    while (node->_northWestTree) {
        node = node->_northWestTree;
        ++depth;
    }
    EXPECT_EQ(depth, 3);
    // The width halves from 660 to 330, 165 and 82.5, and the height ends at 62.5. Both are then
    // below the minimum of 96, so the object is filed here.
    EXPECT_EQ(node->width, 82.5);
    EXPECT_FALSE(node->_canSubdivide);
    EXPECT_EQ(node->_headA->object, small.get());
    root->destroy();
}

TEST(QvQuadTree, PairOrderWithinOneListAndAcrossTwo) {
    World world(0, 0, 100, 100, 1);  // everything in the root
    Made made;
    auto a = made.object(10, 10, 10, 10);
    auto b = made.object(12, 12, 10, 10);
    auto c = made.object(14, 14, 10, 10);
    auto one = groupOf({a, b, c});
    Pairs pairs;
    EXPECT_TRUE(QvG::overlap(one.get(), nullptr, recordInto(pairs)));
    EXPECT_EQ(pairs, (Pairs{{a.get(), b.get()}, {a.get(), c.get()}, {b.get(), c.get()}}));

    // With two sides the first of each pair is from the first; a shared member meets others only.
    auto first = groupOf({a, b});
    // b is on both sides: as a member of the first it meets c, as a member of the second it is met
    // by a, and it is never paired with itself.
    auto second = groupOf({b, c});
    pairs.clear();
    EXPECT_TRUE(QvG::overlap(first.get(), second.get(), recordInto(pairs)));
    EXPECT_EQ(pairs, (Pairs{{a.get(), b.get()}, {a.get(), c.get()}, {b.get(), c.get()}}));
}

TEST(QvQuadTree, SharedNodesAndCoveringObjects) {
    World world(0, 0, 100, 100, 6);
    Made made;
    // Both straddle the vertical midline: they share a node on each side of it.
    auto left = made.object(45, 2, 10, 5);
    auto right = made.object(48, 3, 10, 5);
    Pairs pairs;
    auto straddling = groupOf({left, right});
    // The smallest nodes are 12.5 wide here. The boxes share the one from 37.5 to 50 and the one
    // from 50 to 62.5, and the pair is reported once for each: repeats are not merged, so a
    // callback must bear being called twice.
    QvG::overlap(straddling.get(), nullptr, recordInto(pairs));
    EXPECT_EQ(pairs, (Pairs{{left.get(), right.get()}, {left.get(), right.get()}}));

    // A box covering the root is filed there and copied into every node, made before or after.
    auto early = made.object(2, 2, 5, 5);
    auto big = made.object(0, 0, 100, 100);
    auto late = made.object(80, 80, 5, 5);
    auto covering = groupOf({early, big, late});
    // Each small box lies within a single smallest node, 2 to 7 in one and 80 to 85 in another, so
    // each meets the big one once and they never meet each other.
    pairs.clear();
    QvG::overlap(covering.get(), nullptr, recordInto(pairs));
    EXPECT_EQ(pairs, (Pairs{{early.get(), big.get()}, {big.get(), late.get()}}));
}

TEST(QvQuadTree, RightEdgeOnTheMidlineGoesWestOnly) {
    Made made;
    // The right edge is 40 + 10 = 50, exactly the midline. Touching it does not count as reaching
    // into the east half.
    auto o = made.object(40, 10, 10, 5);
    QvQuadTree::divisions = 6;
    QvQuadTree* root = QvQuadTree::recycle(0, 0, 100, 100, nullptr);
    root->load(o.get());
    EXPECT_NE(root->_northWestTree, nullptr);
    // Quarters are made only when something goes into them, so a null pointer proves that nothing
    // was filed there.
    EXPECT_EQ(root->_northEastTree, nullptr);
    EXPECT_EQ(root->_southEastTree, nullptr);
    EXPECT_EQ(root->_southWestTree, nullptr);
    root->destroy();
}

TEST(QvQuadTree, WhatIsNeverFiled) {
    struct Case {
        int divisions;
        bool outsideMet;
    };
    // With six divisions the outside boxes fit no quarter and are dropped. With one, the root
    // keeps what it is given without looking at its bounds, so the two outside boxes meet each
    // other.
    for (const Case c : {Case{6, false}, Case{1, true}}) {
        World world(0, 0, 100, 100, c.divisions);
        Made made;
        auto a = made.object(10, 10, 10, 10);
        auto out1 = made.object(-50, -50, 10, 10);
        auto out2 = made.object(-48, -48, 10, 10);
        // This box and the next would overlap a, so filing either by mistake would show up as an
        // extra pair.
        auto dead = made.object(12, 12, 10, 10);
        dead->kill();
        auto none = made.object(12, 12, 10, 10);
        none->set_allowCollisions(0);
        auto group = groupOf({a, out1, out2, dead, none});
        QvBasic plain;  // neither object nor group: skipped
        auto inner = std::make_shared<Group>();
        // The object lives on the stack, so the shared pointer gets a deleter that does nothing.
        inner->add(std::shared_ptr<QvBasic>(&plain, [](QvBasic*) {}));
        group->add(inner);
        auto hidden = groupOf({made.object(11, 11, 5, 5)});
        hidden->exists = false;  // a nested group that does not exist is skipped whole
        group->add(hidden);
        Pairs pairs;
        EXPECT_EQ(QvG::overlap(group.get(), nullptr, recordInto(pairs)), c.outsideMet) << c.divisions;
        EXPECT_EQ(pairs, (c.outsideMet ? Pairs{{out1.get(), out2.get()}} : Pairs{})) << c.divisions;
    }
}

TEST(QvQuadTree, KilledDuringTheRun) {
    struct Case {
        const char* name;
        int victim;
        std::vector<std::string> pairs;
    };
    const Case cases[] = {
        // The walk running for a goes on; a is not taken again.
        {"first of the pair", 0, {"ab", "ac", "bc"}},
        {"a later candidate", 2, {"ab"}},
    };
    for (const auto& c : cases) {
        World world(0, 0, 100, 100, 1);
        Made made;
        std::shared_ptr<QvObject> objects[] = {made.object(10, 10, 10, 10), made.object(12, 12, 10, 10),
                                               made.object(14, 14, 10, 10)};
        auto name = [&](QvObject* o) {
            return o == objects[0].get() ? 'a' : o == objects[1].get() ? 'b' : 'c';
        };
        std::vector<std::string> seen;
        auto group = groupOf({objects[0], objects[1], objects[2]});
        // The kill happens in the process callback, in the middle of the walk, with no notify
        // callback given. Returning true accepts the pair.
        QvG::overlap(group.get(), nullptr, {}, [&](QvObject* x, QvObject* y) {
            seen.push_back({name(x), name(y)});
            // Only the first pair, a with b, triggers the kill; what is seen later shows its
            // effect. Killing c there removes both ac and bc.
            if (seen.size() == 1) objects[c.victim]->kill();
            return true;
        });
        EXPECT_EQ(seen, c.pairs) << c.name;
    }
}

TEST(QvQuadTree, ProcessDecidesWhatCounts) {
    World world(0, 0, 100, 100, 1);
    Made made;
    auto a = made.object(10, 10, 10, 10);
    auto b = made.object(15, 15, 10, 10);
    Pairs pairs;
    // A refused pair is not notified and does not count towards the result, even though the boxes
    // overlap.
    EXPECT_FALSE(
        QvG::overlap(a.get(), b.get(), recordInto(pairs), [](QvObject*, QvObject*) { return false; }));
    EXPECT_TRUE(pairs.empty());
    EXPECT_TRUE(QvG::overlap(a.get(), b.get(), recordInto(pairs)));
    EXPECT_EQ(pairs, (Pairs{{a.get(), b.get()}}));
    // Swept boxes (of objects that share a node): b came from far away through a this step.
    b->setPosition(50, 15);
    // Moving from 0 to 50 with a width of 10 sweeps 0 to 60, which takes in a at 10 to 20 although
    // b now stands clear of it.
    b->last->set(0, 15);
    pairs.clear();
    EXPECT_TRUE(QvG::overlap(a.get(), b.get(), recordInto(pairs)));
    // From 40 the sweep covers only 40 to 60 and misses a.
    b->last->set(40, 15);
    EXPECT_FALSE(QvG::overlap(a.get(), b.get()));
}

TEST(QvQuadTree, CachesAreReusedAcrossRuns) {
    // Both caches are static and may hold leftovers of earlier tests, so they are emptied to make
    // the counts below those of this run alone.
    QvQuadTree::clearCache();
    QvLinkedList::clearCache();
    World world(0, 0, 100, 100, 6);
    Made made;
    auto group =
        groupOf({made.object(10, 10, 10, 10), made.object(15, 15, 10, 10), made.object(60, 60, 5, 5)});
    QvG::overlap(group.get());
    const int trees = QvQuadTree::_NUM_CACHED_QUAD_TREES;
    const int cells = QvLinkedList::_NUM_CACHED_QV_LIST;
    EXPECT_GT(trees, 1);
    // At least two cells for each tree.
    EXPECT_GT(cells, 2 * trees - 1);
    int treesDuring = -1;
    int cellsDuring = -1;
    // Counted inside the callback, while the tree is still in use. The group has not moved, so the
    // second run needs just as many trees and cells as the first released.
    QvG::overlap(group.get(), nullptr, [&](QvObject*, QvObject*) {
        treesDuring = QvQuadTree::_NUM_CACHED_QUAD_TREES;
        cellsDuring = QvLinkedList::_NUM_CACHED_QV_LIST;
    });
    EXPECT_EQ(treesDuring, 0);  // every cached tree is in use again
    EXPECT_EQ(cellsDuring, 0);
    EXPECT_EQ(QvQuadTree::_NUM_CACHED_QUAD_TREES, trees);
    EXPECT_EQ(QvLinkedList::_NUM_CACHED_QV_LIST, cells);
}

TEST(QvLinkedList, ReleasedChainKeepsItsOrderOnTopOfTheCache) {
    QvLinkedList::clearCache();
    QvLinkedList* older = QvLinkedList::recycle();
    older->destroy();
    QvLinkedList* head = QvLinkedList::recycle();
    EXPECT_EQ(head, older);
    // Made directly rather than recycled, to be linked by hand into a chain of three.
    QvLinkedList* second = new QvLinkedList();
    QvLinkedList* third = new QvLinkedList();
    head->next = second;
    second->next = third;
    QvLinkedList* spare = QvLinkedList::recycle();  // a new cell; the cache is empty
    spare->destroy();
    // Releasing the head releases the whole chain through its next pointers and puts it in front
    // of the spare cell, so recycling gives head, second, third and then spare.
    head->destroy();
    head->destroy();  // released already: nothing
    // Three from the chain and the spare; a second release that counted again would give more.
    EXPECT_EQ(QvLinkedList::_NUM_CACHED_QV_LIST, 4);
    QvLinkedList* order[] = {head, second, third, spare};
    for (QvLinkedList* expected : order) {
        QvLinkedList* cell = QvLinkedList::recycle();
        EXPECT_EQ(cell, expected);
        EXPECT_TRUE(cell->exists);
        // A recycled cell must come back unlinked and empty, or a new list would drag in the rest
        // of the cache or an old object.
        EXPECT_EQ(cell->next, nullptr);
        EXPECT_EQ(cell->object, nullptr);
    }
    // The cells were unlinked as they were recycled, so each has to be released on its own before
    // the cache is cleared.
    for (QvLinkedList* cell : order) cell->destroy();
    QvLinkedList::clearCache();
    EXPECT_EQ(QvLinkedList::_cachedListsHead, nullptr);
    EXPECT_EQ(QvLinkedList::_NUM_CACHED_QV_LIST, 0);
}
