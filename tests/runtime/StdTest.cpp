/*
 * Covers the conversions between numbers and text in Std, in both directions. The parsers differ
 * in how they fail: parseInt gives nullopt, parseFloat gives NaN, readDecimal gives 0 and reports
 * its progress through a position, and parseInt64 throws. The formatters differ in how many digits
 * they keep, from a fixed number of decimals to enough digits to restore the exact double. The
 * tables sit on the boundaries where these rules change.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "runtime/Error.h"
#include "runtime/Std.h"

namespace {

namespace Std = runtime::Std;
const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

TEST(Std, FloatTextIsPercentFifteenG) {
    struct Case {
        double in;
        const char* out;
    };
    // Fifteen significant digits hide the error in 0.1 + 0.2. The exponent form starts at 1e15,
    // where the exponent reaches the precision, and below 0.0001. Negative zero keeps its sign,
    // but NaN loses it.
    const Case cases[] = {
        {1.5, "1.5"},
        {2.0, "2"},
        {300, "300"},
        {8.0, "8"},
        {39.64, "39.64"},
        {0.1 + 0.2, "0.3"},
        {2.0 / 3.0, "0.666666666666667"},
        {1e21, "1e+21"},
        {1e20, "1e+20"},
        {1e15, "1e+15"},
        {123456789012345.0, "123456789012345"},
        {1.5e-7, "1.5e-07"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-2, "-2"},
        {-0.0, "-0"},
        {2147483648.0, "2147483648"},
        {1.0 / 1024, "0.0009765625"},
        {inf, "inf"},
        {-inf, "-inf"},
        {nan, "nan"},
        {-nan, "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(Std::floatText(c.in), c.out) << c.out;
    EXPECT_EQ(Std::intText(INT_MIN), "-2147483648");
}

TEST(Std, DebugRoundingHalvesGoUp) {
    EXPECT_EQ(Std::roundDecimal(2.5, 0), 3);
    EXPECT_EQ(Std::roundDecimal(-2.5, 0), -2);
    // Scaled by 100 this is -12.5, and halves go up, so it becomes -12 and not -13.
    EXPECT_EQ(Std::roundDecimal(-0.125, 2), -0.12);
    EXPECT_EQ(Std::roundDecimal(1.23456, 3), 1.235);
    // A negative count of decimals acts like 0 here: the result is 123, not 120.
    EXPECT_EQ(Std::roundDecimal(123.456, -1), 123);
    struct Case {
        double in;
        int decimals;
        const char* out;
    };
    // Trailing zeros are dropped, so 1023.999 with two decimals shows as 1024, and a small
    // negative that rounds to zero shows without a sign.
    const Case cases[] = {
        {1.23456, 3, "1.235"}, {2, 3, "2"},     {0.1 + 0.2, 3, "0.3"}, {2.0 / 3.0, 3, "0.667"},
        {-0.0004, 3, "0"},     {1.5, 0, "2"},   {1023.999, 2, "1024"}, {-1.5, 0, "-1"},
        {1e21, 3, "1e+21"},    {nan, 3, "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(Std::debugText(c.in, c.decimals), c.out) << c.out;
}

TEST(Std, FixedTextKeepsTheScaledDigits) {
    EXPECT_EQ(Std::fixedText(1.2345, 2), "1.23");
    EXPECT_EQ(Std::fixedText(0.5, 2), "0.50");
    EXPECT_EQ(Std::fixedText(45, 1), "45.0");
    EXPECT_EQ(Std::fixedText(-3.5, 2), "-3.50");
    EXPECT_EQ(Std::fixedText(0, 2), "0.00");
    EXPECT_EQ(Std::fixedText(0.05, 2), "0.05");
    EXPECT_EQ(Std::fixedText(0.001, 3), "0.001");
    EXPECT_EQ(Std::fixedText(-0.07, 2), "-0.07");
    EXPECT_EQ(Std::fixedText(-0.25), "-0.25");
}

// The second argument is a minimum width: short values get leading zeros, but 0xABC at width 2
// keeps its three digits.
TEST(Std, HexText) {
    EXPECT_EQ(Std::hexText(0xFF, 2), "FF");
    EXPECT_EQ(Std::hexText(5, 2), "05");
    EXPECT_EQ(Std::hexText(0xABC, 2, false), "abc");
    EXPECT_EQ(Std::hexText(0), "0");
    EXPECT_EQ(Std::hexText(0xFF00FF00u, 8), "FF00FF00");
}

TEST(Std, IntegerParseReadsAPrefix) {
    struct Case {
        const char* in;
        std::optional<int> out;
    };
    // Leading white space and one sign are accepted, and reading stops at the first character that
    // does not fit. Values wrap to 32 bits: 99999999999 less 23 * 2^32 is 1215752191. Text without
    // a leading number gives nullopt, but a bare "0x" still gives 0.
    const Case cases[] = {
        {"12", 12},
        {"12.9", 12},
        {"-3.5", -3},
        {"12abc", 12},
        {" -7", -7},
        {"\t\n+5", 5},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-0x10", -16},
        {"0xFFFFFFFF", -1},
        {"0x80000005", INT_MIN + 5},
        {"4294967295", -1},
        {"2147483648", INT_MIN},
        {"-2147483648", INT_MIN},
        {"2147483653", INT_MIN + 5},  // a gid with the flip bit
        {"99999999999", 1215752191},
        {"0x", 0},
        {"0xZ", 0},
        {"007", 7},
        {"3,4", 3},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"- 7", std::nullopt},
        {"+", std::nullopt},
        {"x1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Std::parseInt(c.in), c.out) << '"' << c.in << '"';
}

TEST(Std, FloatParseReadsTheLongestNumber) {
    struct Case {
        const char* in;
        double out;
    };
    // An incomplete exponent is left unread, so "1e" is 1. Hex works with a binary exponent too:
    // 0x1.8p1 is 1.5 * 2. A number too large becomes infinity.
    const Case cases[] = {
        {"0.25", 0.25},      {"0.5px", 0.5}, {" 1e3", 1000},   {"-1.5e-3x", -0.0015},
        {"1e", 1},           {".5", 0.5},    {"5.", 5},        {"+2", 2},
        {"1,5", 1},          {"0x10", 16},   {"0x1.8p1", 3},   {"inf", inf},
        {"-Infinity", -inf}, {"1e999", inf}, {"12.75", 12.75},
    };
    for (const auto& c : cases) EXPECT_EQ(Std::parseFloat(c.in), c.out) << '"' << c.in << '"';
    for (const char* none : {"", "abc", "--2", ".", "-", "e5", " "})
        EXPECT_TRUE(std::isnan(Std::parseFloat(none))) << '"' << none << '"';
    // The text "nan" gives the same result as unreadable text, so a caller cannot tell the two
    // apart.
    EXPECT_TRUE(std::isnan(Std::parseFloat("nan")));
    // Negative zero equals zero in a comparison, so the sign bit has to be looked at directly.
    EXPECT_TRUE(std::signbit(Std::parseFloat("-0")));
}

TEST(Std, ReadDecimalStopsAtTheNextCharacter) {
    struct Case {
        const char* in;
        int value;
        std::size_t end;
    };
    // The position moves past what was read, even a lone "-" that gives 0. On "a" it does not
    // move, so a caller's loop must step on by itself. Digits beyond 32 bits are all consumed
    // while the value wraps: 2^32 + 1 reads as 1.
    const Case cases[] = {
        {"12i3h", 12, 2}, {"-0", 0, 2},          {"-", 0, 1},     {"a", 0, 0},
        {"", 0, 0},       {"4294967297", 1, 10}, {"-5-3", -5, 2},
    };
    for (const auto& c : cases) {
        std::size_t pos = 0;
        EXPECT_EQ(Std::readDecimal(c.in, pos), c.value) << c.in;
        EXPECT_EQ(pos, c.end) << c.in;
    }
}

TEST(Std, Int64ParseIsStrict) {
    EXPECT_EQ(Std::parseInt64("5"), 5);
    EXPECT_EQ(Std::parseInt64(" 2147483653\n"), 2147483653LL);
    EXPECT_EQ(Std::parseInt64("-12"), -12);
    EXPECT_EQ(Std::parseInt64("9223372036854775807"), INT64_MAX);
    // The magnitude is one more than INT64_MAX, so reading it as a positive number and negating
    // afterwards would overflow.
    EXPECT_EQ(Std::parseInt64("-9223372036854775808"), INT64_MIN);
    struct Case {
        const char* in;
        const char* error;
    };
    // Unlike parseInt, trailing characters and a leading plus are refused; white space is allowed
    // around the number but not inside. Values out of range name the side they left.
    const Case cases[] = {
        {"12a", "NumberFormatError"},
        {"", "NumberFormatError"},
        {"-", "NumberFormatError"},
        {"+5", "NumberFormatError"},
        {"1 2", "NumberFormatError"},
        {"--1", "NumberFormatError"},
        {"9223372036854775808", "NumberFormatError: Overflow"},
        {"99999999999999999999999", "NumberFormatError: Overflow"},
        {"-9223372036854775809", "NumberFormatError: Underflow"},
    };
    for (const auto& c : cases) {
        try {
            Std::parseInt64(c.in);
            ADD_FAILURE() << "no error for \"" << c.in << '"';
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.message(), c.error) << c.in;
        }
    }
}

}  // namespace

// Fifteen digits are used when they read back as the same double, otherwise seventeen, as for 1/3.
// The sum 0.1 + 0.2 would become "0.3" at fifteen, which is a different double.
TEST(StdExactFloatText, FifteenDigitsUnlessTheyLoseTheValue) {
    EXPECT_EQ(runtime::Std::exactFloatText(1.5e-07), "1.5e-07");
    EXPECT_EQ(runtime::Std::exactFloatText(0.1), "0.1");
    EXPECT_EQ(runtime::Std::exactFloatText(1.0 / 3), "0.33333333333333331");
    EXPECT_EQ(runtime::Std::parseFloat(runtime::Std::exactFloatText(0.1 + 0.2)), 0.1 + 0.2);
    EXPECT_EQ(runtime::Std::exactFloatText(-std::numeric_limits<double>::infinity()), "-inf");
}
