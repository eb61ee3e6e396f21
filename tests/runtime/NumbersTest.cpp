/*
 * Checks 32-bit wrapping arithmetic and the conversions from double to int, mostly at the edges of
 * the int range, where plain C++ signed arithmetic or a cast would be undefined.
 */
#include <gtest/gtest.h>

#include <limits>

#include "runtime/Numbers.h"

namespace {

// The product is taken modulo 2^32: 0x10001 * 0x10001 is 0x100020001, whose low half is 0x20001.
// INT_MIN has no positive counterpart, so negating it gives it back.
TEST(Numbers, WrappingArithmeticKeepsTheLow32Bits) {
    EXPECT_EQ(runtime::wrapAdd(INT_MAX, 1), INT_MIN);
    EXPECT_EQ(runtime::wrapAdd(INT_MIN, -1), INT_MAX);
    EXPECT_EQ(runtime::wrapSub(INT_MIN, 1), INT_MAX);
    EXPECT_EQ(runtime::wrapMul(65536, 65536), 0);
    EXPECT_EQ(runtime::wrapMul(INT_MIN, INT_MIN), 0);
    EXPECT_EQ(runtime::wrapMul(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(runtime::wrapMul(0x10001, 0x10001), 0x20001);
    EXPECT_EQ(runtime::wrapNeg(INT_MIN), INT_MIN);
}

TEST(Numbers, ToIntTruncatesAndWraps) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double in;
        int out;
    };
    // The fraction is dropped toward zero first, then the low 32 bits are kept. NaN gives INT_MIN,
    // while infinities and values beyond 64 bits give 0.
    const Case cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {1.9, 1},
        {-1.9, -1},
        {-0.5, 0},
        {2147483647.0, INT_MAX},
        {-2147483648.0, INT_MIN},
        {2147483648.0, INT_MIN},   // 2^31 wraps
        {4294967295.0, -1},        // 2^32 - 1
        {4294967296.0, 0},         // 2^32
        {4294967301.5, 5},         // 2^32 + 5.5
        {-2147483649.0, INT_MAX},  // -2^31 - 1
        {1e18, -1486618624},
        {9.3e18, 0},  // beyond 64 bits
        {std::nan(""), INT_MIN},
        {inf, 0},
        {-inf, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(runtime::toInt(c.in), c.out) << c.in;
}

TEST(Numbers, RoundHalfUpGoesTowardPositiveInfinity) {
    EXPECT_EQ(runtime::roundHalfUp(2.5), 3.0);
    EXPECT_EQ(runtime::roundHalfUp(-2.5), -2.0);
    EXPECT_EQ(runtime::roundHalfUp(-0.5), 0.0);
    // The sum with 0.5 is not representable and rounds to 1.0 before floor sees it.
    EXPECT_EQ(runtime::roundHalfUp(0.49999999999999994), 1.0);  // floor(v + 0.5) as written
    EXPECT_EQ(runtime::roundToInt(1.5), 2);
    EXPECT_EQ(runtime::roundToInt(-1.5), -1);
}

}  // namespace
