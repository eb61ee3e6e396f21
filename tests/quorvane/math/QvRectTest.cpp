/*
 * Checks pooled rectangles from two sides: who gives an object back to the pool, and what the
 * geometry yields for touching, empty, negative, NaN and half-way values. Rectangles that a test
 * owns go through the Rects holder, which puts them back when the scope ends, while weak ones stay
 * out of it because the operation that uses them releases them. The two tests that look at which
 * object the pool hands out next call put themselves, since the holder would act too late for
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "kit/geom/Rectangle.h"
#include "quorvane/math/QvReadOnlyRect.h"
#include "quorvane/math/QvRect.h"
#include "runtime/Dynamic.h"

namespace {

using quorvane::math::QvPoint;
using quorvane::math::QvReadOnlyRect;
using quorvane::math::QvRect;

struct Rects {
    std::vector<QvRect*> held;
    QvRect* get(double x = 0, double y = 0, double w = 0, double h = 0) {
        return keep(QvRect::get(x, y, w, h));
    }
    // Adopts a rectangle that an operation returned, so that the destructor puts it back too.
    // Register each object once: copyTo, for one, returns its target, and keeping that result as
    // well would put the same rectangle twice.
    QvRect* keep(QvRect* rect) {
        held.push_back(rect);
        return rect;
    }
    ~Rects() {
        for (QvRect* rect : held) rect->put();
    }
};

// Compares without tolerance: 0 and -0 count as equal, and a NaN in any field fails.
void expectRect(const QvRect* rect, double x, double y, double w, double h) {
    EXPECT_EQ(rect->x, x);
    EXPECT_EQ(rect->y, y);
    EXPECT_EQ(rect->width, w);
    EXPECT_EQ(rect->height, h);
}

// Allows 1e-12 per field, for results that pass through sine and cosine.
void expectNear(const QvRect* rect, double x, double y, double w, double h) {
    EXPECT_NEAR(rect->x, x, 1e-12);
    EXPECT_NEAR(rect->y, y, 1e-12);
    EXPECT_NEAR(rect->width, w, 1e-12);
    EXPECT_NEAR(rect->height, h, 1e-12);
}

TEST(QvRectTest, PutTwiceStoresOnce) {
    QvRect* rect = QvRect::get(1, 2, 3, 4);
    rect->put();
    rect->put();
    // getPooled returns the stored object with its old values 1, 2, 3, 4 still in it. Had the
    // second put stored the object again, the get below would hand out the same rectangle while
    // pooled is still in use.
    QvRect* pooled = QvRect::getPooled();
    EXPECT_EQ(pooled, rect);
    expectRect(pooled, 1, 2, 3, 4);
    EXPECT_FALSE(pooled->_weak);
    QvRect* other = QvRect::get();
    EXPECT_NE(other, pooled);
    other->put();
    pooled->put();
}

TEST(QvRectTest, ConsumingOperationsReleaseWeakArguments) {
    // Each entry hands r to one operation and ignores the result. intersection gets self as its
    // target, so it yields no extra rectangle that would have to be put back.
    const std::vector<std::function<void(QvRect*, QvRect*)>> consumers = {
        [](QvRect* self, QvRect* r) { self->overlaps(r); },
        [](QvRect* self, QvRect* r) { self->contains(r); },
        [](QvRect* self, QvRect* r) { self->equals(r); },
        [](QvRect* self, QvRect* r) { self->union_(r); },
        [](QvRect* self, QvRect* r) { self->copyFrom(r); },
        [](QvRect* self, QvRect* r) { self->intersection(r, self); },
        [](QvRect* self, QvRect* r) { self->clipTo(r); },
    };
    for (const auto& consume : consumers) {
        // A new holder per operation gives each one a self of 0, 0, 10, 10, since copyFrom or
        // union_ may have changed the previous one.
        Rects rects;
        QvRect* self = rects.get(0, 0, 10, 10);
        QvRect* weak = QvRect::weak(1, 1, 2, 2);
        consume(self, weak);
        EXPECT_TRUE(weak->_inPool);
        // The weak rectangle is back in the pool by now, so this get may return that very object;
        // weak must not be read after this point.
        QvRect* held = rects.get(1, 1, 2, 2);
        consume(self, held);
        EXPECT_FALSE(held->_inPool);
    }
}

TEST(QvRectTest, CopiesReleaseTheirOwnWeakRectangle) {
    Rects rects;
    QvRect* weak = QvRect::weak(1, 2, 3, 4);
    QvRect* target = rects.get();
    EXPECT_EQ(weak->copyTo(target), target);
    expectRect(target, 1, 2, 3, 4);
    EXPECT_TRUE(weak->_inPool);

    QvRect* weak2 = QvRect::weak(5, 6, 7, 8);
    // The clone must be an ordinary rectangle even though its source was weak, so the holder has
    // to put it back.
    QvRect* copy = rects.keep(weak2->clone());
    EXPECT_TRUE(weak2->_inPool);
    EXPECT_FALSE(copy->_inPool);
    EXPECT_FALSE(copy->_weak);
    expectRect(copy, 5, 6, 7, 8);

    QvRect* clipped = QvRect::weak(0, 0, 10, 10);
    clipped->clipTo(QvRect::weak(5, 5, 10, 10));
    EXPECT_FALSE(clipped->_inPool) << "clipTo never releases its own rectangle";
    expectRect(clipped, 5, 5, 5, 5);
    clipped->put();
}

TEST(QvRectTest, EmptinessOverlapAndContainment) {
    Rects rects;
    // A width or height of exactly 0 makes a rectangle empty; a negative width does not.
    EXPECT_TRUE(rects.get(0, 0, 0, 5)->get_isEmpty());
    EXPECT_TRUE(rects.get(0, 0, 5, 0)->get_isEmpty());
    EXPECT_FALSE(rects.get(0, 0, -1, 5)->get_isEmpty());
    QvRect* box = rects.get(0, 0, 10, 10);
    // Overlap is strict: the box ends at x = 10 where the other begins, so they only touch.
    // Starting at 9.5 leaves half a unit in common. Containment, in contrast, includes the far
    // edges, so (10, 10) is inside.
    EXPECT_FALSE(box->overlaps(rects.get(10, 0, 5, 5)));
    EXPECT_TRUE(box->overlaps(rects.get(9.5, 0, 5, 5)));
    EXPECT_TRUE(box->contains(rects.get(0, 0, 10, 10)));
    EXPECT_TRUE(box->containsXY(10, 10));
    QvPoint* point = QvPoint::weak(10, 0);
    EXPECT_TRUE(box->containsPoint(point));
    EXPECT_TRUE(point->_inPool);
    EXPECT_FALSE(box->overlaps(rects.get(NAN, 0, 5, 5)));
}

TEST(QvRectTest, IntersectionUnionAndPoints) {
    Rects rects;
    QvRect* box = rects.get(0, 0, 10, 10);
    // Rectangles that merely touch give 0, 0, 0, 0, not a sliver at x = 10 with height 5.
    expectRect(rects.keep(box->intersection(rects.get(10, 0, 5, 5))), 0, 0, 0, 0);
    expectRect(rects.keep(box->intersection(rects.get(5, 5, 10, 10))), 5, 5, 5, 5);
    QvRect* apart = rects.keep(box->intersection(rects.get(20, 20, 1, 1)));
    expectRect(apart, 0, 0, 0, 0);
    EXPECT_TRUE(apart->get_isEmpty());

    // An empty rectangle still counts with its position: joining the one at (0, 0) with 10..15
    // gives 0..15, not 10..15.
    expectRect(rects.get(0, 0, 0, 0)->union_(rects.get(10, 10, 5, 5)), 0, 0, 15, 15);
    EXPECT_TRUE(std::isnan(rects.get(0, 0, 1, 1)->union_(rects.get(NAN, 0, 1, 1))->x));
    // The old 9, 9, 9, 9 is replaced, not extended: the smaller coordinates are 2 and 1, and the
    // distances 5 - 2 and 4 - 1 give the size 3 by 3.
    expectRect(rects.get(9, 9, 9, 9)->fromTwoPoints(QvPoint::weak(5, 1), QvPoint::weak(2, 4)), 2, 1, 3, 3);
    expectRect(rects.get(0, 0, 2, 2)->unionWithPoint(QvPoint::weak(-1, 5)), -1, 0, 3, 5);
}

TEST(QvRectTest, EdgesAndBounds) {
    Rects rects;
    // The arguments are two corners, so the width is 0 - 4 = -4. abs then moves the position to 4
    // - 4 = 0 and turns the size positive.
    QvRect* r = rects.get()->setBounds(4, 4, 0, 0);
    expectRect(r, 4, 4, -4, -4);
    expectRect(r->abs(), 0, 0, 4, 4);
    QvRect* s = rects.get(0, 0, 10, 10);
    // Moving one edge keeps the opposite one: with right fixed at 10, left = 2 leaves a width of
    // 8, and right = 4 then leaves 4 - 2 = 2.
    s->set_left(2);
    expectRect(s, 2, 0, 8, 10);
    s->set_right(4);
    expectRect(s, 2, 0, 2, 10);
    s->set_top(3);
    s->set_bottom(5);
    expectRect(s, 2, 3, 2, 2);
    expectRect(rects.get()->setAbs(5, 5, -2, -3), 3, 2, 2, 3);
}

TEST(QvRectTest, RotatedBounds) {
    Rects rects;
    QvRect* r = rects.get(0, 0, 10, 20);
    // Without a pivot the turn is about the top-left corner. At 90 degrees the corner (0, 20) goes
    // to (-20, 0) and (10, 0) goes to (0, 10), hence -20, 0, 20, 10.
    expectNear(rects.keep(r->getRotatedBounds(90)), -20, 0, 20, 10);
    expectNear(rects.keep(r->getRotatedBounds(-90)), 0, -10, 20, 10);
    expectNear(rects.keep(r->getRotatedBounds(180, QvPoint::weak(5, 10))), 0, 0, 10, 20);
    // Full turns must return the input exactly, so no rounding error from sine or cosine may show.
    for (double exact : {0.0, 360.0, -360.0})
        expectRect(rects.keep(r->getRotatedBounds(exact)), 0, 0, 10, 20);

    QvRect* separate = rects.keep(rects.get(3, 4, 10, 20)->getRotatedBounds(33, QvPoint::weak(2, 1)));
    QvRect* self = rects.get(3, 4, 10, 20);
    QvPoint* pivot = QvPoint::weak(2, 1);
    // The result is written into the rectangle being rotated. It must equal the separate result to
    // the last bit, which fails if a field is overwritten before its old value has been used.
    self->getRotatedBounds(33, pivot, self);
    expectRect(self, separate->x, separate->y, separate->width, separate->height);
    EXPECT_TRUE(pivot->_inPool);
}

TEST(QvRectTest, RoundingHalvesUp) {
    Rects rects;
    // Halves go towards positive infinity: -0.5 gives 0 and -2.5 gives -2, where std::round would
    // give -1 and -3.
    expectRect(rects.get(0.5, -0.5, 2.5, -2.5)->round(), 1, 0, 3, -2);
    expectRect(rects.get(-0.5, 1.9, 0, 0)->floor(), -1, 1, 0, 0);
    expectRect(rects.get(-0.5, 1.1, 0, 0)->ceil(), 0, 2, 0, 0);
}

TEST(QvRectTest, MidpointEqualityAndText) {
    Rects rects;
    QvPoint* mid = rects.get(0, 0, 10, 20)->getMidpoint();
    EXPECT_EQ(mid->x, 5);
    EXPECT_EQ(mid->y, 10);
    mid->put();
    // Equality tolerates a difference of 1e-7 but not one of 0.5.
    EXPECT_TRUE(rects.get(0, 0, 1, 1)->equals(rects.get(1e-7, 0, 1, 1)));
    EXPECT_FALSE(rects.get(0, 0, 1, 1)->equals(rects.get(0, 0, 1, 1.5)));
    EXPECT_EQ(rects.get(1, 2.0004, 3, 4.5)->toString(), "(x: 1 | y: 2 | w: 3 | h: 4.5)");
}

TEST(QvRectTest, EdgesByName) {
    Rects rects;
    QvRect* r = rects.get(0, 0, 10, 10);
    // Setting by name has the same effect as set_left: the right edge stays at 10 and the width
    // shrinks to 8. isEmpty can't be set, which is reported by returning false.
    EXPECT_TRUE(r->setField("left", runtime::Dynamic(2)));
    expectRect(r, 2, 0, 8, 10);
    EXPECT_EQ(r->getField("bottom").asFloat(), 10);
    EXPECT_FALSE(r->setField("isEmpty", runtime::Dynamic(true)));
}

TEST(QvRectTest, KitRectangles) {
    Rects rects;
    kit::geom::Rectangle flash(1, 2, 3, 4);
    expectRect(rects.get()->copyFromFlash(flash), 1, 2, 3, 4);
    kit::geom::Rectangle out = rects.get(5, 6, 7, 8)->copyToFlash();
    EXPECT_EQ(out.x, 5);
    EXPECT_EQ(out.height, 8);
}

TEST(QvRectTest, ReadOnlyViewSeesTheRectangle) {
    QvRect* rect = QvReadOnlyRect::get(0, 0, 10, 20);
    EXPECT_EQ(QvReadOnlyRect::get_right(rect), 10);
    EXPECT_EQ(QvReadOnlyRect::get_bottom(rect), 20);
    EXPECT_FALSE(QvReadOnlyRect::get_isEmpty(rect));
    rect->set(0, 0, 0, 20);
    EXPECT_TRUE(QvReadOnlyRect::get_isEmpty(rect));
    // Unlike setBounds, this accepts the corners in either order: (4, 4) and (0, 0) give 0, 0, 4,
    // 4 with no negative size.
    QvReadOnlyRect::setBoundsAbs(rect, 4, 4, 0, 0);
    expectRect(rect, 0, 0, 4, 4);
    rect->put();
    EXPECT_EQ(QvRect::get(), rect) << "the view shares the rectangles' pool";
    rect->put();
}

}  // namespace
