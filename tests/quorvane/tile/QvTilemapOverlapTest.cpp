// QvG::overlap files a tile map by its whole box, floor and all; the process callback the reference
// gives for "which objects touch a solid tile" asks the map itself.
#include <gtest/gtest.h>

#include <set>

#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvRect.h"
#include "tests/quorvane/tile/TileFixture.h"

namespace {

using quorvane::QvG;
using quorvane::QvObject;

class QvTilemapOverlapTest : public qvtile::TileFixture {};

TEST_F(QvTilemapOverlapTest, OverlapCountsTheMapsBoxAndTheDocumentedCallbackOnlySolidTiles) {
    auto* bounds = quorvane::math::QvRect::get()->copyFrom(QvG::worldBounds);
    QvG::worldBounds->set(-10, -10, 100, 100);
    // A floor tile (drawn, not solid) and a wall tile.
    auto map = loaded({1, 2}, 2, 1, 4, 1, 2);
    auto overFloor = QvObject::make(2, 2, 4, 4);
    auto overWall = QvObject::make(10, 2, 4, 4);
    auto bullets = std::make_shared<quorvane::group::QvTypedGroup<QvObject>>();
    bullets->add(overFloor);
    bullets->add(overWall);
    // A set: the quad tree offers a pair once for every node the two share.
    std::set<QvObject*> hit;
    const auto record = [&hit](QvObject* bullet, QvObject*) { hit.insert(bullet); };

    EXPECT_TRUE(QvG::overlap(bullets.get(), map.get(), record));
    EXPECT_EQ(hit, (std::set<QvObject*>{overFloor.get(), overWall.get()}));

    hit.clear();
    EXPECT_TRUE(QvG::overlap(bullets.get(), map.get(), record,
                             QvG::ProcessCallback([](QvObject* a, QvObject* b) { return a->overlaps(b); })));
    EXPECT_EQ(hit, (std::set<QvObject*>{overWall.get()}));
    // The map first works the same.
    hit.clear();
    EXPECT_TRUE(QvG::overlap(
        map.get(), bullets.get(), [&hit](QvObject*, QvObject* b) { hit.insert(b); },
        QvG::ProcessCallback([](QvObject* a, QvObject* b) { return a->overlaps(b); })));
    EXPECT_EQ(hit, (std::set<QvObject*>{overWall.get()}));

    bullets->destroy();
    QvG::worldBounds->copyFrom(bounds);
    bounds->put();
}

}  // namespace
