/*
 * Tests the path that steers a real object through a list of nodes. The follow helper places the
 * object by its centre, attaches the path and starts it; from then on object->update drives the
 * path, which sets the velocity or places the object on the node it reaches. Several tests switch
 * the object's own movement off, so its position changes only through the path or the test. Other
 * cases cover modes, editing and sharing of the node list, the lent immovable flag and anchor
 * points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "quorvane/QvObject.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvBasePoint.h"
#include "quorvane/path/QvPath.h"
#include "quorvane/util/QvPool.h"

using quorvane::QvObject;
using quorvane::math::QvBasePoint;
using quorvane::path::QvPath;
using quorvane::path::QvPathAnchorMode;
using quorvane::path::QvPathDirection;
using quorvane::path::QvPathLoopKind;
using quorvane::path::QvPathMode;
using quorvane::util::QvAxes;

class QvPathTest : public ::testing::Test {
protected:
    // The path is detached before either side is destroyed, so neither refers to a destroyed
    // partner. One test destroys the object itself, so this destroy may be the second one.
    void TearDown() override {
        object->set_path(nullptr);
        path->destroy();
        object->destroy();
    }
    // A 10 x 10 object whose centre is at (cx, cy), following a path through the given points.
    void follow(std::vector<std::pair<double, double>> points, double cx = 0, double cy = 0,
                double speed = 50, int mode = QvPathMode::ONE_WAY) {
        object->setPosition(cx - 5, cy - 5);
        auto nodes = std::make_shared<QvPath::NodeList>();
        for (auto [x, y] : points) nodes->push_back(QvBasePoint::get(x, y));
        // Attached before start, so that the path already has its object when it begins.
        object->set_path(path);
        path->start(nodes, speed, mode);
    }

    std::shared_ptr<QvObject> object = QvObject::make(0, 0, 10, 10);
    std::shared_ptr<QvPath> path = std::make_shared<QvPath>();
    std::vector<std::string> log;
};

TEST_F(QvPathTest, SteersTowardsTheNextNodeAndLandsOnIt) {
    follow({{0, 0}, {100, 0}});
    object->update(0.1);
    EXPECT_EQ(object->velocity->x, 50);
    EXPECT_EQ(object->velocity->y, 0);
    EXPECT_EQ(path->angle, 0);
    // The step of 50 * 0.1 = 5 pixels covers the remaining 2, so the object lands on the node:
    // centre 100, left edge 95.
    object->setPosition(93, -5);  // centre 2 px before the node
    object->velocity->set(0, 0);
    object->moves = false;
    object->update(0.1);
    EXPECT_EQ(object->x, 95);
    EXPECT_TRUE(path->get_finished());
    // Finishing does not switch the path off; cancel does that.
    EXPECT_TRUE(path->active);
    EXPECT_EQ(object->velocity->x, 0);  // the finishing update leaves the velocity alone
}

TEST_F(QvPathTest, DestroyingTheObjectDetachesItsPath) {
    follow({{0, 0}, {10, 0}}, 0, 0, 10);
    object->update(0.1);
    object->destroy();  // its velocity point goes back to the pool
    EXPECT_EQ(object->path, nullptr);
    EXPECT_EQ(path->get_object(), nullptr);
    path->update(0.1);  // no object: nothing to steer
    EXPECT_EQ(path->nextIndex, 1);
}

// The speed of 10 is split by direction: (30, 40) is 50 pixels away, giving 6 and 8. With y
// pointing down, up is -90 degrees.
TEST_F(QvPathTest, HeadingsOfTheFourDirectionsAndADiagonal) {
    struct Case {
        double x, y;
        double vx, vy, angle;
    };
    for (const Case& c : {Case{30, 40, 6, 8, 53.13010235415598}, Case{0, -30, 0, -10, -90},
                          Case{-30, 0, -10, 0, 180}, Case{0, 30, 0, 10, 90}}) {
        SCOPED_TRACE(c.angle);
        follow({{0, 0}, {c.x, c.y}}, 0, 0, 10);
        object->moves = false;
        // A step of 0.1 pixels is far too short to reach a node, so just the steering is measured.
        object->update(0.01);
        EXPECT_NEAR(object->velocity->x, c.vx, 1e-12);
        EXPECT_NEAR(object->velocity->y, c.vy, 1e-12);
        EXPECT_NEAR(path->angle, c.angle, 1e-9);
    }
}

TEST_F(QvPathTest, ArrivalIsStrict) {
    follow({{0, 0}, {10, 0}}, 0, 0, 100);
    object->moves = false;
    // The distance equals the step, which is not yet an arrival. The slightly longer update below
    // covers 10.00001 pixels and finishes the path with next index -1.
    object->update(0.1);  // a step of exactly 10 px
    EXPECT_EQ(path->nextIndex, 1);
    object->update(0.1000001);
    EXPECT_EQ(path->nextIndex, -1);
}

TEST_F(QvPathTest, OnTheXAxisOnlyXIsSteeredAndPlaced) {
    // The centre is 30 pixels off the path in y. On the X axis that distance counts neither for
    // steering nor for arrival, and both the y velocity of 7 and the y position survive.
    follow({{0, 0}, {100, 0}}, 0, 30);
    path->axes = QvAxes::X;
    object->velocity->set(0, 7);
    object->moves = false;
    object->update(0.1);
    EXPECT_EQ(object->velocity->x, 50);
    EXPECT_EQ(object->velocity->y, 7);
    object->setPosition(93, 25);
    object->update(0.1);
    EXPECT_EQ(object->x, 95);
    EXPECT_EQ(object->y, 25);
}

TEST_F(QvPathTest, OneWaySignalsCompleteEndNodeAndFinishInOrder) {
    path->onComplete = [this](QvPath&) { log.push_back("complete"); };
    path->onEndReached->add(QvPath::Signal::Listener([this](QvPath::Base*) { log.push_back("end"); }));
    path->onNodeReached->add(QvPath::Signal::Listener([this](QvPath::Base*) { log.push_back("node"); }));
    path->onFinish->add(QvPath::Signal::Listener([this](QvPath::Base*) { log.push_back("finish"); }));
    // Each update may cover 10 pixels, so it reaches the next node. The first node signal belongs
    // to the middle node; the other four entries all come from the last one.
    follow({{0, 0}, {1, 0}, {2, 0}}, 0, 0, 100);
    object->update(0.1);
    object->update(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"node", "complete", "end", "node", "finish"}));
    EXPECT_TRUE(path->active);
}

TEST_F(QvPathTest, ModesMapOntoLoopKindAndDirection) {
    EXPECT_EQ(path->get__mode(), QvPathMode::CYCLE);
    // The defaults of this call differ from those of a new path: it sets ONE_WAY at speed 100,
    // where an untouched path cycles.
    path->setProperties();
    EXPECT_EQ(path->get__mode(), QvPathMode::ONE_WAY);
    EXPECT_EQ(path->speed, 100);
    // The sign of the speed is dropped; running backwards comes from the mode alone.
    path->setProperties(-30, QvPathMode::CYCLE_REVERSED);
    EXPECT_EQ(path->speed, 30);
    EXPECT_EQ(path->loopType, QvPathLoopKind::WRAP_AROUND);
    EXPECT_EQ(path->direction, QvPathDirection::BACKWARD);
    // Going back and forth doesn't dictate a direction, so BACKWARD from the previous mode
    // remains.
    path->set__mode(QvPathMode::BACK_AND_FORTH);
    EXPECT_EQ(path->direction, QvPathDirection::BACKWARD);
    EXPECT_EQ(path->get__mode(), QvPathMode::BACK_AND_FORTH);
    // Only the sign counts: -3 reads back as -1, and 0 means forwards.
    path->set__inc(-3);
    EXPECT_EQ(path->get__inc(), -1);
    path->set__inc(0);
    EXPECT_EQ(path->direction, QvPathDirection::FORWARD);
}

TEST_F(QvPathTest, StartCopiesTheListUnlessAskedToShareIt) {
    auto nodes =
        std::make_shared<QvPath::NodeList>(QvPath::NodeList{QvBasePoint::get(1, 1), QvBasePoint::get(2, 2)});
    path->start(nodes);
    // The path has its own list, so this third point doesn't reach it, but the points in both
    // lists are the same objects. The test must therefore put back the third one and leave the
    // first two to the path.
    nodes->push_back(QvBasePoint::get(3, 3));
    EXPECT_EQ(path->get_totalNodes(), 2);
    EXPECT_EQ(path->head(), (*nodes)[0]);
    nodes->back()->put();
    auto other = std::make_shared<QvPath::NodeList>(QvPath::NodeList{QvBasePoint::get(4, 4)});
    int spares = QvBasePoint::pool().get_length();
    path->start(other);
    EXPECT_EQ(QvBasePoint::pool().get_length(), spares + 2);  // the replaced nodes go back

    QvPath idle;
    // An empty list stores the speed without making the path active, and neither adding nodes
    // later nor choosing one with setNode starts it.
    idle.start(std::make_shared<QvPath::NodeList>(), 20);
    EXPECT_FALSE(idle.active);
    EXPECT_EQ(idle.speed, 20);
    idle.add(0, 0).add(5, 5);
    idle.setNode(1);
    EXPECT_FALSE(idle.active);
    idle.destroy();
}

TEST_F(QvPathTest, NodeListEdits) {
    path->add(0, 0).add(1, 1).add(2, 2);
    QvBasePoint* middle = (*path->nodes)[1];
    // An index inside the list passes the point to the caller, who has to put it back.
    EXPECT_EQ(path->removeAt(1), middle);
    middle->put();
    int spares = QvBasePoint::pool().get_length();
    // An index past the end behaves differently: the last node is removed and pooled, and nullptr
    // is returned.
    EXPECT_EQ(path->removeAt(5), nullptr);  // the last node goes, into the pool
    EXPECT_EQ(QvBasePoint::pool().get_length(), spares + 1);
    EXPECT_EQ(path->get_totalNodes(), 1);
    // 99 is past the end and appends, while -1 adds nothing, so the total stays at 2. removeAt, in
    // contrast, treats -5 as the first node.
    path->addAt(1, 1, 99);
    path->addAt(7, 7, -1);
    EXPECT_EQ(path->get_totalNodes(), 2);
    EXPECT_EQ(path->tail()->x, 1);
    QvBasePoint* head = path->head();
    EXPECT_EQ(path->removeAt(-5), head);
    head->put();
    path->removeAt(0);
    EXPECT_EQ(path->removeAt(0), nullptr);
}

TEST_F(QvPathTest, ImmovableIsLentWhileRunningAndGivenBackOnCancel) {
    path->set_immovable(true);  // not running: only stored
    EXPECT_FALSE(object->immovable);
    follow({{0, 0}, {100, 0}});
    // Switching off and on again while running must not replace the remembered value: cancel has
    // to restore the object's original false, not the true it was lent.
    path->set_immovable(false);
    path->set_immovable(true);
    EXPECT_TRUE(object->immovable);
    object->update(0.1);
    path->cancel();
    EXPECT_FALSE(object->immovable);
    EXPECT_FALSE(path->active);
    EXPECT_EQ(object->velocity->x, 0);
}

TEST_F(QvPathTest, AnchorsMeasureFromTheTopLeftCorner) {
    object->setPosition(10, 20);
    QvBasePoint* offset = QvBasePoint::get(3, 4);
    QvBasePoint* p = QvBasePoint::get();
    using Tools = quorvane::path::_QvPath::AnchorTools;
    // Each call overwrites the shared point p, so the values are copied into a pair before the
    // next mode is computed.
    auto at = [&](const QvPathAnchorMode& mode) {
        Tools::computeAnchor(mode, object.get(), p);
        return std::make_pair(p->x, p->y);
    };
    EXPECT_EQ(at(QvPathAnchorMode::TOP_LEFT), std::make_pair(10.0, 20.0));
    EXPECT_EQ(at(QvPathAnchorMode::CENTER), std::make_pair(15.0, 25.0));
    // A plain object has no origin to add and falls back to its top-left corner. The sprite below
    // has origin (2, 1), giving 10 + 2 and 20 + 1.
    EXPECT_EQ(at(QvPathAnchorMode::ORIGIN), std::make_pair(10.0, 20.0));  // not a sprite
    EXPECT_EQ(at(QvPathAnchorMode::CUSTOM(offset)), std::make_pair(13.0, 24.0));
    auto sprite = quorvane::QvSprite::make(10, 20);
    sprite->origin->set(2, 1);
    Tools::computeAnchor(QvPathAnchorMode::ORIGIN, sprite.get(), p);
    EXPECT_EQ(std::make_pair(p->x, p->y), std::make_pair(12.0, 21.0));
    sprite->destroy();
    p->put();
    offset->put();
}

TEST_F(QvPathTest, ANextIndexOutsideTheListIsNeverReached) {
    follow({{0, 0}, {100, 0}});
    // With two nodes, index 7 has no node to steer to, and update must cope with that. After the
    // list has been emptied, index 0 is outside it as well.
    path->setNode(7);
    object->update(0.1);
    path->removeAt(0)->put();
    path->removeAt(0);
    path->setNode(0);
    object->update(0.1);
    EXPECT_EQ(path->get_next(), nullptr);
}
