/*
 * Checks the easing functions, which map a progress value, normally 0 to 1, to an eased value. One
 * table pins results to the last bit, another lists the functions that hit 0 and 1 exactly, and
 * the remaining tests cover the changeable constants and the use of an ease as a function value.
 * The constants are static and shared by all tests in the process, so the test that changes them
 * must restore them before it finishes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "quorvane/tweens/QvEase.h"
#include "runtime/Callback.h"

using quorvane::tweens::QvEase;

namespace {
// One call to check: the function, its input and the exact result. The name is there to identify
// the row in a failure message.
struct Case {
    const char* name;
    double (*ease)(double);
    double t;
    double expected;
};
}  // namespace

// Exact values: the evaluation order decides the last bit, so these compare with ==.
TEST(QvEaseTest, ExactValues) {
    // The exponential eases do not reach their ends: expoIn(0) is 2^-10 = 0.0009765625, and
    // expoOut(1) falls short of 1 by the same amount. The last two rows show that input outside
    // 0..1 is not clamped: quadIn(-1) is 1 and expoIn(2) is 2^10 = 1024.
    const Case cases[] = {
        {"expoIn(0)", QvEase::expoIn, 0, 0.0009765625},
        {"expoOut(1)", QvEase::expoOut, 1, 0.9990234375},
        {"expoInOut(0)", QvEase::expoInOut, 0, 0.00048828125},
        {"expoInOut(1)", QvEase::expoInOut, 1, 0.99951171875},
        {"elasticIn(0)", QvEase::elasticIn, 0, -0.0009765625},
        {"elasticOut(1)", QvEase::elasticOut, 1, 1.0009765625},
        {"elasticOut(0)", QvEase::elasticOut, 0, 0},
        {"elasticIn(1)", QvEase::elasticIn, 1, 1},
        {"sineIn(1)", QvEase::sineIn, 1, 0.9999999999999999},
        {"backIn(1)", QvEase::backIn, 1, 0.9999999999999998},
        {"backOut(0)", QvEase::backOut, 0, 2.220446049250313e-16},
        {"quadOut(.5)", QvEase::quadOut, 0.5, 0.75},
        {"cubeOut(.5)", QvEase::cubeOut, 0.5, 0.875},
        {"quartOut(.5)", QvEase::quartOut, 0.5, 0.9375},
        {"quintOut(.5)", QvEase::quintOut, 0.5, 0.96875},
        {"smoothStepIn(.5)", QvEase::smoothStepIn, 0.5, 0.3125},
        {"smootherStepIn(.5)", QvEase::smootherStepIn, 0.5, 0.20703125},
        {"bounceOut(.5)", QvEase::bounceOut, 0.5, 0.765625},
        {"bounceIn(.5)", QvEase::bounceIn, 0.5, 0.234375},
        {"expoIn(.5)", QvEase::expoIn, 0.5, 0.03125},
        {"backOut(.5)", QvEase::backOut, 0.5, 1.0876975},
        {"elasticOut(.5)", QvEase::elasticOut, 0.5, 1.0},
        {"sineInOut(.5)", QvEase::sineInOut, 0.5, 0.49999999999999994},
        {"backInOut(.5)", QvEase::backInOut, 0.5, 0.5000000000000001},
        {"quadInOut(.25)", QvEase::quadInOut, 0.25, 0.125},
        {"cubeInOut(.25)", QvEase::cubeInOut, 0.25, 0.0625},
        {"quartInOut(.25)", QvEase::quartInOut, 0.25, 0.03125},
        {"quintInOut(.25)", QvEase::quintInOut, 0.25, 0.015625},
        {"bounceOut(.25)", QvEase::bounceOut, 0.25, 0.47265625},
        {"elasticOut(.25)", QvEase::elasticOut, 0.25, 1.125},
        {"elasticInOut(.75)", QvEase::elasticInOut, 0.75, 1.0625},
        {"bounceInOut(.75)", QvEase::bounceInOut, 0.75, 0.8828125},
        {"bounceOut(B3)", QvEase::bounceOut, QvEase::B3, 0.75},
        {"bounceOut(B5)", QvEase::bounceOut, QvEase::B5, 0.9375},
        {"bounceOut(B6)", QvEase::bounceOut, QvEase::B6, 0.984375},
        {"quadIn(-1)", QvEase::quadIn, -1, 1},
        {"expoIn(2)", QvEase::expoIn, 2, 1024},
    };
    for (const Case& c : cases) EXPECT_EQ(c.ease(c.t), c.expected) << c.name;
    // Starts by moving backwards, below 0. It mirrors backOut(.5) in the table: 1 - 1.0876975 =
    // -0.0876975.
    EXPECT_NEAR(QvEase::backIn(0.5), -0.0876975, 1e-12);
    // By its formula, not special-cased to 0.
    EXPECT_NEAR(QvEase::elasticInOut(0), 5.74e-18, 0.01e-18);
    // Outside 0..1 the circular eases take the root of a negative number, here 1 - 1.5 * 1.5 =
    // -1.25. NaN never equals itself, so such results cannot go in the table above.
    EXPECT_TRUE(std::isnan(QvEase::circIn(1.5)));
    EXPECT_TRUE(std::isnan(QvEase::circOut(-0.5)));
}

TEST(QvEaseTest, OtherEndsAreExact) {
    // Functions that return exactly 0 at 0 and 1 at 1. The expo and elastic families, sineIn,
    // backIn and backOut are absent because each misses at least one end, as the test above
    // records.
    const std::pair<const char*, double (*)(double)> eases[] = {
        {"linear", QvEase::linear},
        {"quadIn", QvEase::quadIn},
        {"quadOut", QvEase::quadOut},
        {"quadInOut", QvEase::quadInOut},
        {"cubeIn", QvEase::cubeIn},
        {"cubeOut", QvEase::cubeOut},
        {"cubeInOut", QvEase::cubeInOut},
        {"quartIn", QvEase::quartIn},
        {"quartOut", QvEase::quartOut},
        {"quartInOut", QvEase::quartInOut},
        {"quintIn", QvEase::quintIn},
        {"quintOut", QvEase::quintOut},
        {"quintInOut", QvEase::quintInOut},
        {"smoothStepIn", QvEase::smoothStepIn},
        {"smoothStepOut", QvEase::smoothStepOut},
        {"smoothStepInOut", QvEase::smoothStepInOut},
        {"smootherStepIn", QvEase::smootherStepIn},
        {"smootherStepOut", QvEase::smootherStepOut},
        {"smootherStepInOut", QvEase::smootherStepInOut},
        {"sineOut", QvEase::sineOut},
        {"sineInOut", QvEase::sineInOut},
        {"bounceIn", QvEase::bounceIn},
        {"bounceOut", QvEase::bounceOut},
        {"bounceInOut", QvEase::bounceInOut},
        {"circIn", QvEase::circIn},
        {"circOut", QvEase::circOut},
        {"circInOut", QvEase::circInOut},
        {"backInOut", QvEase::backInOut},
    };
    for (auto& [name, ease] : eases) {
        EXPECT_EQ(ease(0), 0) << name;
        EXPECT_EQ(ease(1), 1) << name;
    }
    // These zeros are negative. The == comparison treats -0.0 and 0 as equal, so the sign bit has
    // to be tested separately.
    EXPECT_TRUE(std::signbit(QvEase::circIn(0)));
    EXPECT_TRUE(std::signbit(QvEase::backIn(0)));
}

TEST(QvEaseTest, ConstantsAreReadAtEveryCall) {
    // Results with the default constants, taken before the changes below to serve as the
    // reference.
    double in = QvEase::elasticIn(0.3), out = QvEase::elasticOut(0.3), inOut = QvEase::elasticInOut(0.3);
    double sineIn = QvEase::sineIn(0.3), sineInOut = QvEase::sineInOut(0.3);
    QvEase::ELASTIC_AMPLITUDE = 2;
    QvEase::EL = 1;
    QvEase::PI2 = 1;
    EXPECT_NE(QvEase::elasticIn(0.3), in);
    EXPECT_NE(QvEase::elasticOut(0.3), out);
    // elasticInOut and sineInOut do not depend on these three constants, so their results must
    // remain identical to the last bit.
    EXPECT_EQ(QvEase::elasticInOut(0.3), inOut);
    EXPECT_NE(QvEase::sineIn(0.3), sineIn);
    EXPECT_EQ(QvEase::sineInOut(0.3), sineInOut);
    QvEase::ELASTIC_AMPLITUDE = 0.5;  // asin of 2
    EXPECT_TRUE(std::isnan(QvEase::elasticOut(0.3)));
    // Puts the defaults back for the tests that follow. EL is spelled as this exact expression
    // because the check below compares with ==, and a differently rounded value could miss it.
    QvEase::ELASTIC_AMPLITUDE = 1;
    QvEase::EL = (3.141592653589793 + 3.141592653589793) / 0.45;
    QvEase::PI2 = 0.5 * 3.141592653589793;
    EXPECT_EQ(QvEase::elasticIn(0.3), in);
}

TEST(QvEaseTest, AFunctionValueComputesTheSameFormula) {
    runtime::Callback<double(double)> ease = QvEase::backOut;
    EXPECT_EQ(ease(0.58), QvEase::backOut(0.58));
    // Two callbacks made separately from the same function compare equal, so an ease can be
    // recognised after being stored.
    EXPECT_EQ(ease, runtime::Callback<double(double)>(QvEase::backOut));
}
