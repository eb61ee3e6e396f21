/*
 * Checks the arithmetic of Rectangle and ColorTransform with small hand-worked values. Rectangles
 * are half-open, with the left and top edges inside and the right and bottom outside, which also
 * decides when two of them overlap. Colour transforms multiply each channel, add an offset, then
 * round and clamp.
 */
#include <gtest/gtest.h>

#include "kit/geom/ColorTransform.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"

using kit::geom::ColorTransform;
using kit::geom::Rectangle;

namespace {

TEST(Rectangle, EdgesEmptinessAndContainment) {
    Rectangle r(2, 3, 10, 5);
    EXPECT_EQ(r.get_right(), 12);
    EXPECT_EQ(r.get_bottom(), 8);
    EXPECT_FALSE(r.isEmpty());
    EXPECT_TRUE(Rectangle(0, 0, 0, 5).isEmpty());
    EXPECT_TRUE(Rectangle(0, 0, -1, 5).isEmpty());
    EXPECT_TRUE(r.contains(2, 3));
    EXPECT_FALSE(r.contains(12, 3));  // right edge is outside
    Rectangle copy = r.clone();
    copy.x = 99;
    EXPECT_EQ(r.x, 2);
    EXPECT_EQ(copy.y, 3);
}

TEST(Rectangle, IntersectionAndUnion) {
    Rectangle a(0, 0, 10, 10), b(5, 5, 10, 10);
    // The overlap runs from the larger left edge, 5, to the smaller right edge, 10, so it is 5
    // wide, and likewise in height.
    EXPECT_EQ(a.intersection(b), Rectangle(5, 5, 5, 5));
    EXPECT_EQ(a.intersection(Rectangle(10, 0, 5, 5)), Rectangle());  // touching edges do not overlap
    EXPECT_FALSE(a.intersects(Rectangle(10, 0, 5, 5)));
    EXPECT_EQ(a.unionWith(b), Rectangle(0, 0, 15, 15));
    // An empty rectangle adds nothing to a union; counting its corner would stretch the result to
    // 50.
    EXPECT_EQ(a.unionWith(Rectangle(50, 50, 0, 0)), a);
}

TEST(ColorTransform, PixelRoundingAndClamping) {
    struct Case {
        ColorTransform ct;
        // Pixels are packed as 0xAARRGGBB. With offsets 300 and -300, red 0x10 clamps to 0xFF and
        // green 0x20 to 0.
        std::uint32_t in, out;
    };
    const Case cases[] = {
        {ColorTransform(), 0x80FF8040u, 0x80FF8040u},
        {ColorTransform(0.5, 0.5, 0.5, 1), 0xFFFF0101u, 0xFF800101u},  // 127.5 and 0.5 round up
        {ColorTransform(1, 1, 1, 0.5), 0xFF102030u, 0x80102030u},
        {ColorTransform(1, 1, 1, 1, 300, -300), 0xFF102030u, 0xFFFF0030u},
        {ColorTransform(1, 1, 1, 0), 0xFF102030u, 0x00000000u},  // alpha 0 has no colour
        {ColorTransform(0, 0, 0, 0, 1, 2, 3, 255), 0x00000000u, 0xFF010203u},
    };
    for (const auto& c : cases) EXPECT_EQ(c.ct.transformPixel(c.in), c.out) << std::hex << c.in;
}

TEST(ColorTransform, ConcatAppliesSecondAfterFirst) {
    ColorTransform first(2, 1, 1, 1, 10);
    first.concat(ColorTransform(0.5, 1, 1, 1, 1));
    EXPECT_EQ(first.redMultiplier, 1);
    // Red becomes (2r + 10) * 0.5 + 1 = r + 6; the other order would give an offset of 12.
    EXPECT_EQ(first.redOffset, 6);
    ColorTransform ct;
    ct.set_color(0x102030);
    EXPECT_EQ(ct.redMultiplier, 0);
    EXPECT_EQ(ct.get_color(), 0x102030u);
}

}  // namespace
