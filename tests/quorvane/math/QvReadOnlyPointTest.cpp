/*
 * Checks static helpers that take the point as their first argument and work on that very object.
 * The reading ones follow its current values, and the changing ones write to it, so results are
 * read back from the same point. Weak arguments are consumed as in the point's own methods.
 */
#include <gtest/gtest.h>

#include "quorvane/math/QvReadOnlyPoint.h"

namespace {

using quorvane::math::QvPoint;
using quorvane::math::QvReadOnlyPoint;

TEST(QvReadOnlyPointTest, ReadsThePointItself) {
    QvPoint* point = QvPoint::get(3, 4);
    EXPECT_EQ(QvReadOnlyPoint::get_length(point), 5);
    EXPECT_NEAR(QvReadOnlyPoint::get_radians(point), 0.9273, 1e-4);
    EXPECT_NEAR(QvReadOnlyPoint::get_degrees(point), 53.13, 1e-2);
    point->set(0, -2);
    EXPECT_EQ(QvReadOnlyPoint::get_degrees(point), -90);
    point->put();
}

TEST(QvReadOnlyPointTest, ChangingOperations) {
    QvPoint* p = QvPoint::get(1, 1);
    QvReadOnlyPoint::add(p);
    EXPECT_EQ(p->x, 1);
    // A single number moves x alone, whereas scalePoint below applies its single number to both
    // axes.
    QvReadOnlyPoint::addPoint(p, 2);
    EXPECT_EQ(p->x, 3);
    EXPECT_EQ(p->y, 1) << "one number goes to x only";
    QvReadOnlyPoint::scalePoint(p->set(1, 1), 2);
    EXPECT_EQ(p->y, 2);
    // Scale factors default to 0, so calling it without arguments collapses the point to the
    // origin.
    QvReadOnlyPoint::scale(p);
    EXPECT_EQ(p->x, 0);
    EXPECT_EQ(p->y, 0);

    QvReadOnlyPoint::rotateWithTrig(p->set(1, 0), 1, 0);
    EXPECT_EQ(p->x, 0);
    EXPECT_EQ(p->y, 1);

    QvReadOnlyPoint::bounce(p->set(1, -1), QvPoint::weak(0, 1));
    EXPECT_EQ(p->x, 1);
    EXPECT_EQ(p->y, 1);
    QvReadOnlyPoint::bounce(p->set(1, -1), QvPoint::weak(0, 1), 0);
    EXPECT_EQ(p->y, 0);

    QvPoint* weak = QvPoint::weak(7, 8);
    QvReadOnlyPoint::copyFrom(p, weak);
    EXPECT_TRUE(weak->_inPool);
    EXPECT_EQ(p->x, 7);
    EXPECT_EQ(p->y, 8);

    QvPoint* q = QvPoint::get(7, 8);
    QvPoint* pivot = QvPoint::get(1, 2);
    // The pivot is used twice, so it is taken with get; a weak one could return to the pool after
    // the first call.
    QvReadOnlyPoint::rotate(p, pivot, 33);
    QvReadOnlyPoint::pivotDegrees(q, pivot, 33);
    EXPECT_EQ(p->x, q->x);
    EXPECT_EQ(p->y, q->y);
    for (QvPoint* point : {p, q, pivot}) point->put();
}

}  // namespace
