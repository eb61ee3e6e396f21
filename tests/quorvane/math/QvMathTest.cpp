/*
 * Pins the numeric helpers to exact results, with most attention on edge inputs: empty ranges,
 * NaN, signed zero, swapped limits and the smallest int. The distance tests also watch the pools,
 * because a weak point handed to a helper goes back by itself while a held one stays with the
 * test. The mouse helpers take their globals as a template argument, so a fake with shared static
 * state stands in and has to be reset before use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "quorvane/math/QvMath.h"
#include "quorvane/math/QvRect.h"
#include "runtime/Error.h"
#include "support/FakeObjects.h"

namespace {

using quorvane::math::QvMath;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;
using mathfakes::FakeSprite;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(QvMathTest, WrapKeepsValuesInsideBothEnds) {
    struct Case {
        int value, min, max, expected;
    };
    // Both ends belong to the range, so its width is max - min + 1. For 0..350 that is 351, which
    // takes 355 to 4 and -30 to 321; for -3..3 it is 7, which takes -5 to 2.
    const Case cases[] = {{-1, 0, 359, 359}, {360, 0, 359, 0}, {-360, 0, 359, 0}, {725, 0, 359, 5},
                          {5, 3, 3, 3},      {-5, -3, 3, 2},   {355, 0, 350, 4},  {-30, 0, 350, 321}};
    for (const Case& c : cases) {
        EXPECT_EQ(QvMath::wrap(c.value, c.min, c.max), c.expected)
            << c.value << " in " << c.min << ".." << c.max;
    }
}

TEST(QvMathTest, WrapOfAnEmptyRangeThrows) {
    try {
        // The width of 0..-1 is -1 - 0 + 1 = 0, so there is nothing to divide by and wrap has to
        // throw.
        QvMath::wrap(4, 0, -1);
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "Mod by 0 Error.");
    }
}

TEST(QvMathTest, ModIsFloored) {
    EXPECT_EQ(QvMath::mod(-1, 360), 359);
    // With a negative divisor the result is the plain remainder 1; flooring the quotient would
    // give -2.
    EXPECT_EQ(QvMath::mod(7, -3), 1);
    EXPECT_EQ(QvMath::mod(-7, 3), 2);
    EXPECT_EQ(QvMath::mod(5.5, 2), 1.5);
    // A zero divisor hands the value back unchanged, whereas wrap reports an error for an empty
    // range.
    EXPECT_EQ(QvMath::mod(5, 0), 5);
}

TEST(QvMathTest, RoundDecimalRoundsHalvesUp) {
    EXPECT_EQ(QvMath::roundDecimal(2.5, 0), 3);
    EXPECT_EQ(QvMath::roundDecimal(-2.5, 0), -2);
    // Halves move towards positive infinity: -0.125 scales to -12.5, which becomes -12 and then
    // -0.12.
    EXPECT_EQ(QvMath::roundDecimal(-0.125, 2), -0.12);
    EXPECT_EQ(QvMath::roundDecimal(1.23456, 3), 1.235);
    // A negative digit count does not round to tens; the result is the nearest whole number, 123
    // and not 120.
    EXPECT_EQ(QvMath::roundDecimal(123.456, -1), 123);
    // The double nearest 1.005 lies slightly below it, so scaling by 100 stays under 100.5 and
    // rounds down to 100.
    EXPECT_EQ(QvMath::roundDecimal(1.005, 2), 1);
    EXPECT_TRUE(std::isnan(QvMath::roundDecimal(kNaN, 2)));
}

TEST(QvMathTest, GetDecimalsCountsTheTextAfterThePoint) {
    EXPECT_EQ(QvMath::getDecimals(0.125), 3);
    EXPECT_EQ(QvMath::getDecimals(3), 0);
    // The count follows the shortened text "0.3", not the full double 0.30000000000000004.
    EXPECT_EQ(QvMath::getDecimals(0.1 + 0.2), 1);
    // Exponent characters count too: "1.5e-07" has the five characters "5e-07" after its point.
    EXPECT_EQ(QvMath::getDecimals(1.5e-7), 5);
}

TEST(QvMathTest, BoundsAndRanges) {
    // The lower limit is applied first and the upper one last, so with swapped limits 5 rises to
    // 10 and then drops to 0.
    EXPECT_EQ(QvMath::bound(5, 10, 0), 0);
    EXPECT_EQ(QvMath::bound(5), 5);
    EXPECT_TRUE(std::isnan(QvMath::bound(kNaN, 0, 1)));
    EXPECT_TRUE(QvMath::inBounds(10, 0, 10));
    EXPECT_TRUE(QvMath::inBounds(kNaN));
    // NaN fails a comparison with a limit, but passes above where no limit is given.
    EXPECT_FALSE(QvMath::inBounds(kNaN, 0));
    EXPECT_EQ(QvMath::maxAdd(5, 10, 12), 12);
    // The lower limit defaults to 0, so 5 - 10 = -5 stops there; the next line lowers it to -3.
    EXPECT_EQ(QvMath::maxAdd(5, -10, 12), 0);
    EXPECT_EQ(QvMath::maxAdd(5, -10, 12, -3), -3);
    EXPECT_EQ(QvMath::remapToRange(5, 0, 10, 100, 200), 150);
}

TEST(QvMathTest, ComparisonsAndSigns) {
    EXPECT_TRUE(QvMath::equal(0.1 + 0.2, 0.3));
    EXPECT_FALSE(QvMath::equal(1, 1 + 1e-7));
    EXPECT_EQ(QvMath::signOf(0), 1);
    EXPECT_EQ(QvMath::signOf(-0.0), 1);
    // NaN is not below zero, so it counts as positive, just as both zeros do.
    EXPECT_EQ(QvMath::signOf(kNaN), 1);
    EXPECT_EQ(QvMath::signOf(-3), -1);
    EXPECT_TRUE(QvMath::sameSign(0, -0.0));
    EXPECT_EQ(QvMath::numericComparison(kNaN, 1), 0);
    EXPECT_EQ(QvMath::numericComparison(1, 2), -1);
    // The fraction is cut towards zero before the parity test: 3.9 counts as 3 and -2.5 as -2.
    EXPECT_TRUE(QvMath::isOdd(3.9));
    EXPECT_TRUE(QvMath::isOdd(-3));
    EXPECT_TRUE(QvMath::isEven(-2.5));
    // The smallest int has no positive counterpart in 32 bits, so it comes back negative.
    EXPECT_EQ(QvMath::absInt(-2147483647 - 1), -2147483647 - 1);
    EXPECT_EQ(QvMath::absInt(-7), 7);
}

TEST(QvMathTest, FastSineAndCosine) {
    const double pi = 3.141592653589793;
    EXPECT_EQ(QvMath::fastSin(pi / 2), 1);
    EXPECT_EQ(QvMath::fastSin(-pi / 2), -1);
    EXPECT_NEAR(QvMath::fastSin(pi / 6), 0.5000000000232, 1e-12);
    EXPECT_EQ(QvMath::fastCos(0), 1);
    // The result is an approximation: the true sine of 10 is about -0.54402, so the error here is
    // near 2e-4, against roughly 2e-11 at pi / 6.
    EXPECT_NEAR(QvMath::fastSin(10), -0.54422, 5e-6);
}

TEST(QvMathTest, ContainmentIsInclusive) {
    EXPECT_TRUE(QvMath::pointInCoordinates(10, 10, 0, 0, 10, 10));
    EXPECT_FALSE(QvMath::pointInCoordinates(10.5, 10, 0, 0, 10, 10));
    EXPECT_FALSE(QvMath::pointInCoordinates(kNaN, 0, 0, 0, 10, 10));
    QvRect* rect = QvRect::weak(0, 0, 10, 10);
    EXPECT_TRUE(QvMath::pointInQvRect(0, 10, rect));
    EXPECT_FALSE(rect->_inPool) << "the rectangle test releases nothing";
    // Even a weak rectangle stays with the caller after pointInQvRect, so it must be put back by
    // hand.
    rect->put();
}

TEST(QvMathTest, DistancesBetweenReferencePoints) {
    FakeSprite a(10, 10, 1, 1);
    FakeSprite b(12, 14, 2, 1);
    // Reference points (11, 11) and (14, 15): 3 and 4 apart.
    EXPECT_EQ(QvMath::distanceBetween(&a, &b), 5);
    // The limit itself is excluded by default; the extra true argument on the next line includes
    // it.
    EXPECT_FALSE(QvMath::isDistanceWithin(&a, &b, 5));
    EXPECT_TRUE(QvMath::isDistanceWithin(&a, &b, 5, true));

    FakeSprite c(0, 0, 0, 0);
    QvPoint* weak = QvPoint::weak(2, 2.1);
    EXPECT_EQ(QvMath::distanceToPoint(&c, weak), 2) << "2.9 pixels truncate to 2";
    EXPECT_TRUE(weak->_inPool);
    QvPoint* held = QvPoint::get(3, 4);
    EXPECT_TRUE(QvMath::isDistanceToPointWithin(&c, held, 5, true));
    EXPECT_FALSE(held->_inPool);
    held->put();
}

TEST(QvMathTest, MouseHelpersReadTheViewPosition) {
    // The fake globals are static and outlive a test, so values from an earlier test would leak in
    // without this reset.
    mathfakes::FakeG::reset();
    mathfakes::FakeG::mouse->x = 100;
    mathfakes::FakeG::mouse->y = 100;
    mathfakes::FakeG::mouse->viewX = 3;
    mathfakes::FakeG::mouse->viewY = 4;
    FakeSprite s(0, 0, 0, 0);
    // The view position (3, 4) gives 5; the world position (100, 100) would give 141.
    EXPECT_EQ(QvMath::distanceToMouse<mathfakes::FakeG>(&s), 5);
    EXPECT_FALSE(QvMath::isDistanceToMouseWithin<mathfakes::FakeG>(&s, 5));
    EXPECT_TRUE(QvMath::isDistanceToMouseWithin<mathfakes::FakeG>(&s, 5, true));

    QvRect* rect = QvRect::get(0, 0, 10, 10);
    // The flag selects the world position when true, here (100, 100) and outside; false selects
    // the view position (3, 4), which is inside.
    EXPECT_FALSE(QvMath::mouseInQvRect<mathfakes::FakeG>(true, rect));
    EXPECT_TRUE(QvMath::mouseInQvRect<mathfakes::FakeG>(false, rect));
    // Without a rectangle there is nothing to restrict the mouse, so the answer is true.
    EXPECT_TRUE(QvMath::mouseInQvRect<mathfakes::FakeG>(true, nullptr));
    rect->put();
}

}  // namespace
