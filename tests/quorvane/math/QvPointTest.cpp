/*
 * Exercises pooled points from their life cycle up to vector geometry. Points come from one shared
 * static pool: get lends a point that must be put back, while weak lends one that goes back as
 * soon as a consuming operation has read it. Many tests therefore check the pool flags as well as
 * the numbers, because a wrong release would hand one point to two owners. Callback points share
 * the arithmetic, but report changes through their setters and stay out of the pool. The geometry
 * tests work with exact values where they can, and with a tolerance where trigonometry or scaling
 * rounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kit/geom/Matrix.h"
#include "kit/geom/Point.h"
#include "quorvane/math/QvCallbackPoint.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/util/QvPool.h"
#include "runtime/Class.h"

namespace {

using quorvane::math::QvBasePoint;
using quorvane::math::QvCallbackPoint;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;

constexpr double kPointNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Puts every point it holds back when the test ends.
struct Points {
    std::vector<QvPoint*> held;
    QvPoint* get(double x = 0, double y = 0) { return keep(QvPoint::get(x, y)); }
    // Use this for points returned by operations that make a new one, as they would otherwise stay
    // out of the pool. Passing the point through lets the call sit inside an expectation.
    QvPoint* keep(QvPoint* point) {
        held.push_back(point);
        return point;
    }
    ~Points() {
        for (QvPoint* point : held) point->put();
    }
};

// Compares exactly, so a NaN coordinate can't pass here and has to be checked with std::isnan.
void expectPoint(const QvPoint* point, double x, double y) {
    EXPECT_EQ(point->x, x);
    EXPECT_EQ(point->y, y);
}

// ---------------------------------------------------------------- pool and release protocol

TEST(QvPointTest, PoolHandsOutTheLastPointPutBack) {
    QvPoint* a = QvPoint::get();
    expectPoint(a, 0, 0);
    QvPoint* b = QvPoint::get(5);
    expectPoint(b, 5, 0);
    a->put();
    b->put();
    // b went back after a, so it lies on top of the pool and the next get must return the same
    // object.
    QvPoint* again = QvPoint::get();
    EXPECT_EQ(again, b);
    again->put();
}

TEST(QvPointTest, PutTwiceStoresOnce) {
    QvPoint* a = QvPoint::get(1, 2);
    a->put();
    int spares = QvPoint::pool().get_length();
    // The second put must see that the point is already stored. If it were stored twice, the two
    // get calls below would return the same point to two users.
    a->put();
    EXPECT_EQ(QvPoint::pool().get_length(), spares);
    QvPoint* first = QvPoint::get();
    QvPoint* second = QvPoint::get();
    EXPECT_NE(first, second);
    first->put();
    second->put();
}

TEST(QvPointTest, WeakPointsGoBackAfterTheOperationThatTakesThem) {
    Points points;
    QvPoint* target = points.get(1, 1);
    QvPoint* weak = QvPoint::weak(1, 2);
    EXPECT_TRUE(weak->_weak);
    target->addPoint(weak);
    EXPECT_TRUE(weak->_inPool);
    EXPECT_FALSE(weak->_weak);
    expectPoint(target, 2, 3);

    // Since target is still held, the point just released is the top spare and comes back here.
    QvPoint* reused = points.get();
    EXPECT_EQ(reused, weak);
    EXPECT_FALSE(reused->_weak) << "a point once weak comes back plain";

    QvPoint* held = points.get(1, 2);
    // A point from get survives being an operand; just the weak flag triggers the release.
    target->addPoint(held);
    EXPECT_FALSE(held->_inPool);
}

TEST(QvPointTest, EqualsWithinEpsilon) {
    Points points;
    QvPoint* origin = points.get(0, 0);
    // Each axis is compared on its own: the distance here is about 1.41e-7, yet neither coordinate
    // is off by more than 1e-7.
    EXPECT_TRUE(origin->equals(points.get(1e-7, -1e-7)));
    EXPECT_FALSE(origin->equals(points.get(2e-7, 0)));
    QvPoint* nan = points.get(kPointNaN, 0);
    // NaN compares unequal to everything, so such a point does not even equal itself.
    EXPECT_FALSE(nan->equals(nan));
    QvPoint* weak = QvPoint::weak(0, 0);
    EXPECT_TRUE(origin->equals(weak));
    EXPECT_TRUE(weak->_inPool);
}

TEST(QvPointTest, ToStringRoundsToThreeDecimals) {
    Points points;
    EXPECT_EQ(points.get(1, 2)->toString(), "(x: 1 | y: 2)");
    EXPECT_EQ(points.get(2.0004, 0.5)->toString(), "(x: 2 | y: 0.5)");
}

TEST(QvPointTest, EpsilonConstants) {
    // Squaring 1e-7 in double arithmetic lands just below 1e-14, and the constant has to keep that
    // exact value.
    EXPECT_EQ(QvPoint::EPSILON_SQUARED, 9.999999999999998e-15);
    EXPECT_EQ(QvPoint::EPSILON_LENGTH, 1.41421356237e-07);
}

// ---------------------------------------------------------------- callback points

struct Calls {
    std::string log;
    // The callback keeps a pointer to this object, so a Calls must outlive the point that uses it.
    // Declaring it before the point ensures that, as locals are destroyed in reverse order.
    QvCallbackPoint::PointCallback record(char tag) {
        return [this, tag](QvBasePoint*) { log += tag; };
    }
};

TEST(QvPointTest, OneCallbackBecomesTheXYCallback) {
    Calls calls;
    QvCallbackPoint point(calls.record('A'));
    EXPECT_EQ(calls.log, "") << "constructing calls nothing";
    point.set_x(1);
    point.set_y(2);
    // Setting both coordinates together reports once, not once per axis, so three changes leave
    // three letters.
    point.set(3, 4);
    EXPECT_EQ(calls.log, "AAA");
    point.addPoint(QvPoint::weak(1, 1));
    EXPECT_EQ(calls.log, "AAAA") << "one set per in-place operation";
    expectPoint(&point, 4, 5);
}

TEST(QvPointTest, ThreeCallbacksFireInOrder) {
    Calls calls;
    QvCallbackPoint point(calls.record('X'), calls.record('Y'), calls.record('Z'));
    // The order is x, then y, then the combined callback. A change to one axis skips the other
    // axis but still ends with the combined one.
    point.set(3, 4);
    EXPECT_EQ(calls.log, "XYZ");
    calls.log.clear();
    point.set_x(1);
    EXPECT_EQ(calls.log, "XZ");
    calls.log.clear();
    point.set_y(1);
    EXPECT_EQ(calls.log, "YZ");
}

TEST(QvPointTest, CallbackPointsStayOutOfThePool) {
    Calls calls;
    QvCallbackPoint point(calls.record('A'));
    int spares = QvPoint::pool().get_length();
    // This point lives on the stack, so storing it would leave the pool with a dangling pointer
    // once the test ends.
    point.put();
    EXPECT_FALSE(point._inPool);
    EXPECT_EQ(QvPoint::pool().get_length(), spares);
    point.set_x(1);
    // Destroying the point drops its callbacks: the later set still changes the coordinates, but
    // the log keeps just the letter from set_x.
    point.destroy();
    point.set(5, 6);
    EXPECT_EQ(calls.log, "A");
    expectPoint(&point, 5, 6);
}

TEST(QvPointTest, FieldsByNameGoThroughTheSetters) {
    Calls calls;
    QvCallbackPoint point(calls.record('A'));
    // Writing by name has to run set_x and not touch the field directly, or the callback would
    // miss the change.
    EXPECT_TRUE(point.setField("x", runtime::Dynamic(5)));
    EXPECT_EQ(point.x, 5);
    EXPECT_EQ(calls.log, "A");
    EXPECT_EQ(point.getField("y").asFloat(), 0);
    EXPECT_EQ(point.getClass().name(), "quorvane.math.QvCallbackPoint");
    EXPECT_TRUE(QvBasePoint::staticClass().isInstance(point));
    EXPECT_EQ(runtime::Class::find("quorvane.math.QvBasePoint"), &QvBasePoint::staticClass());
}

// ---------------------------------------------------------------- arithmetic

TEST(QvPointTest, ZeroLengthAndDirection) {
    Points points;
    EXPECT_TRUE(points.get(1e-7, 0)->isZero());
    // Here the length counts, not each axis: the squared length is 2e-14, above the squared
    // tolerance of about 1e-14. The same offsets pass in equals.
    EXPECT_FALSE(points.get(1e-7, 1e-7)->isZero());
    QvPoint* p = points.get(3, 4);
    EXPECT_EQ(p->get_dx(), 0.6);
    EXPECT_EQ(p->get_dy(), 0.8);
    EXPECT_EQ(p->get_length(), 5);
    EXPECT_EQ(p->get_lengthSquared(), 25);
    // A point without length has no direction, so both parts are 0 and the division by zero is
    // avoided.
    EXPECT_EQ(points.get()->get_dx(), 0);
    EXPECT_EQ(points.get()->get_dy(), 0);
}

TEST(QvPointTest, RoundingGoesThroughAnInteger) {
    Points points;
    expectPoint(points.get(2.5, -2.5)->round(), 3, -2);
    expectPoint(points.get(-0.5, 1.5)->floor(), -1, 1);
    expectPoint(points.get(-0.5, 1.5)->ceil(), 0, 2);
    // The value passes through a 32-bit int: NaN turns into the smallest int, and 4294967297,
    // which is 2^32 + 1, wraps to 1.
    expectPoint(points.get(kPointNaN, 4294967297.0)->floor(), -2147483648.0, 1);
}

TEST(QvPointTest, InPlaceAndNewPoints) {
    Points points;
    expectPoint(points.get(2, 3)->scalePoint(points.get(4, 5)), 8, 15);
    expectPoint(points.get()->setXY(7), 7, 7);
    expectPoint(points.get(1, 2)->subtractPoint(points.get(3, 5)), -2, -3);

    QvPoint* weakSelf = QvPoint::weak(1, 1);
    QvPoint* weakOther = QvPoint::weak(2, 3);
    // Only the argument is consumed, so the weak receiver has to be put back by hand below.
    QvPoint* sum = points.keep(weakSelf->addNew(weakOther));
    expectPoint(sum, 3, 4);
    EXPECT_FALSE(weakSelf->_inPool) << "addNew leaves its own point alone";
    EXPECT_TRUE(weakOther->_inPool);
    weakSelf->put();

    expectPoint(points.keep(points.get(2, 3)->scaleNew(2)), 4, 6);
    QvPoint* target = points.get();
    // When a target is given, clone fills and returns it and takes no new point from the pool.
    EXPECT_EQ(points.get(9, 8)->clone(target), target);
    expectPoint(target, 9, 8);
}

TEST(QvPointTest, OperatorFormsReleaseEveryOperand) {
    Points points;
    QvPoint* a = QvPoint::weak(1, 2);
    QvPoint* b = QvPoint::weak(3, 4);
    // The result must be taken from the pool before the operands are released; otherwise the pool
    // could hand out one of them as the sum.
    QvPoint* sum = points.keep(QvPoint::plusOp(a, b));
    expectPoint(sum, 4, 6);
    EXPECT_NE(sum, a);
    EXPECT_NE(sum, b);
    EXPECT_TRUE(a->_inPool);
    EXPECT_TRUE(b->_inPool);

    // Division by zero is not caught: 1 / 0 gives infinity and 0 / 0 gives NaN.
    QvPoint* quotient = points.keep(QvPoint::divideOp(points.get(1, 0), 0));
    EXPECT_EQ(quotient->x, kInf);
    EXPECT_TRUE(std::isnan(quotient->y));

    QvPoint* c = points.get(5, 5);
    QvPoint* d = QvPoint::weak(1, 2);
    // The assigning form changes and returns its left operand, so no new point appears and only
    // the weak right one is released.
    EXPECT_EQ(QvPoint::minusEqualOp(c, d), c);
    expectPoint(c, 4, 3);
    EXPECT_TRUE(d->_inPool);

    kit::geom::Point flash(10, 20);
    expectPoint(points.keep(QvPoint::minusFlashOp2(flash, points.get(1, 2))), 9, 18);
    expectPoint(QvPoint::plusEqualFlashOp(c, flash), 14, 23);
}

TEST(QvPointTest, ContainmentIncludesTheEdges) {
    Points points;
    EXPECT_TRUE(points.get(10, 10)->inCoords(0, 0, 10, 10));
    QvRect* rect = QvRect::weak(0, 0, 10, 10);
    EXPECT_TRUE(points.get(0, 10)->inRect(rect));
    EXPECT_FALSE(rect->_inPool);
    // inRect leaves a weak rectangle with the caller, so the test returns it itself.
    rect->put();
}

TEST(QvPointTest, TransformAndKitPoints) {
    Points points;
    expectPoint(points.get(3, 4)->transform(kit::geom::Matrix()), 3, 4);
    expectPoint(points.get(3, 4)->transform(kit::geom::Matrix(1, 0, 0, 1, 10, -5)), 13, -1);
    // x becomes a*x + c*y = 0 - 4 = -4 and y becomes b*x + d*y = 3 + 0 = 3.
    expectPoint(points.get(3, 4)->transform(kit::geom::Matrix(0, 1, -1, 0, 0, 0)), -4, 3);

    kit::geom::Point flash = points.get(1, 2)->copyToFlash();
    EXPECT_EQ(flash.x, 1);
    EXPECT_EQ(flash.y, 2);
    // These calls change the passed point in place: (1, 2) grows to (4, 6), and subtracting (1, 1)
    // leaves (3, 5).
    points.get(3, 4)->addToFlash(flash);
    EXPECT_EQ(flash.x, 4);
    points.get(1, 1)->subtractFromFlash(flash);
    EXPECT_EQ(flash.y, 5);
    expectPoint(points.get()->copyFromFlash(flash), 3, 5);
}

// ---------------------------------------------------------------- geometry

TEST(QvPointTest, AnglesAndLengths) {
    Points points;
    EXPECT_EQ(points.get(0, 1)->get_degrees(), 90);
    EXPECT_EQ(points.get(-1, 0)->get_degrees(), 180);
    EXPECT_EQ(points.get(0, -1)->get_degrees(), -90);
    EXPECT_EQ(points.get()->get_radians(), 0);

    QvPoint* p = points.get(3, 4);
    // Setting the angle keeps the length of 5. The cosine of a rounded pi / 2 is not exactly 0,
    // hence the tolerance on x.
    p->set_degrees(90);
    EXPECT_NEAR(p->x, 0, 1e-15);
    EXPECT_EQ(p->y, 5);
    QvPoint* zero = points.get();
    // A zero vector has no direction to stretch along, so it stays at zero.
    zero->set_length(10);
    expectPoint(zero, 0, 0);
    QvPoint* q = points.get(3, 4);
    q->set_length(10);
    EXPECT_NEAR(q->x, 6, 1e-14);
    EXPECT_NEAR(q->y, 8, 1e-14);

    EXPECT_NEAR(points.get(6, 8)->truncate(5)->x, 3, 1e-14);
    EXPECT_NEAR(points.get(6, 8)->truncate(20)->y, 8, 1e-14);
    // The length 10 exceeds -5, so the vector is scaled to the negative length, which halves it
    // and turns it around.
    QvPoint* flipped = points.get(6, 8)->truncate(-5);
    EXPECT_NEAR(flipped->x, -3, 1e-14);
    EXPECT_NEAR(flipped->y, -4, 1e-14);
    EXPECT_TRUE(std::isnan(points.get(6, 8)->truncate(kPointNaN)->x));

    // A zero vector forms no angle with another, and the result is NaN, not 0.
    EXPECT_TRUE(std::isnan(points.get(1, 0)->radiansBetween(points.get(0, 0))));
    EXPECT_DOUBLE_EQ(points.get(1, 0)->degreesBetween(QvPoint::weak(0, 3)), 90);
    // The direction runs from this point to the argument, straight along positive y; degreesFrom
    // takes it the other way.
    EXPECT_EQ(points.get(1, 1)->degreesTo(points.get(1, 5)), 90);
    EXPECT_EQ(points.get(1, 1)->degreesFrom(points.get(1, 5)), -90);
}

TEST(QvPointTest, RotationAndPivots) {
    Points points;
    QvPoint* p = points.get(1, 0)->rotateByDegrees(90);
    EXPECT_NEAR(p->x, 0, 1e-16);
    EXPECT_EQ(p->y, 1);
    // Sine comes first here and cosine second, the reverse of the matrix method with the same
    // name. Swapping the two would leave (1, 0) where it is.
    expectPoint(points.get(1, 0)->rotateWithTrig(1, 0), 0, 1);

    QvPoint* pivot = QvPoint::weak(1, 0);
    QvPoint* turned = QvPoint::weak(2, 0);
    // The offset from the pivot is (1, 0); a quarter turn makes it (0, 1), and adding the pivot
    // again gives (1, 1).
    turned->pivotDegrees(pivot, 90);
    expectPoint(turned, 1, 1);
    EXPECT_TRUE(pivot->_inPool);
    EXPECT_FALSE(turned->_inPool) << "the pivoted point stays in use";
    turned->put();

    QvPoint* polar = points.get()->setPolarDegrees(2, 180);
    EXPECT_EQ(polar->x, -2);
}

TEST(QvPointTest, NormalsAndNegation) {
    Points points;
    QvPoint* unit = points.get(3, 4)->normalize();
    // Normalizing multiplies by the inverse length 1 / 5, and 3 * 0.2 is not the same double as
    // 0.6, so the expected value repeats that product.
    EXPECT_EQ(unit->x, 3 * 0.2);
    EXPECT_EQ(unit->y, 4 * 0.2);
    EXPECT_TRUE(unit->isNormalized());
    EXPECT_TRUE(points.get(1, 1e-8)->isNormalized());
    EXPECT_FALSE(points.get(1.001, 0)->isNormalized());
    expectPoint(points.get()->normalize(), 0, 0);

    QvPoint* p = points.get(1, 2);
    // The right normal is (-y, x) and the left one (y, -x). Both are new points, so p keeps its
    // values.
    expectPoint(points.keep(p->rightNormal()), -2, 1);
    expectPoint(points.keep(p->leftNormal()), 2, -1);
    expectPoint(points.keep(p->negateNew()), -1, -2);
    expectPoint(p, 1, 2);
    EXPECT_EQ(p->get_rx(), -2);
    EXPECT_EQ(p->get_ly(), -1);
}

TEST(QvPointTest, ProductsAndTests) {
    Points points;
    QvPoint* p = points.get(1, 2);
    EXPECT_EQ(p->dotProduct(points.get(3, 4)), 11);
    // The cross product is 1*4 - 2*3 = -2; perpProduct has the opposite sign.
    EXPECT_EQ(p->crossProductLength(points.get(3, 4)), -2);
    EXPECT_EQ(p->perpProduct(points.get(3, 4)), 2);
    EXPECT_EQ(p->dotProductXY(3, 4), 11);
    EXPECT_EQ(p->perpProductXY(3, 4), 2);
    // The argument is normalized first, and one as short as 1e-8 counts as zero, so the product is
    // 0. (0, 2) becomes (0, 1) and gives 7.
    EXPECT_EQ(points.get(5, 7)->dotProdWithNormalizing(points.get(0, 1e-8)), 0);
    EXPECT_EQ(points.get(5, 7)->dotProdWithNormalizing(points.get(0, 2)), 7);
    EXPECT_TRUE(p->isParallel(points.get(2, 4)));
    EXPECT_TRUE(points.get(1, 0)->isPerpendicular(points.get(0, 5)));
    EXPECT_TRUE(points.get(1, 0)->isPerpendicular(points.get(1e-15, 1)));
    // The limit on the dot product is much tighter than the 1e-7 that equals accepts: 1e-15 passes
    // and 1e-7 does not.
    EXPECT_FALSE(points.get(1, 0)->isPerpendicular(points.get(1e-7, 1)));
    EXPECT_FALSE(points.get(1, kInf)->isValid());
    EXPECT_FALSE(points.get(kPointNaN, 0)->isValid());

    QvPoint* weak = QvPoint::weak(3, 4);
    EXPECT_EQ(p->dot(weak), 11);
    EXPECT_TRUE(weak->_inPool);
    QvPoint* kept = QvPoint::weak(3, 4);
    // Unlike dot, this variant leaves a weak argument in use, which allows it to be read again but
    // makes the caller put it back.
    EXPECT_EQ(p->dotProductWeak(kept), 11);
    EXPECT_FALSE(kept->_inPool);
    kept->put();
}

// ---------------------------------------------------------------- projections, intersections, bounces

struct Line {
    double ax, ay, vx, vy;
};

TEST(QvPointTest, Intersections) {
    struct Case {
        Line second;
        double ratio;
        double x, y;            // findIntersection
        double boundX, boundY;  // findIntersectionInBounds
    };
    // The first line runs from (0, 0) to (2, 0), and the ratio is the share of that vector at
    // which the second line crosses it: a crossing at x = 1 gives 0.5. The bounded search accepts
    // ratios above 0 up to and including 1, so a crossing at the start yields NaN and one at the
    // end counts. Parallel lines yield NaN throughout.
    const Case cases[] = {
        {{1, -1, 0, 2}, 0.5, 1, 0, 1, 0},
        {{0, -1, 0, 2}, 0, 0, 0, kPointNaN, kPointNaN},
        {{2, -1, 0, 2}, 1, 2, 0, 2, 0},
        {{3, -1, 0, 2}, 1.5, 3, 0, kPointNaN, kPointNaN},
        {{5, 0, 4, 0}, kPointNaN, kPointNaN, kPointNaN, kPointNaN, kPointNaN},
    };
    // NaN is unequal to itself, so an expected NaN needs its own test.
    auto same = [](double actual, double expected) {
        return std::isnan(expected) ? std::isnan(actual) : actual == expected;
    };
    for (const Case& c : cases) {
        Points points;
        QvPoint* direction = points.get(2, 0);
        QvPoint* a = points.get(0, 0);
        QvPoint* b = points.get(c.second.ax, c.second.ay);
        QvPoint* v = points.get(c.second.vx, c.second.vy);
        EXPECT_TRUE(same(direction->ratio(a, b, v), c.ratio)) << c.second.ax;
        QvPoint* line = points.keep(direction->findIntersection(a, b, v));
        EXPECT_TRUE(same(line->x, c.x) && same(line->y, c.y)) << c.second.ax;
        QvPoint* bounded = points.keep(direction->findIntersectionInBounds(a, b, v));
        EXPECT_TRUE(same(bounded->x, c.boundX) && same(bounded->y, c.boundY)) << c.second.ax;
    }
}

TEST(QvPointTest, DegenerateLinesAndReleases) {
    Points points;
    QvPoint* tiny = points.get(1e-8, 0);
    // A direction of length 1e-8 is treated as having no length, so no ratio exists although the
    // other line is valid.
    EXPECT_TRUE(std::isnan(tiny->ratio(points.get(), points.get(1, -1), points.get(0, 2))));

    QvPoint* a = QvPoint::weak(0, 0);
    QvPoint* b = QvPoint::weak(5, 0);
    QvPoint* v = QvPoint::weak(4, 0);
    EXPECT_TRUE(std::isnan(points.get(2, 0)->ratio(a, b, v)));
    EXPECT_TRUE(a->_inPool && b->_inPool && v->_inPool) << "released also when the result is NaN";
}

TEST(QvPointTest, SideOfALine) {
    Points points;
    EXPECT_EQ(points.get(0, 1)->sign(points.get(0, 0), points.get(1, 0)), 1);
    EXPECT_EQ(points.get(0, -1)->sign(points.get(0, 0), points.get(1, 0)), -1);
    // The line has no ends for this test: (2, 0) lies beyond the second point but still on the
    // line, so the sign is 0.
    EXPECT_EQ(points.get(2, 0)->sign(points.get(0, 0), points.get(1, 0)), 0);
}

TEST(QvPointTest, Bounces) {
    Points points;
    expectPoint(points.get(3, -4)->bounce(points.get(0, 1)), 3, 4);
    // The part along the normal, -4, is taken away 1 + 0.5 times: -4 + 1.5 * 4 = 2. The part along
    // the surface stays 3.
    expectPoint(points.get(3, -4)->bounce(points.get(0, 1), 0.5), 3, 2);
    // The last argument is the share of surface movement that is kept, and it defaults to 0, so x
    // vanishes; passing 1 keeps all of it.
    expectPoint(points.get(3, -4)->bounceWithFriction(points.get(0, 1)), 0, 4);
    expectPoint(points.get(3, -4)->bounceWithFriction(points.get(0, 1), 1, 1), 3, 4);
    QvPoint* normal = QvPoint::weak(0, 1);
    points.get(1, 1)->bounceWithFriction(normal);
    EXPECT_TRUE(normal->_inPool);
}

TEST(QvPointTest, Projections) {
    Points points;
    // The dot product 6 over the squared length 4 gives 1.5, and 1.5 * (2, 0) is (3, 0).
    expectPoint(points.keep(points.get(3, 4)->projectTo(points.get(2, 0))), 3, 0);
    expectPoint(points.keep(points.get(3, 4)->projectToNormalized(points.get(0, 1))), 0, 4);
    // A zero target makes that quotient 0 / 0, so the projection is NaN.
    QvPoint* zeroTarget = points.keep(points.get(3, 4)->projectTo(points.get(0, 0)));
    EXPECT_TRUE(std::isnan(zeroTarget->x));
}

}  // namespace
