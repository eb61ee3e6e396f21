/*
 * Checks how a pointer turns one raw position into game, view and world coordinates, what it
 * overlaps, and what a swipe reports about its two end points. A raw position is divided by the
 * scale mode's scale, then shifted and divided by the camera's position and zoom, then moved by
 * its scroll. The tests change those shared globals and read the pointer afterwards.
 */
#include <gtest/gtest.h>

#include "quorvane/QvObject.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/input/QvPointer.h"
#include "quorvane/input/QvSwipe.h"
#include "runtime/Error.h"
#include "tests/quorvane/input/MouseWorld.h"

namespace {

using quorvane::QvBasic;
using quorvane::QvG;
using quorvane::QvObject;
using quorvane::input::QvPointer;
using quorvane::input::QvSwipe;
using quorvane::math::QvPoint;

struct QvPointerTest : ::testing::Test {
    // Each test gets its own world at scale 2, and the world puts the globals back, so changes to
    // scale, camera or ticks do not reach the next test.
    quorvane::testbed::MouseWorld world{2};
};

TEST_F(QvPointerTest, FourSpacesTruncatedEachOnItsOwn) {
    world.camera->set_x(10);
    world.camera->set_zoom(2);
    world.camera->viewMarginX = world.camera->viewMarginY = 0;  // the worked example has none
    world.camera->scroll->set(100, 50);
    QvPointer pointer;
    pointer.setRawPositionUnsafe(101, 41);
    EXPECT_DOUBLE_EQ(pointer._rawX, 50.5);
    EXPECT_DOUBLE_EQ(pointer._rawY, 20.5);
    EXPECT_EQ(pointer.gameX, 50);
    EXPECT_EQ(pointer.gameY, 20);
    // The view comes from the untruncated 50.5: (50.5 - 10) / 2 = 20.25, stored as 20. The world x
    // is 100 + 20.25 = 120.25, stored as 120.
    EXPECT_EQ(pointer.viewX, 20);
    EXPECT_EQ(pointer.viewY, 10);
    EXPECT_EQ(pointer.x, 120);
    EXPECT_EQ(pointer.y, 60);
    EXPECT_EQ(pointer.toString(), "(x: 120 | y: 60)");

    // Truncation toward zero, not floor; at scale 1 for the raw position.
    QvG::scaleMode->scale->set(1, 1);
    pointer.setRawPositionUnsafe(-0.6, 3.9);
    // Floor would give -1 here.
    EXPECT_EQ(pointer.gameX, 0);
    EXPECT_EQ(pointer.gameY, 3);

    // The stored view is truncated, the query is not; screen and in-view positions ignore scroll.
    world.camera->set_x(0);
    world.camera->scroll->set(0, 0);
    QvG::scaleMode->scale->set(2, 2);
    pointer.setRawPositionUnsafe(10, 10);
    QvPoint* view = pointer.getViewPosition();
    EXPECT_DOUBLE_EQ(view->x, 2.5);
    EXPECT_EQ(pointer.viewX, 2);
    EXPECT_EQ(pointer.x, 2);
    view->put();
    world.camera->scroll->set(100, 50);
    QvPoint* inView = pointer.getPositionInCameraView();
    EXPECT_DOUBLE_EQ(inView->x, 2.5);
    inView->put();
    QvPoint* world2 = pointer.getWorldPosition();
    EXPECT_DOUBLE_EQ(world2->x, 102.5);
    EXPECT_DOUBLE_EQ(world2->y, 52.5);
    world2->put();

    // Writing the global screen position changes the raw field only.
    pointer.set__globalScreenX(10);
    EXPECT_DOUBLE_EQ(pointer._rawX, 20);
    // The getter still answers from the earlier raw 10, which is 10 / 2 = 5, because the setter
    // does not recompute the game position.
    EXPECT_EQ(pointer.get__globalScreenX(), 5);
}

TEST_F(QvPointerTest, OverlapsObjectsAndNestedGroups) {
    QvG::scaleMode->scale->set(1, 1);
    QvPointer pointer;
    pointer.setRawPositionUnsafe(15, 15);
    auto far = QvObject::make(100, 100, 10, 10);
    auto near = QvObject::make(10, 10, 10, 10);
    quorvane::group::QvTypedGroup<QvBasic> outer, inner, empty;
    // A null member must be skipped, not end the search or crash it.
    inner.add(nullptr);
    inner.add(near);
    outer.add(far);
    // The inner group lives on the stack, so the pointer gets a deleter that does nothing. It
    // comes after the object that misses, so the search must go on past a miss and down a level.
    outer.add(std::shared_ptr<QvBasic>(&inner, [](QvBasic*) {}));
    EXPECT_TRUE(pointer.overlaps(near.get()));
    EXPECT_FALSE(pointer.overlaps(far.get()));
    EXPECT_TRUE(pointer.overlaps(&outer));
    EXPECT_FALSE(pointer.overlaps(&empty));
    EXPECT_FALSE(pointer.overlaps(nullptr));
    QvBasic plain;
    try {
        pointer.overlaps(&plain);
        // Without this the test would pass when nothing is thrown.
        FAIL() << "no error";
    } catch (const runtime::Error& error) {
        EXPECT_STREQ(error.what(), "Invalid Cast");
    }
    far->destroy();
    near->destroy();
}

TEST_F(QvPointerTest, SwipeGeometryAndDuration) {
    struct Case {
        double endX, endY, degrees, distance;
    };
    const Case cases[] = {{0, 0, 0, 0},    {3, 0, 0, 3},    {0, 4, 90, 4},
                          {0, -4, -90, 4}, {-3, 0, 180, 3}, {3, 4, 53.130102354155978, 5}};
    for (const Case& c : cases) {
        QvSwipe swipe(-1, QvPoint::get(0, 0), QvPoint::get(c.endX, c.endY), 0);
        // Positive degrees point down the screen, as y grows downward: an end at (0, 4) gives 90.
        EXPECT_DOUBLE_EQ(swipe.get_degrees(), c.degrees) << c.endX << "," << c.endY;
        EXPECT_DOUBLE_EQ(swipe.get_distance(), c.distance) << c.endX << "," << c.endY;
        swipe.destroy();
        EXPECT_EQ(swipe.startPosition, nullptr);
    }
    QvG::game->ticks = 1250;
    QvSwipe timed(-3, QvPoint::get(0, 0), QvPoint::get(3, 4), 1000);
    // Ticks are milliseconds and the duration is in seconds: (1250 - 1000) / 1000 = 0.25.
    EXPECT_DOUBLE_EQ(timed.get_duration(), 0.25);
    EXPECT_EQ(timed.toString(),
              "(ID: -3 | start: (x: 0 | y: 0) | end: (x: 3 | y: 4) | distance: 5 | degrees: 53.13 | "
              "duration: 0.25)");
}

}  // namespace
