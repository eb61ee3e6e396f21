/*
 * Checks the arithmetic that turns speeds, time limits and directions into velocity, acceleration
 * and maximum velocity. computeVelocity is tested on plain numbers; the other helpers write their
 * results into the points of a FakeSprite or return a new point. Distances are chosen so that the
 * expected shares can be worked out by hand, such as 3-4-5 triangles. Weak points must come back
 * to the pool through the helper, whereas held and returned points are put back by the test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "quorvane/math/QvVelocity.h"
#include "support/FakeObjects.h"

namespace {

using quorvane::math::QvPoint;
using quorvane::math::QvVelocity;
using mathfakes::FakeSprite;

TEST(QvVelocityTest, ComputeVelocity) {
    const double step = 1.0 / 60;
    EXPECT_EQ(QvVelocity::computeVelocity(10, 0, 0, 0, step), 10);
    EXPECT_EQ(QvVelocity::computeVelocity(5, 0, 100, 0, step), 5 - 100 * step);
    // Drag would take 100 / 60, about 1.67, from a speed of 1, so the result stops at 0 instead of
    // changing sign.
    EXPECT_EQ(QvVelocity::computeVelocity(1, 0, 100, 0, step), 0) << "drag stops at 0";
    EXPECT_EQ(QvVelocity::computeVelocity(-1, 0, 100, 0, step), 0);
    EXPECT_EQ(QvVelocity::computeVelocity(0, 200, 1000, 0, 0.5), 100) << "no drag while accelerating";
    // 50 + 600 * 0.5 is 350, cut to the limit of 60. With a limit of 0, as two lines below, the
    // speed is not cut and 350 remains.
    EXPECT_EQ(QvVelocity::computeVelocity(50, 600, 0, 60, 0.5), 60);
    EXPECT_EQ(QvVelocity::computeVelocity(-50, -600, 0, 60, 0.5), -60);
    EXPECT_EQ(QvVelocity::computeVelocity(50, 600, 0, 0, 0.5), 350);
    EXPECT_EQ(QvVelocity::computeVelocity(-50, -600, 0, 0, 0.5), -350);
    EXPECT_EQ(QvVelocity::computeVelocity(-0.0, 0, 0, -5, 0.5), 0);
    // Had drag been applied, 100 * 0.5 would have stopped the speed of 1 at 0 and hidden the NaN.
    EXPECT_TRUE(std::isnan(QvVelocity::computeVelocity(1, NAN, 100, 0, 0.5)))
        << "NaN acceleration skips drag";
}

TEST(QvVelocityTest, MoveTowardsObjectWithATimeLimit) {
    FakeSprite source(0, 0, 0, 0);
    FakeSprite dest(5.9, 0, 0, 0);
    // The time limit in milliseconds overrides the speed of 60. The distance 5.9 counts as 5 whole
    // pixels, so one second gives 5; over three seconds 5 / 3 is cut down to 1.
    QvVelocity::moveTowardsObject(&source, &dest, 60, 1000);
    EXPECT_EQ(source.velocity->x, 5);
    EXPECT_EQ(source.velocity->y, 0);
    QvVelocity::moveTowardsObject(&source, &dest, 60, 3000);
    EXPECT_EQ(source.velocity->x, 1);
    QvVelocity::moveTowardsObject(&source, &dest);
    EXPECT_EQ(source.velocity->x, 60);

    FakeSprite same(0, 0, 0, 0);
    // At distance 0 the timed speed is 0, so the source stops.
    QvVelocity::moveTowardsObject(&source, &same, 60, 1000);
    EXPECT_EQ(source.velocity->x, 0);
    EXPECT_EQ(source.velocity->y, 0);
}

TEST(QvVelocityTest, MoveTowardsPointReleasesAWeakPoint) {
    FakeSprite source(0, 0, 1, 1);
    // The source's origin (1, 1) puts its starting point at (1, 1), so this target lies 10 pixels
    // straight below.
    QvPoint* weak = QvPoint::weak(1, 11);
    QvVelocity::moveTowardsPoint(&source, weak, 10, 1000);
    EXPECT_TRUE(weak->_inPool);
    EXPECT_NEAR(source.velocity->x, 0, 1e-15);
    EXPECT_EQ(source.velocity->y, 10);

    QvPoint* held = QvPoint::get(1, 11);
    QvVelocity::moveTowardsPoint(&source, held);
    EXPECT_FALSE(held->_inPool);
    EXPECT_EQ(source.velocity->y, 60);
    held->put();
}

TEST(QvVelocityTest, MoveTowardsTheMouse) {
    // The mouse pointer is null until reset creates it, so this call has to come first.
    mathfakes::FakeG::reset();
    mathfakes::FakeG::mouse->viewX = 30;
    mathfakes::FakeG::mouse->viewY = 40;
    FakeSprite source(0, 0, 0, 0);
    // The mouse is 50 pixels away, so two seconds give a speed of 25, split 0.6 to 0.8 into 15 and
    // 20.
    QvVelocity::moveTowardsMouse<mathfakes::FakeG>(&source, 60, 2000);
    EXPECT_DOUBLE_EQ(source.velocity->x, 15);
    EXPECT_DOUBLE_EQ(source.velocity->y, 20);
    QvVelocity::accelerateTowardsMouse<mathfakes::FakeG>(&source, 100, 50);
    EXPECT_EQ(source.velocity->x, 0);
    EXPECT_DOUBLE_EQ(source.acceleration->x, 60);
    EXPECT_DOUBLE_EQ(source.maxVelocity->y, 40);
}

TEST(QvVelocityTest, AccelerateSharesTheLimitBetweenAxes) {
    FakeSprite source(0, 0, 0, 0);
    FakeSprite dest(-3, 4, 0, 0);
    source.velocity->set(9, 9);
    // The direction is (-0.6, 0.8). Acceleration keeps the signs, giving -6 and 8, while the
    // limits are magnitudes, 60 and 80. The previous velocity of 9, 9 is cleared.
    QvVelocity::accelerateTowardsObject(&source, &dest, 10, 100);
    EXPECT_EQ(source.velocity->x, 0);
    EXPECT_EQ(source.velocity->y, 0);
    EXPECT_DOUBLE_EQ(source.acceleration->x, -6);
    EXPECT_DOUBLE_EQ(source.acceleration->y, 8);
    EXPECT_DOUBLE_EQ(source.maxVelocity->x, 60);
    EXPECT_DOUBLE_EQ(source.maxVelocity->y, 80);

    source.velocity->set(7, 7);
    // The last argument, false, keeps the current velocity of 7.
    QvVelocity::accelerateFromAngle(&source, 0, 5, 20, false);
    EXPECT_EQ(source.velocity->x, 7);
    EXPECT_EQ(source.acceleration->x, 5);
    EXPECT_EQ(source.maxVelocity->x, 20);
    EXPECT_EQ(source.maxVelocity->y, 0);

    QvPoint* weak = QvPoint::weak(0, 10);
    QvVelocity::accelerateTowardsPoint(&source, weak, 2, 3);
    EXPECT_TRUE(weak->_inPool);
    EXPECT_EQ(source.acceleration->y, 2);
}

TEST(QvVelocityTest, VelocityFromAngleAndFacing) {
    QvPoint* fromAngle = QvVelocity::velocityFromAngle(90, 10);
    // The tiny x is 10 times the cosine of 90 degrees in double arithmetic; it is expected as it
    // is, not snapped to 0.
    EXPECT_EQ(fromAngle->x, 6.123233995736766e-16);
    EXPECT_EQ(fromAngle->y, 10);
    EXPECT_FALSE(fromAngle->_weak);
    fromAngle->put();

    FakeSprite sprite(0, 0, 0, 0);
    sprite.facing = quorvane::util::QvDirectionFlags::LEFT;
    QvPoint* fromFacing = QvVelocity::velocityFromFacing(&sprite, 10);
    EXPECT_EQ(fromFacing->x, -10);
    EXPECT_EQ(fromFacing->y, 1.2246467991473533e-15);
    fromFacing->put();
}

}  // namespace
