/*
 * Checks the motions that move an object along lines, circles, quadratic curves and multi-point
 * paths. Most are created through the fixture's manager, and manager->update() advances them by
 * the given seconds, after which the tests read the object's position or the motion's own fields.
 * The last number given to a motion is a duration, or a speed when the flag after it is false; the
 * duration is then length divided by speed. Some paths are built directly with addPoint() and
 * measured by setMotion(), without a manager or an object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "quorvane/QvObject.h"
#include "quorvane/math/QvBasePoint.h"
#include "quorvane/tweens/motion/Motion.h"
#include "quorvane/tweens/motion/PathMotions.h"
#include "quorvane/util/QvPool.h"
#include "runtime/Error.h"
#include "tests/quorvane/tweens/TweenFixture.h"

using quorvane::QvObject;
using quorvane::math::QvBasePoint;
using quorvane::tweens::QvTweenKind;
using quorvane::tweens::QvTweenOptionSet;
using quorvane::tweens::motion::LinearPath;
using quorvane::tweens::motion::QuadPath;
using runtime::Dynamic;

namespace {
// Written out in full because some checks compare doubles exactly.
constexpr double PI = 3.141592653589793;

// Returns the message of the runtime::Error thrown by f, or an empty string when nothing is
// thrown, so comparing with an expected message also fails if there was no error. Other exception
// types pass through.
std::string motionError(const std::function<void()>& f) {
    try {
        f();
    } catch (const runtime::Error& e) {
        return e.what();
    }
    return "";
}
}  // namespace

using MotionTest = TweenFixture;

TEST_F(MotionTest, TheObjectShowsThePreviousPointUntilTheLastUpdate) {
    auto o = QvObject::make();
    auto m = manager->linearMotion(o, 0, 0, 100, 0, 1);
    manager->update(0.25);
    // The motion has already computed 25, but the object still shows the point from before this
    // update and gets 25 on the next one.
    EXPECT_EQ(o->x, 0);
    EXPECT_EQ(m->x, 25);
    manager->update(0.25);
    EXPECT_EQ(o->x, 25);
    manager->update(0.25);
    // The final update does not lag: the object goes straight to the end point, 100, instead of
    // showing the previous 75.
    manager->update(0.25);
    EXPECT_EQ(o->x, 100);
    EXPECT_EQ(o->y, 0);
}

TEST_F(MotionTest, SpeedFormsTakeTheirDurationFromTheLength) {
    auto o = QvObject::make();
    // The false makes 10 a speed: the 30-40-50 triangle gives a length of 50, and 50 / 10 = 5
    // seconds.
    auto line = manager->linearMotion(o, 0, 0, 30, 40, 10, false);
    EXPECT_EQ(line->get_distance(), 50);
    EXPECT_EQ(line->duration, 5);

    // The speed equals the circumference, so one turn takes exactly 1 second. Both are written as
    // (PI + PI) * 10 to make the exact comparison hold.
    auto circle = manager->circularMotion(o, 0, 0, 10, 0, true, (PI + PI) * 10, false);
    EXPECT_EQ(circle->duration, 1);
    EXPECT_EQ(circle->get_circumference(), (PI + PI) * 10);

    auto quad = manager->quadMotion(o, 0, 0, 50, 100, 100, 0, 1);
    EXPECT_NEAR(quad->get_distance(), 147.894285754, 1e-9);
}

TEST_F(MotionTest, AQuadraticWithItsControlOnTheChordStillHasALength) {
    auto o = QvObject::make();
    // The closed form has no value here; the curve runs out to x 112.5 and back to 100.
    auto beyond = manager->quadMotion(o, 0, 0, 150, 0, 100, 0, 10, false);
    // Out 112.5 and back 12.5 makes 125, not the 100 between the end points; at speed 10 that
    // takes 12.5 seconds.
    EXPECT_NEAR(beyond->get_distance(), 125, 1e-9);
    EXPECT_NEAR(beyond->duration, 12.5, 1e-9);
    // With the control on the end point the curve never turns back, so its length is the plain
    // 100.
    auto atEnd = manager->quadMotion(o, 0, 0, 100, 0, 100, 0, 1);
    EXPECT_NEAR(atEnd->get_distance(), 100, 1e-9);
}

TEST_F(MotionTest, CircleStartsAboveTheCentreAt90AndTurnsOnceClockwise) {
    auto o = QvObject::make();
    // The start angle is in degrees and y grows downwards, so 90 means 50 - 10 = 40. x needs a
    // tolerance because the cosine of a rounded PI / 2 is not exactly 0.
    auto up = manager->circularMotion(o, 50, 50, 10, 90, true, 1);
    EXPECT_NEAR(up->x, 50, 1e-12);
    EXPECT_EQ(up->y, 40);
    auto turn = manager->circularMotion(o, 0, 0, 10, 0, true, 1);
    manager->update(0.5);
    // The angle field is in radians. After a full turn it reads 2 * PI and is not wrapped back to
    // 0.
    EXPECT_NEAR(turn->angle, PI, 1e-12);
    manager->update(0.5);
    EXPECT_NEAR(turn->angle, PI + PI, 1e-12);
}

TEST_F(MotionTest, TheImmovableFlagComesBackWhenTheMotionEnds) {
    struct Case {
        const char* name;
        bool wasImmovable;
        int type;
        bool cancel;
        bool afterwards;
    };
    // A motion makes its object immovable while it runs and restores the earlier flag when it ends
    // or is cancelled. The looping case never ends, so its object remains immovable at the last
    // check.
    for (const Case& c : {Case{"was immovable", true, QvTweenKind::REMOVE_AFTER_END, false, true},
                          Case{"ends", false, QvTweenKind::REMOVE_AFTER_END, false, false},
                          Case{"cancelled", false, QvTweenKind::REPEAT, true, false},
                          Case{"looping", false, QvTweenKind::REPEAT, false, true}}) {
        SCOPED_TRACE(c.name);
        auto o = QvObject::make();
        o->set_immovable(c.wasImmovable);
        QvTweenOptionSet options;
        options.type = c.type;
        auto m = manager->linearMotion(o, 0, 0, 10, 10, 1, true, &options);
        EXPECT_TRUE(o->immovable);
        manager->update(0.5);
        if (c.cancel) m->cancel();
        // 0.5 + 0.6 passes the duration of 1, so a one-shot motion has ended by now and a
        // repeating one is in its next round.
        manager->update(0.6);
        EXPECT_EQ(o->immovable, c.afterwards);
        // Removes the looping motion, which would otherwise still be updated during later cases.
        manager->clear();
    }
}

TEST_F(MotionTest, AMotionIsATweenOfItsObjectsPosition) {
    auto o = QvObject::make();
    auto other = QvObject::make();
    auto m = manager->circularMotion(o, 0, 0, 1, 0, false, 1);
    Dynamic mine = Dynamic::borrowed(o.get());
    // Without a field name any tween of the object matches. With one, x and y match but angle does
    // not, although the motion has an angle of its own.
    EXPECT_TRUE(m->isTweenOf(mine, std::nullopt));
    EXPECT_TRUE(m->isTweenOf(mine, std::string("x")));
    EXPECT_TRUE(m->isTweenOf(mine, std::string("y")));
    EXPECT_FALSE(m->isTweenOf(mine, std::string("angle")));
    EXPECT_FALSE(m->isTweenOf(Dynamic::borrowed(other.get()), std::nullopt));
}

// --- path motions

class PathMotionTest : public TweenFixture {
protected:
    // Builds an L-shaped path of two legs, each 100 long, for the shared object. The points return
    // to their pool as soon as the path exists, so the path must not depend on these instances.
    std::shared_ptr<LinearPath> corner(double durationOrSpeed, bool useDuration,
                                       QvTweenOptionSet* options = nullptr) {
        std::vector<QvBasePoint*> points{QvBasePoint::get(0, 0), QvBasePoint::get(100, 0),
                                         QvBasePoint::get(100, 100)};
        auto path = manager->linearPath(object, &points, durationOrSpeed, useDuration, options);
        for (auto* p : points) p->put();
        return path;
    }
    std::shared_ptr<QvObject> object = QvObject::make();
};

TEST_F(PathMotionTest, ProgressFollowsTheLengthAcrossLegs) {
    auto path = corner(2, true);
    EXPECT_EQ(path->distance, 200);
    // Each entry is the share of the total length reached at that point: 0, 100 / 200 and 200 /
    // 200. The speed is 200 / 2 = 100.
    EXPECT_EQ(path->_pointT, (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(path->_speed, 100);
    std::vector<std::pair<double, double>> seen;
    for (int i = 0; i < 4; ++i) {
        // Half a second covers 50 units, so the corner is reached after the second step. Unlike a
        // linear motion, the object shows each new point at once.
        manager->update(0.5);
        seen.emplace_back(object->x, object->y);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{{50, 0}, {100, 0}, {100, 50}, {100, 100}}));
    EXPECT_EQ(corner(50, false)->duration, 4);
}

TEST_F(PathMotionTest, AReversedPathStartsAtTheLastPoint) {
    QvTweenOptionSet options;
    options.type = QvTweenKind::REVERSED | QvTweenKind::REMOVE_AFTER_END;
    auto path = corner(2, true, &options);
    EXPECT_EQ(path->_index, 2);
    // 0.2 seconds at speed 100 is 20 units back from (100, 100) along the second leg, hence y =
    // 80.
    manager->update(0.2);
    EXPECT_EQ(object->x, 100);
    EXPECT_NEAR(object->y, 80, 1e-9);
    manager->update(2);
    EXPECT_EQ(object->x, 0);
    EXPECT_EQ(object->y, 0);
}

TEST_F(PathMotionTest, PointsAreFoundByWrappingIndicesAndCountsAreChecked) {
    auto path = corner(2, true);
    // Indices behave like a signed remainder by the point count: 3 and -3 both give 0, but -1
    // stays negative and yields null instead of the last point.
    EXPECT_EQ(path->getPoint(3), path->points[0]);
    EXPECT_EQ(path->getPoint(-3), path->points[0]);
    EXPECT_EQ(path->getPoint(-1), nullptr);

    LinearPath empty;
    EXPECT_EQ(motionError([&] { empty.getPoint(); }), "No points have been added to the path yet.");
    empty.addPoint(1, 1);
    EXPECT_EQ(motionError([&] { empty.setMotion(1); }), "A LinearPath must have at least 2 points to operate.");
    QuadPath quad;
    // Two points are too few and four are an even number; both fail with the same message. The
    // loop keeps adding to one path, so the counts must ascend.
    for (int n : {2, 4}) {
        while (static_cast<int>(quad._points.size()) < n) quad.addPoint(n, n);
        EXPECT_EQ(motionError([&] { quad.setMotion(1); }),
                  "A QuadPath must have at least 3 points to operate and number of points must be a odd.");
    }
}

TEST_F(PathMotionTest, QuadPathsMeasureEachCurve) {
    QuadPath one;
    one.addPoint(0, 0).addPoint(50, 100).addPoint(100, 0);
    one.setMotion(1);
    EXPECT_NEAR(one._distance, 147.894285754, 1e-9);
    EXPECT_EQ(one._curveT, (std::vector<double>{0, 1}));

    QuadPath stuck;
    // The control point lies on the start, the case where a division by zero could spoil the
    // length.
    stuck.addPoint(0, 0).addPoint(0, 0).addPoint(100, 0);
    stuck.setMotion(1);
    EXPECT_TRUE(std::isfinite(stuck._distance));

    QuadPath two;
    // Neighbouring curves share a point, so five points make (5 - 1) / 2 = 2 curves. They are
    // mirror images of equal length, which puts the boundary at exactly 0.5.
    two.addPoint(0, 0).addPoint(50, 50).addPoint(100, 0).addPoint(150, -50).addPoint(200, 0);
    two.setMotion(1);
    EXPECT_EQ(two._numSegs, 2);
    ASSERT_EQ(two._curveT.size(), 3u);
    EXPECT_EQ(two._curveT[1], 0.5);
    EXPECT_EQ(two._curveT[2], 1);
}

TEST_F(PathMotionTest, DegenerateLegsAndIndicesNeverGiveNaNOrReadOutside) {
    // Two equal points give a leg of length 0, where dividing progress by length would produce
    // NaN.
    std::vector<QvBasePoint*> still{QvBasePoint::get(5, 5), QvBasePoint::get(5, 5)};
    auto zero = manager->linearPath(object, &still, 1);
    for (auto* p : still) p->put();
    manager->update(0.5);
    EXPECT_EQ(object->x, 5);
    EXPECT_EQ(object->y, 5);

    QvTweenOptionSet options;
    options.type = QvTweenKind::REVERSED | QvTweenKind::KEEP_AFTER_END;
    auto path = corner(2, true, &options);
    path->backward = false;    // index 2 sits on the last point, where no leg starts forwards
    path->addPoint(500, 500);  // not measured until the next updatePath
    manager->update(0.5);
    EXPECT_TRUE(std::isfinite(object->x) && std::isfinite(object->y));
    // The added point at 500 must not draw the object past the measured end of the path.
    EXPECT_LE(object->x, 100);
}

TEST_F(PathMotionTest, DestroyGivesThePointsBack) {
    auto path = corner(2, true);
    // Counted after corner() has returned its own three points, so the increase of 3 comes from
    // those the path held.
    int spares = QvBasePoint::pool().get_length();
    path->destroy();
    EXPECT_EQ(QvBasePoint::pool().get_length(), spares + 3);
    path->update(0.5);  // nothing left to read
}
