/*
 * Checks the angle helpers against exact degree and radian values: unit conversion, wrapping into
 * one turn, and angles from a sprite to another sprite, a point or the mouse. Fake sprites and a
 * fake game global stand in for a running game. The point and mouse cases also look at the shared
 * point pool, since those calls must hand back the points they consume or borrow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "quorvane/math/QvAngle.h"
#include "quorvane/util/QvPool.h"
#include "support/FakeObjects.h"

namespace {

using quorvane::math::QvAngle;
using quorvane::math::QvPoint;
using mathfakes::FakeSprite;

const double pi = 3.141592653589793;

TEST(QvAngleTest, ConversionsMultiplyByTheRatio) {
    // Compared exactly, not within a tolerance, so even a last-bit change in the ratios or their
    // use fails.
    EXPECT_EQ(QvAngle::get_TO_DEG(), 57.29577951308232);
    EXPECT_EQ(QvAngle::get_TO_RAD(), 0.017453292519943295);
    EXPECT_EQ(QvAngle::asDegrees(pi), 180);
    EXPECT_EQ(QvAngle::asRadians(180), 3.141592653589793);
    EXPECT_EQ(QvAngle::asRadians(90), 1.5707963267948966);
    EXPECT_EQ(QvAngle::degreesFromOrigin(0, 1), 90);
    EXPECT_EQ(QvAngle::degreesFromOrigin(-1, 0), 180);
    EXPECT_EQ(QvAngle::degreesFromOrigin(0, -1), -90);
    EXPECT_EQ(QvAngle::degreesFromOrigin(1, 1), 45);
    EXPECT_EQ(QvAngle::radiansFromOrigin(0, 0), 0);
    EXPECT_EQ(QvAngle::angleFromOrigin(0, 1, true), 90);
}

TEST(QvAngleTest, WrapAngleKeepsOneTurn) {
    struct Case {
        double angle, expected;
    };
    // Half turns keep their sign: 540 gives 180, -540 gives -180. For 1e15 + 10 the remainder by
    // 360 is 290, which wraps to -70.
    const Case cases[] = {{540, 180},   {-540, -180}, {190, -170},  {-190, 170}, {720, 0},
                          {725.5, 5.5}, {180, 180},   {-180, -180}, {-720, 0},   {1e15 + 10, -70}};
    for (const Case& c : cases) EXPECT_EQ(QvAngle::wrapAngle(c.angle), c.expected) << c.angle;
    // The table can't catch a negative zero, because -0.0 == 0.0.
    EXPECT_FALSE(std::signbit(QvAngle::wrapAngle(-720)));
}

TEST(QvAngleTest, WrapAngleOfAnInfiniteAngleIsNaN) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(QvAngle::wrapAngle(inf)));
    EXPECT_TRUE(std::isnan(QvAngle::wrapAngle(-inf)));
    EXPECT_EQ(QvAngle::wrapAngle(1e300), 0) << "far beyond where stepping by turns could end";
}

TEST(QvAngleTest, AnglesBetweenSprites) {
    // The last two arguments offset the position: 0 + 5 and 5 + 0 both put x at 5.
    FakeSprite a(0, 0, 5, 5);
    FakeSprite b(5, 0, 0, 5);
    EXPECT_EQ(QvAngle::angleBetween(&a, &b), 0) << "reference points coincide";
    FakeSprite c(10, 10, 0, 0);
    double there = QvAngle::radiansBetween(&a, &c);
    double back = QvAngle::radiansBetween(&c, &a);
    // From (5, 5) to (10, 10) is pi/4 and back is -3pi/4, hence pi apart.
    EXPECT_DOUBLE_EQ(there - back, pi);
    EXPECT_EQ(QvAngle::degreesBetween(&a, &c), 45);
}

TEST(QvAngleTest, AngleToAPointReleasesAWeakPoint) {
    FakeSprite s(0, 0, 1, 1);
    QvPoint* weak = QvPoint::weak(1, 11);
    EXPECT_EQ(QvAngle::degreesBetweenPoint(&s, weak), 90);
    EXPECT_TRUE(weak->_inPool);
    QvPoint* held = QvPoint::get(1, 11);
    EXPECT_EQ(QvAngle::radiansBetweenPoint(&s, held), pi / 2);
    // A point from get() stays the caller's, so the test must put it back itself.
    EXPECT_FALSE(held->_inPool);
    held->put();
}

TEST(QvAngleTest, AngleToTheMouse) {
    mathfakes::FakeG::reset();
    mathfakes::FakeG::mouse->viewX = 10;
    mathfakes::FakeG::mouse->viewY = 20;
    FakeSprite s(10, 10, 3, 3);
    int spares = QvPoint::pool().get_length();
    // From the corner (10, 10) the mouse is straight along y; from (13, 13) it would be about 113
    // degrees.
    EXPECT_EQ(QvAngle::degreesBetweenMouse<mathfakes::FakeG>(&s), 90) << "measured from the top-left corner";
    // An empty pool ends with one point, the one made for the call; otherwise the count is
    // unchanged.
    EXPECT_EQ(QvPoint::pool().get_length(), std::max(spares, 1)) << "the screen-position point went back";
    const FakeSprite* none = nullptr;
    EXPECT_EQ(QvAngle::angleBetweenMouse<mathfakes::FakeG>(none, true), 0);
    EXPECT_EQ(QvAngle::angleBetweenMouse<mathfakes::FakeG>(none, false), 0);
}

}  // namespace
