/*
 * Pins down the bit layout and texts of the direction, axis and alignment types. Directions are
 * single bits that combine into a set, and a set converts to an angle, to text and to other sets.
 * Many cases pass raw numbers with stray bits, because the types accept any int and the methods
 * differ in how they treat bits outside the known ones.
 */
#include <gtest/gtest.h>

#include "quorvane/util/QvAxes.h"
#include "quorvane/util/QvDirection.h"
#include "quorvane/util/QvDirectionFlags.h"
#include "quorvane/util/QvHorizontalAlign.h"
#include "quorvane/util/QvVerticalAlign.h"
#include "runtime/Error.h"

namespace {

using quorvane::util::QvAxes;
using quorvane::util::QvDirection;
using F = quorvane::util::QvDirectionFlags;

// The flags are left 0x0001, right 0x0010, up 0x0100 and down 0x1000. Angles follow screen
// coordinates with y growing downwards, so up is -90 and 0x1010, right and down, is 45. Opposite
// or triple combinations give 0, the same as right. So does 0x10001: the extra bit keeps it from
// matching left.
TEST(QvDirectionFlags, DegreesAndRadians) {
    struct Case {
        int flags;
        double degrees;
        double radians;
    } cases[] = {
        {F::LEFT, 180, 3.141592653589793},
        {F::UP, -90, -1.5707963267948966},
        {F::DOWN, 90, 1.5707963267948966},
        {0x0101, -135, -2.356194490192345},
        {0x0110, -45, -0.7853981633974483},
        {0x1001, 135, 2.356194490192345},
        {0x1010, 45, 0.7853981633974483},
        {F::RIGHT, 0, 0},
        {F::NONE, 0, 0},
        {F::WALL, 0, 0},
        {F::ANY, 0, 0},
        {0x0111, 0, 0},
        {0x10001, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(F(c.flags).degrees(), c.degrees) << c.flags;
        EXPECT_EQ(F(c.flags).radians(), c.radians) << c.flags;
    }
    // The arguments run left, right, up, down, so left and up give 0x0101, which is 257.
    F upLeft = F::fromBools(true, false, true, false);
    EXPECT_EQ(int(upLeft), 257);
    EXPECT_EQ(upLeft.degrees(), -135);
}

TEST(QvDirectionFlags, SetOperations) {
    EXPECT_TRUE(F::ANY.has(F::WALL));
    EXPECT_FALSE(F::WALL.has(F::ANY));
    // has() asks for all the given flags, which holds trivially for the empty set; hasAny() needs
    // at least one in common and so is false for it.
    EXPECT_TRUE(F(0x2).has(F::NONE));
    EXPECT_FALSE(F::WALL.hasAny(F::CEILING));
    EXPECT_FALSE(F::ANY.hasAny(F::NONE));
    EXPECT_EQ(int(F::NONE.not_()), int(F::ANY));
    EXPECT_EQ(int(F::WALL.not_()), 0x1100);
    // The complement stays within the four direction bits: the stray bit 0x0002 neither survives
    // nor adds others.
    EXPECT_EQ(int(F(0x0002).not_()), int(F::ANY));
    EXPECT_EQ(int(F::ANY.without(F::FLOOR)), 0x0111);
    EXPECT_EQ(int(F::LEFT.with(F::RIGHT)), int(F::WALL));
    EXPECT_EQ(int(F::fromDir(QvDirection::UP)), 0x100);
    // A single direction is read from its own bit, whatever the high bits hold.
    F odd(0x7FFF0010);
    EXPECT_TRUE(odd.right());
    EXPECT_FALSE(odd.left());
}

TEST(QvDirectionFlags, Texts) {
    EXPECT_EQ(F(0).toString(), "NONE");
    EXPECT_EQ(F::DOWN.toString(), "D");
    // The value is not 0, so it is not "NONE", but no direction bit is set either, which leaves an
    // empty text.
    EXPECT_EQ(F(0x0002).toString(), "");
    EXPECT_EQ(F(F::LEFT | F::UP).toString(), "L | U");
    EXPECT_EQ(F::WALL.toString(), "L | R");
    EXPECT_EQ(F::ANY.toString(), "L | R | U | D");
    EXPECT_EQ(QvDirection::UP.toString(), "U");
    EXPECT_EQ(QvDirection::LEFT.toString(), "L");
    // 17 is 0x11, left and right together, so it is no single direction and has no text.
    EXPECT_EQ(QvDirection(17).toString(), std::nullopt);
}

TEST(QvAxes, FlagsAndTexts) {
    EXPECT_EQ(int(QvAxes::fromString("Both")), int(QvAxes::XY));
    EXPECT_EQ(int(QvAxes::fromString("YX")), int(QvAxes::XY));
    EXPECT_EQ(int(QvAxes::fromString("")), int(QvAxes::NONE));
    EXPECT_EQ(int(QvAxes::fromString(std::nullopt)), int(QvAxes::NONE));
    EXPECT_EQ(int(QvAxes::fromString("X")), int(QvAxes::X));
    try {
        QvAxes::fromString("Zed");
        // Reached when no error was thrown; it marks the test as failed and leaves it.
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Invalid axes value: Zed");
    }
    // 3 shares its lowest bit with XY, 0x11, and still x() says no.
    EXPECT_FALSE(QvAxes(3).x());
    EXPECT_TRUE(QvAxes(0x11).y());
    EXPECT_TRUE(QvAxes::X.x());
    EXPECT_FALSE(QvAxes::X.y());
    EXPECT_EQ(int(QvAxes::fromBools(true, true)), 0x11);
    EXPECT_EQ(QvAxes::toString(2), std::nullopt);
    EXPECT_EQ(QvAxes::NONE.toString(), "none");
    EXPECT_EQ(QvAxes::XY.toString(), "xy");
}

TEST(QvAlign, PositionsAndNames) {
    using quorvane::util::QvHorizontalAlign;
    using quorvane::util::QvVerticalAlign;
    EXPECT_EQ(static_cast<int>(QvHorizontalAlign::RIGHT), 2);
    EXPECT_EQ(static_cast<int>(QvVerticalAlign::BOTTOM), 2);
    EXPECT_EQ(static_cast<int>(QvHorizontalAlign::CENTER), 1);
    EXPECT_EQ(static_cast<int>(QvVerticalAlign::CENTER), 1);
    // Unqualified, toString() is found through the namespace of its argument.
    EXPECT_EQ(toString(QvVerticalAlign::TOP), "TOP");
    EXPECT_EQ(toString(QvHorizontalAlign::CENTER), "CENTER");
}

}  // namespace
