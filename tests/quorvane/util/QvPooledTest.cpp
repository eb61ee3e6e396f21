/*
 * Tests the scope guards that return pooled points, singly or as a list, when a scope ends, even
 * through an exception. The point pool is shared by the whole program, so the tests measure
 * changes in its number of spares, not absolute values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "quorvane/math/QvBasePoint.h"
#include "quorvane/util/QvPool.h"
#include "quorvane/util/QvPooled.h"

namespace {

using quorvane::math::QvBasePoint;
using PointList = std::vector<QvBasePoint*>;

int sparePoints() { return QvBasePoint::pool().length(); }

TEST(QvPooled, HeldPointGoesBackOnEveryPath) {
    QvBasePoint::get()->put();  // at least one spare, so that taking one shows
    const int spare = sparePoints();
    try {
        const auto held = quorvane::util::pooled(QvBasePoint::get(1, 2));
        EXPECT_EQ(sparePoints(), spare - 1);
        throw std::runtime_error("thrown");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(sparePoints(), spare);
    // After release() the guard no longer returns the point, so the test has to put it back
    // itself.
    QvBasePoint* kept = quorvane::util::pooled(QvBasePoint::get()).release();
    EXPECT_EQ(sparePoints(), spare - 1);
    kept->put();
}

TEST(QvPooled, ListGoesBackUnlessHandedOn) {
    const auto list = std::make_shared<PointList>(PointList{QvBasePoint::get(), nullptr, QvBasePoint::get()});
    // Counted after both points were taken. The guard returns two points and skips the null, hence
    // spare + 2.
    const int spare = sparePoints();
    { quorvane::util::QvPooledList held(list); }
    EXPECT_EQ(sparePoints(), spare + 2);
    EXPECT_TRUE(list->empty());

    list->push_back(QvBasePoint::get());
    std::shared_ptr<PointList> handedOn;
    {
        quorvane::util::QvPooledList held(list);
        handedOn = held.release();
    }
    // The list was not emptied, so its point is still out and is put back by hand below.
    ASSERT_EQ(handedOn, list);
    EXPECT_EQ(list->size(), 1u);
    list->front()->put();
}

}  // namespace
