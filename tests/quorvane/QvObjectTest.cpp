/*
 * Exercises QvObject from construction to destruction: motion, touching flags, paths, overlap
 * tests, screen positions and bounds, each compared with numbers worked out by hand. Objects are
 * built in two phases, changed through fields or setters, and stepped with update(), whose effects
 * the tests then read back. SetterLog records which overridden setters a call reaches and in what
 * order. The game size, world bounds, default camera and the point and rectangle pools are shared
 * by the whole process. Tests that replace a global therefore put it back before they end, and
 * pool checks compare with a length read beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/math/QvCallbackPoint.h"
#include "quorvane/util/QvAxes.h"
#include "quorvane/util/QvDirectionFlags.h"
#include "quorvane/util/QvPool.h"
#include "runtime/Class.h"
#include "tests/quorvane/support/ObjectDoubles.h"

using namespace quorvane;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;
using quorvane::testbed::CountingPath;
using quorvane::testbed::FakeTilemap;
using quorvane::testbed::Group;
using quorvane::testbed::Made;
using quorvane::testbed::OwnedCamera;
using quorvane::util::QvDirectionFlags;

namespace {

// Counts the setter calls a subclass sees, including those of the construction.
class SetterLog : public QvObject {
public:
    // init() runs on the finished object because virtual calls made inside a base constructor
    // would not reach these overrides. That is what lets the log include the setter calls of the
    // construction itself.
    static std::shared_ptr<SetterLog> make(double x, double y, double width, double height) {
        std::shared_ptr<SetterLog> o(new SetterLog());
        o->init(x, y, width, height);
        return o;
    }
    // The letter is added before the base setter runs, so the log holds the order in which setters
    // are entered. Passing on the base's result leaves the object's behaviour unchanged.
    double set_x(double v) override {
        log += "x";
        return QvObject::set_x(v);
    }
    double set_y(double v) override {
        log += "y";
        return QvObject::set_y(v);
    }
    double set_width(double v) override {
        log += "w";
        return QvObject::set_width(v);
    }
    double set_height(double v) override {
        log += "h";
        return QvObject::set_height(v);
    }
    double set_angle(double v) override {
        log += "a";
        return QvObject::set_angle(v);
    }
    void initVars() override {
        log += "i";
        QvObject::initVars();
    }
    std::string log;
};

// Sets the game size for one test.
struct GameSize {
    // The initialisers copy the old size before the body overwrites it, and the destructor writes
    // it back, so the globals are restored even when a test returns early.
    GameSize(int w, int h) : oldW(QvG::width), oldH(QvG::height) {
        QvG::width = w;
        QvG::height = h;
    }
    ~GameSize() {
        QvG::width = oldW;
        QvG::height = oldH;
    }
    int oldW, oldH;
};

}  // namespace

TEST(QvObject, DefaultsAndTwoPhaseConstruction) {
    Made made;
    auto o = made.object();
    EXPECT_EQ(o->x, 0);
    EXPECT_EQ(o->get_width(), 0);
    EXPECT_TRUE(o->moves);
    EXPECT_EQ(o->allowCollisions, 0x1111);
    EXPECT_TRUE(o->get_solid());
    EXPECT_EQ(o->health, 1);
    EXPECT_EQ(o->mass, 1);
    EXPECT_EQ(o->maxVelocity->x, 10000);
    EXPECT_EQ(o->maxVelocity->y, 10000);
    EXPECT_EQ(o->scrollFactor->x, 1);
    EXPECT_EQ(o->scrollFactor->y, 1);
    EXPECT_EQ(o->last->x, 0);
    EXPECT_FALSE(o->pixelPerfectRender.has_value());
    EXPECT_EQ(o->pixelPerfectPosition, QvObject::defaultPixelPerfectPosition);
    EXPECT_EQ(o->quorvaneType, QvBasic::OBJECT_KIND);
    EXPECT_EQ(o->collisionXDrag, CollisionDragRule::DRAG_FROM_IMMOVABLE);
    EXPECT_EQ(o->collisionYDrag, CollisionDragRule::DRAG_NONE);
    EXPECT_EQ(o->getClass().name(), "quorvane.QvObject");

    // The construction reaches the subclass's setters, in order, then its initVars.
    auto logged = made.keep(SetterLog::make(3, 4, 5, 6));
    EXPECT_EQ(logged->log, "xywhi");
    EXPECT_EQ(logged->last->x, 3);
    EXPECT_EQ(logged->last->y, 4);

    // Fields by name go through the setters.
    logged->log.clear();
    EXPECT_TRUE(logged->setField("x", runtime::Dynamic(7.5)));
    EXPECT_EQ(logged->log, "x");
    EXPECT_EQ(logged->getField("x").asFloat(), 7.5);
}

TEST(QvObject, MotionOfOneStep) {
    // Velocity and position are expected after one step of `elapsed` seconds, starting from (10,
    // 20) with the same values on both axes. The distance is the mean of the old and new velocity
    // times the time: in the "drag" row 100 falls by 50 * 0.1 to 95, and 97.5 * 0.1 gives 9.75. In
    // the "cap" row 9000 + 2000 is cut to 10000 first, so the mean is 9500 and the move 950. Drag
    // stops at zero and never reverses the motion.
    struct Case {
        const char* name;
        double velocity, acceleration, drag, max, elapsed;
        double expectVelocity, expectMoved;
    };
    const Case cases[] = {
        {"acceleration from rest", 0, 100, 0, 10000, 0.1, 10, 0.5},  // the mean velocity, not 0 or 1
        {"drag", 100, 0, 50, 10000, 0.1, 95, 9.75},
        {"drag stops", 2, 0, 50, 10000, 0.1, 0, 0.1},
        {"drag stops negative", -2, 0, 50, 10000, 0.1, 0, -0.1},
        {"drag ignored under acceleration", 100, 100, 50, 10000, 0.1, 110, 10.5},
        {"cap", 9000, 20000, 0, 10000, 0.1, 10000, 950},
        {"negative cap", -9000, -20000, 0, 10000, 0.1, -10000, -950},
        {"cap 0 means none", 9000, 20000, 0, 0, 0.1, 11000, 1000},
    };
    for (const auto& c : cases) {
        Made made;
        auto o = made.object(10, 20);
        o->velocity->set(c.velocity, c.velocity);
        o->acceleration->set(c.acceleration, c.acceleration);
        o->drag->set(c.drag, c.drag);
        o->maxVelocity->set(c.max, c.max);
        o->update(c.elapsed);
        EXPECT_DOUBLE_EQ(o->velocity->x, c.expectVelocity) << c.name;
        EXPECT_DOUBLE_EQ(o->velocity->y, c.expectVelocity) << c.name;
        EXPECT_DOUBLE_EQ(o->x, 10 + c.expectMoved) << c.name;
        EXPECT_DOUBLE_EQ(o->y, 20 + c.expectMoved) << c.name;
        EXPECT_EQ(o->last->x, 10) << c.name;
    }
}

// A step writes plain points directly; points of a subclass still hear each write through their
// setters: the velocity's two halves on each axis, and last's set.
TEST(QvObject, AStepWritesPointsOfSubclassesThroughTheirSetters) {
    using quorvane::math::QvCallbackPoint;
    std::string log;
    auto record = [&log](char tag) {
        // The tag is captured by value because it is a parameter that is gone once record()
        // returns; the log is captured by reference and must outlive both points.
        return QvCallbackPoint::PointCallback([&log, tag](math::QvBasePoint*) { log += tag; });
    };
    Made made;
    auto o = made.object(10, 20);
    QvCallbackPoint velocity(record('x'), record('y'));
    QvCallbackPoint last(record('X'), record('Y'), record('L'));
    velocity.set(100, -100);
    // Setting the start velocity already fires the callbacks, so the log is emptied to leave only
    // what the step writes.
    log.clear();
    // The object's own points are kept aside while the two stack points stand in for them.
    QvPoint* ownVelocity = std::exchange(o->velocity, &velocity);
    QvPoint* ownLast = std::exchange(o->last, &last);
    o->acceleration->set(10, 10);
    o->update(0.5);
    // The object was declared before the stack points and so outlives them. Without this exchange
    // back it would be left holding dangling pointers, and its own points would be lost to it.
    o->velocity = ownVelocity;
    o->last = ownLast;
    // last is set first, to the position before the move, and then each axis takes its two
    // velocity halves. With acceleration 10 over 0.5 s, x goes from 100 to 102.5, the object moves
    // 102.5 * 0.5 = 51.25, and the second half brings it to 105.
    EXPECT_EQ(log, "XYLxxyy");
    EXPECT_DOUBLE_EQ(velocity.x, 105);
    EXPECT_DOUBLE_EQ(velocity.y, -95);
    EXPECT_DOUBLE_EQ(o->x, 10 + 51.25);
    EXPECT_DOUBLE_EQ(last.y, 20);
}

TEST(QvObject, AngleMovesBeforePositionAndMovesFalseKeepsStill) {
    Made made;
    auto logged = made.keep(SetterLog::make(0, 0, 8, 8));
    logged->angularVelocity = 0;
    logged->angularAcceleration = 100;
    logged->velocity->set(10, 10);
    logged->log.clear();
    logged->update(0.1);
    EXPECT_EQ(logged->log, "axy");
    // Angular motion uses the mean as well: the speed goes from 0 to 10 in the step, so the angle
    // gains 5 * 0.1 = 0.5.
    EXPECT_DOUBLE_EQ(logged->angle, 0.5);
    EXPECT_DOUBLE_EQ(logged->angularVelocity, 10);
    logged->maxAngular = 5;
    logged->update(0.1);
    // Uncapped, the speed would be 10 + 100 * 0.1 = 20; the limit of 5 cuts even the speed the
    // object already had.
    EXPECT_DOUBLE_EQ(logged->angularVelocity, 5);

    auto still = made.object(5, 5);
    still->set_moves(false);
    still->velocity->set(100, 100);
    still->angularVelocity = 90;
    still->touching = QvDirectionFlags::DOWN;
    still->x = 7;  // moved by someone else since the last step
    still->update(0.1);
    // With moves off, velocity and angular velocity are neither applied nor changed. The
    // bookkeeping still runs: last takes the current position, and touching passes to wasTouching
    // and is cleared.
    EXPECT_EQ(still->x, 7);
    EXPECT_EQ(still->last->x, 7);
    EXPECT_EQ(still->velocity->x, 100);
    EXPECT_EQ(still->angle, 0);
    EXPECT_EQ(still->wasTouching, int(QvDirectionFlags::DOWN));
    EXPECT_EQ(still->touching, 0);
}

TEST(QvObject, TextHurtResetAndSolid) {
    Made made;
    auto o = made.object(10, 20.5, 16, 16);
    EXPECT_EQ(o->toString(), "(x: 10 | y: 20.5 | w: 16 | h: 16 | visible: true | velocity: (x: 0 | y: 0))");
    o->set_x(1.23456);
    // Numbers in the text are rounded to three decimals, so 1.23456 reads 1.235; the ten
    // characters include the space after it.
    EXPECT_EQ(o->toString().substr(0, 10), "(x: 1.235 ");

    o->hurt(0.5);
    EXPECT_TRUE(o->alive);
    // Health starts at 1, so the second half point brings it to exactly 0, which already kills.
    // Killing clears both alive and exists.
    o->hurt(0.5);
    EXPECT_FALSE(o->alive);
    EXPECT_FALSE(o->exists);
    auto healthy = made.object();
    // Negative damage heals, and the starting health of 1 is no upper limit: 1 - (-1) = 2.
    healthy->hurt(-1);
    EXPECT_EQ(healthy->health, 2);
    healthy->health = NAN;
    healthy->hurt(5);
    EXPECT_TRUE(healthy->alive);  // a non-number health never kills

    o->acceleration->set(3, 4);
    o->velocity->set(9, 9);
    o->touching = o->wasTouching = QvDirectionFlags::ANY;
    // A reset revives the object, moves last along with the position, and clears velocity and both
    // touching fields. Acceleration is left alone, so an object reset while accelerating starts to
    // move again on its next step.
    o->reset(5, 6);
    EXPECT_TRUE(o->alive);
    EXPECT_TRUE(o->exists);
    EXPECT_EQ(o->x, 5);
    EXPECT_EQ(o->y, 6);
    EXPECT_EQ(o->last->x, 5);
    EXPECT_EQ(o->last->y, 6);
    EXPECT_EQ(o->velocity->x, 0);
    EXPECT_EQ(o->touching, 0);
    EXPECT_EQ(o->wasTouching, 0);
    EXPECT_EQ(o->acceleration->x, 3);

    o->set_allowCollisions(QvDirectionFlags::LEFT);
    // One open side is enough to count as solid, so get_solid() does not tell that all sides
    // collide. Setting solid overwrites the single side with the full mask, and the earlier choice
    // is not remembered.
    EXPECT_TRUE(o->get_solid());
    o->set_solid(true);
    EXPECT_EQ(o->allowCollisions, 0x1111);
    o->set_solid(false);
    EXPECT_EQ(o->allowCollisions, 0);
    EXPECT_FALSE(o->get_solid());
}

TEST(QvObject, PathsAttachDetachAndRunOnlyWhenActive) {
    Made made;
    auto o = made.object();
    auto first = std::make_shared<CountingPath>();
    auto second = std::make_shared<CountingPath>();
    first->set_active(true);  // a path is idle until started
    o->set_path(first);
    EXPECT_EQ(first->get_object(), o.get());
    o->update(0.1);
    EXPECT_EQ(first->updates, 1);
    first->active = false;
    o->update(0.1);
    EXPECT_EQ(first->updates, 1);

    // The path is detached by hand so that the next call shows whether it attaches again: the
    // pointer staying null proves that assigning the current path returns early.
    first->set_object(nullptr);
    o->set_path(first);  // the same path: nothing happens
    EXPECT_EQ(first->get_object(), nullptr);
    // Attached again so that the switch to the second path has something to detach; otherwise the
    // null check after it would pass by itself.
    first->set_object(o.get());

    o->set_path(second);
    EXPECT_EQ(first->get_object(), nullptr);
    EXPECT_EQ(second->get_object(), o.get());
    o->set_path(nullptr);
    EXPECT_EQ(second->get_object(), nullptr);
    EXPECT_EQ(o->path, nullptr);
}

// An object takes seven points and one rectangle from the pools, and destroy() returns them. A
// pool with fewer points is emptied and the rest are newly allocated: starting with 3, the length
// goes to 0 and ends at 7. Starting with 20, it goes to 13 and back to 20.
TEST(QvObject, DestroyGivesPointsBackOnce) {
    const int points = QvPoint::pool().length();
    const int rects = QvRect::get_pool().length();
    {
        auto o = QvObject::make(1, 2, 3, 4);
        EXPECT_EQ(QvPoint::pool().length(), std::max(0, points - 7));
        o->destroy();
        EXPECT_FALSE(o->exists);
        EXPECT_EQ(o->velocity, nullptr);
        EXPECT_EQ(o->_rect, nullptr);
        // The first destroy() left the pointers null, so a second one must not return the points
        // again. A double return would show in the final counts, or hand one point to two users.
        o->destroy();
    }
    EXPECT_EQ(QvPoint::pool().length(), std::max(points, 7));
    EXPECT_EQ(QvRect::get_pool().length(), std::max(rects, 1));
}

// Boxes that only share an edge do not overlap. For points the left and top edges belong to the
// box and the right and bottom edges do not, so (0, 0) is inside a 10 by 10 box at the origin and
// (10, 0) is outside.
TEST(QvObject, BoxAndPointEdgesAreStrict) {
    Made made;
    auto a = made.object(0, 0, 10, 10);
    struct Case {
        double x;
        bool overlaps;
    };
    for (const Case c : {Case{10, false}, Case{9.999, true}, Case{-10, false}, Case{-9.999, true}}) {
        auto b = made.object(c.x, 0, 10, 10);
        EXPECT_EQ(a->overlaps(b.get()), c.overlaps) << c.x;
        EXPECT_EQ(a->overlapsAt(0, 0, b.get()), c.overlaps) << c.x;
    }

    // The bounds are a shared object changed in place, so their values are copied out; keeping the
    // pointer alone would save nothing.
    QvRect* saved = QvRect::get()->copyFrom(QvG::worldBounds);
    QvG::worldBounds->set(10, 0, 100, 100);
    EXPECT_FALSE(a->inWorldBounds());
    a->set_x(0.001);
    EXPECT_TRUE(a->inWorldBounds());
    // Back to 0 for the point cases below: at 0.001 the point (0, 0) would lie left of the box.
    a->set_x(0);
    QvG::worldBounds->copyFrom(saved);
    saved->put();

    struct PointCase {
        double x, y;
        bool inside;
    };
    for (const PointCase c : {PointCase{0, 0, true}, PointCase{10, 0, false}, PointCase{0, 10, false},
                              PointCase{9.99, 9.99, true}}) {
        EXPECT_EQ(a->overlapsPoint(QvPoint::weak(c.x, c.y)), c.inside) << c.x << "," << c.y;
    }
}

TEST(QvObject, OtherKindsGroupsAndTilemaps) {
    Made made;
    auto a = made.object(0, 0, 10, 10);
    EXPECT_FALSE(a->overlaps(nullptr));
    EXPECT_FALSE(a->overlapsAt(0, 0, nullptr));
    QvBasic plain;  // neither object nor group
    EXPECT_FALSE(a->overlaps(&plain));

    Group group;
    EXPECT_FALSE(a->overlaps(&group));
    auto far = made.object(100, 0, 10, 10);
    auto dead = made.object(5, 5, 10, 10);
    dead->kill();
    group.add(far);
    group.add(nullptr);
    group.add(dead);
    // Only the dead member at (5, 5) touches the box at the origin, so the result must come from
    // it. The null member is passed over.
    EXPECT_TRUE(a->overlaps(&group));  // a dead member still counts
    // Placed at 95 the box spans 95 to 105 and meets the far member at 100, while the dead one is
    // now out of reach.
    EXPECT_TRUE(a->overlapsAt(95, 0, &group));
    Group outer;
    outer.add(std::make_shared<Group>());
    EXPECT_FALSE(a->overlaps(&outer));

    auto map = made.keep(FakeTilemap::make(100, 50, 80, 80));
    // The boxes are far apart, so a true result can only be the map's own answer: the object hands
    // the question to the map, with itself as the argument.
    map->answer = true;
    EXPECT_TRUE(a->overlaps(map.get(), true));
    EXPECT_EQ(map->askedWith, a.get());
    EXPECT_TRUE(map->askedScreen);
    // The map moves by the opposite offset; this object stays.
    EXPECT_TRUE(a->overlapsAt(30, 20, map.get()));
    // Moving the object from (0, 0) to (30, 20) is the same as moving the map from (100, 50) by
    // (-30, -20), which gives (70, 30).
    EXPECT_EQ(map->askedX, 70);
    EXPECT_EQ(map->askedY, 30);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(map->immovable, true);
    EXPECT_EQ(map->quorvaneType, QvBasic::TILEMAP_KIND);
}

TEST(QvObject, ScreenAndViewPositions) {
    Made made;
    OwnedCamera owned;
    QvCamera& camera = *owned.camera;
    auto o = made.object(10.5, 0, 20, 20);
    o->pixelPerfectPosition = true;
    struct Case {
        double x, screenX;
    };
    // Halves round upwards, not away from zero: 10.5 becomes 11 but -10.5 becomes -10.
    for (const Case c : {Case{10.5, 11}, Case{10.49, 10}, Case{-10.5, -10}}) {
        o->set_x(c.x);
        QvPoint* p = o->getScreenPosition(nullptr, &camera);
        EXPECT_EQ(p->x, c.screenX) << c.x;
        p->put();
    }
    // The scroll product is not rounded.
    o->set_x(10.5);
    camera.scroll->set(0.25, 0);
    o->scrollFactor->set(2, 1);
    QvPoint* p = o->getScreenPosition(nullptr, &camera);
    // The position is rounded before the scroll is subtracted: 11 - 0.25 * 2 = 10.5. Rounding the
    // result instead would give a whole number.
    EXPECT_EQ(p->x, 10.5);
    p->put();

    camera.scroll->set(0, 0);
    camera.zoom = 2;
    camera.viewMarginX = 80;
    o->set_x(100);
    // The view position takes off the margin before it applies the zoom: (100 - 80) * 2 = 40.
    EXPECT_EQ(o->getViewX(&camera), 40);
    QvPoint* view = o->getViewPosition(&camera);
    EXPECT_EQ(view->x, 40);
    EXPECT_EQ(view->y, 0);
    view->put();

    // Without a camera argument: the default camera.
    auto saved = QvG::camera;
    // The camera belongs to `owned`, so this pointer gets a deleter that does nothing; the default
    // one would free the camera a second time.
    QvG::camera = std::shared_ptr<QvCamera>(&camera, [](QvCamera*) {});
    EXPECT_EQ(o->getViewX(), 40);
    QvG::camera = saved;
}

TEST(QvObject, ScrollFactorZeroPointInScreenSpace) {
    Made made;
    OwnedCamera owned;
    QvCamera& camera = *owned.camera;
    camera.scroll->set(100, 0);
    auto o = made.object(40, 0, 20, 20);
    o->scrollFactor->set(0, 0);
    QvPoint* point = QvPoint::get(150, 10);
    // With scroll factor 0 the object stays at 40 to 60 on the screen however far the camera
    // scrolls. The point at 150 appears at 150 - 100 = 50, inside it, yet in world coordinates it
    // is far outside.
    EXPECT_TRUE(o->overlapsPoint(point, true, &camera));
    EXPECT_FALSE(o->overlapsPoint(point, false, &camera));
    point->put();
    // Read after the put above, so the pool holds at least one point for the weak one to take;
    // from an empty pool a new point would be made and the length would grow.
    const int pooled = QvPoint::pool().length();
    o->overlapsPoint(QvPoint::weak(150, 10), true, &camera);
    EXPECT_EQ(QvPoint::pool().length(), pooled);  // the weak point went back

    // Screen space compares screen positions: a fixed object against a scrolled one.
    auto b = made.object(140, 0, 20, 20);
    EXPECT_FALSE(o->overlaps(b.get()));
    // In the world the boxes are 100 apart, but the second one scrolls by 100 and lands on the
    // fixed one at 40.
    EXPECT_TRUE(o->overlaps(b.get(), true, &camera));
    // overlapsAt in screen space places this object at (x, y) first.
    EXPECT_FALSE(o->overlapsAt(0, 0, b.get(), true, &camera));
    EXPECT_TRUE(o->overlapsAt(45, 0, b.get(), true, &camera));
}

TEST(QvObject, OnScreenBoundingBoxAndPixelPerfectRender) {
    Made made;
    OwnedCamera owned;
    QvCamera& camera = *owned.camera;
    camera.width = 100;
    camera.height = 100;
    auto o = made.object(-20, 0, 20, 20);
    // The right edge lies exactly at 0, and touching the screen's edge is not being on it; half a
    // pixel further in is enough.
    EXPECT_FALSE(o->isOnScreen(&camera));
    o->set_x(-19.5);
    EXPECT_TRUE(o->isOnScreen(&camera));

    EXPECT_FALSE(o->isPixelPerfectRender(&camera));
    camera.pixelPerfectRender = true;
    EXPECT_TRUE(o->isPixelPerfectRender(&camera));
    // The object's own setting wins over the camera's once it has a value. Emptying it below makes
    // the object follow the camera again, which the bounding box check relies on.
    o->set_pixelPerfectRender(false);
    EXPECT_FALSE(o->isPixelPerfectRender(&camera));
    o->pixelPerfectRender.reset();

    // Position rounding is switched off so that the whole numbers in the box come from
    // pixel-perfect rendering alone.
    o->pixelPerfectPosition = false;
    o->set_x(10.4);
    o->set_height(7.5);
    QvRect* box = o->getBoundingBox(&camera);
    // The box is the object's own scratch rectangle: the caller must not put it back in the pool.
    EXPECT_EQ(box, o->_rect);
    EXPECT_EQ(box->x, 10);
    EXPECT_EQ(box->height, 8);

    // No camera: the default camera.
    auto saved = QvG::camera;
    QvG::camera = std::shared_ptr<QvCamera>(&camera, [](QvCamera*) {});
    EXPECT_EQ(o->getBoundingBox()->x, 10);
    EXPECT_TRUE(o->isOnScreen());
    QvG::camera = saved;
}

TEST(QvObject, MidpointHitboxRotatedBounds) {
    Made made;
    auto o = made.object(10, 20, 30, 40);
    QvPoint* mid = o->getMidpoint();
    EXPECT_EQ(mid->x, 25);
    EXPECT_EQ(mid->y, 40);
    mid->put();
    QvRect* r = o->getRotatedBounds();
    EXPECT_EQ(r->x, 10);
    EXPECT_EQ(r->width, 30);
    o->set_angle(90);
    o->getRotatedBounds(r);
    // The box turns about its top left corner at (10, 20), not its centre: a quarter turn swings
    // the height of 40 to the left, so x becomes 10 - 40 = -30 while y stays 20. The tolerance is
    // needed because the sine and cosine of 90 degrees are not exact in floating point.
    EXPECT_NEAR(r->x, -30, 1e-9);
    EXPECT_NEAR(r->y, 20, 1e-9);
    EXPECT_NEAR(r->width, 40, 1e-9);
    EXPECT_NEAR(r->height, 30, 1e-9);
    o->getHitbox(r);
    // The hitbox ignores the angle, so the height is 40 again, and the call overwrites the rotated
    // values in the same rectangle.
    EXPECT_EQ(r->height, 40);
    r->put();
}

TEST(QvObject, ScreenCenterAndTouching) {
    GameSize size(640, 480);
    Made made;
    auto o = made.object(1, 2, 100, 50);
    EXPECT_EQ(o->screenCenter(util::QvAxes::NONE), o.get());
    EXPECT_EQ(o->x, 1);
    o->screenCenter(util::QvAxes::X);
    // Centring uses the object's size as well: (640 - 100) / 2 = 270, and below (480 - 50) / 2 =
    // 215.
    EXPECT_EQ(o->x, 270);
    EXPECT_EQ(o->y, 2);
    o->screenCenter();
    EXPECT_EQ(o->y, 215);

    o->touching = QvDirectionFlags::DOWN;
    EXPECT_TRUE(o->justTouched(QvDirectionFlags::FLOOR));
    // Even a step of no time moves touching into wasTouching. Setting the same side again then
    // reads as a lasting contact, so isTouching() holds while justTouched() does not.
    o->update(0);
    o->touching = QvDirectionFlags::DOWN;  // the contact lasts
    EXPECT_FALSE(o->justTouched(QvDirectionFlags::FLOOR));
    EXPECT_TRUE(o->isTouching(QvDirectionFlags::DOWN));
    o->touching = QvDirectionFlags::LEFT;
    EXPECT_TRUE(o->isTouching(QvDirectionFlags::WALL));
    EXPECT_FALSE(o->isTouching(QvDirectionFlags::CEILING));
}
