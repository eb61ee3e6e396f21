/*
 * Checks the helpers that blend, compare, recolour, re-space and rotate bitmaps, by passing in
 * small flat or numbered bitmaps and reading pixels back. Some helpers work in place: merge blends
 * into its destination and also rewrites the rectangle and point it clips, and replaceColor edits
 * its bitmap. Others, such as addSpacesAndBorders and generateRotations, return a new bitmap.
 * compare is tested here and also serves as the equality check of other tests. Points and
 * rectangles come from pools, so a test that gets one puts it back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "quorvane/util/QvBitmapDataUtil.h"
#include "runtime/Error.h"

namespace {

using kit::display::BitmapData;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;
using quorvane::util::QvBitmapDataUtil;

std::shared_ptr<BitmapData> filled(int width, int height, std::uint32_t color) {
    return std::make_shared<BitmapData>(width, height, true, color);
}

// A bitmap whose every pixel is different: opaque, red = x, green = y.
std::shared_ptr<BitmapData> numbered(int width, int height) {
    // Each coordinate has to stay below 256 to fit its eight-bit channel; beyond that pixels would
    // repeat.
    auto bmd = filled(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            bmd->setPixel32(x, y, 0xFF000000u | std::uint32_t(x) << 16 | std::uint32_t(y) << 8);
    }
    return bmd;
}

TEST(QvBitmapDataUtilTest, MergeComponent) {
    // The weight is out of 256: 255 x 128 / 256 = 127.5, cut to 127.
    EXPECT_EQ(QvBitmapDataUtil::mergeColorComponent(255, 0, 128), 127);
    // A weight above 256 extrapolates: (200 x 300 + 100 x (256 - 300)) / 256 = 217.19, cut to 217.
    EXPECT_EQ(QvBitmapDataUtil::mergeColorComponent(200, 100, 300), 217);
    // A negative difference wraps by 256: 10 - 20 + 256 = 246.
    EXPECT_EQ(QvBitmapDataUtil::getDiff(10, 20), 246);
    EXPECT_EQ(QvBitmapDataUtil::getDiff(20, 10), 10);
}

TEST(QvBitmapDataUtilTest, MergeOutsideTheSourceChangesNothing) {
    auto source = filled(4, 4, 0xFF0000FF);
    auto dest = filled(4, 4, 0xFF00FF00);
    // Column 4 is the first one past a source 4 pixels wide, so nothing overlaps, and the
    // rectangle is left unclipped.
    kit::geom::Rectangle rect(4, 0, 2, 2);
    kit::geom::Point point(0, 0);
    QvBitmapDataUtil::merge(*source, rect, *dest, point, 256, 256, 256, 256);
    EXPECT_EQ(rect, kit::geom::Rectangle(4, 0, 2, 2));
    EXPECT_EQ(dest->getPixel32(0, 0), 0xFF00FF00u);
}

TEST(QvBitmapDataUtilTest, MergeClipsAtTheDestinationsTopLeft) {
    auto source = numbered(4, 4);
    auto dest = filled(4, 4, 0xFF000000);
    kit::geom::Rectangle rect(0, 0, 4, 4);
    kit::geom::Point point(-2, 0);
    // A target x of -2 cuts two columns off the left: the rectangle starts at 2 with width 2, and
    // the point moves to 0. Both arguments are changed, so a caller that needs the old values must
    // keep copies.
    QvBitmapDataUtil::merge(*source, rect, *dest, point, 256, 256, 256, 256);
    EXPECT_EQ(rect, kit::geom::Rectangle(2, 0, 2, 4));
    EXPECT_EQ(point, kit::geom::Point(0, 0));
    EXPECT_EQ(dest->getPixel32(0, 1), source->getPixel32(2, 1));
    EXPECT_EQ(dest->getPixel32(1, 3), source->getPixel32(3, 3));
    EXPECT_EQ(dest->getPixel32(2, 0), 0xFF000000u) << "only two columns are blended";
}

TEST(QvBitmapDataUtilTest, MergeWeighsEachChannel) {
    auto source = filled(2, 2, 0xFFFF0000);
    auto dest = filled(2, 2, 0xFF0000FF);
    kit::geom::Rectangle rect(0, 0, 2, 2);
    kit::geom::Point point(0, 0);
    QvBitmapDataUtil::merge(*source, rect, *dest, point, 0, 0, 0, 0);
    EXPECT_EQ(dest->getPixel32(1, 1), 0xFF0000FFu) << "multipliers of 0 keep the destination";
    // Red is 255 x 128 / 256 = 127 and blue keeps 255 x 128 / 256 = 127, both 0x7F.
    QvBitmapDataUtil::merge(*source, rect, *dest, point, 128, 256, 128, 256);
    EXPECT_EQ(dest->getPixel32(1, 1), 0xFF7F007Fu);
    // This starts from the 0x7F left by the previous call: red comes to (255 x 1000 - 127 x 744) /
    // 256 = 627 and blue to about -369, which clamp to 255 and 0.
    QvBitmapDataUtil::merge(*source, rect, *dest, point, 1000, 256, 1000, 256);
    EXPECT_EQ(dest->getPixel32(0, 0), 0xFFFF0000u) << "blended channels are clamped";
}

TEST(QvBitmapDataUtilTest, Compare) {
    auto a = filled(2, 3, 0xFF000000);
    EXPECT_EQ(std::get<int>(QvBitmapDataUtil::compare(*a, *a)), 0);
    // The result is a variant: an int for equal bitmaps or a size mismatch, a bitmap for differing
    // pixels. Here both sizes differ and the width code, -3, wins over the height code, -4.
    EXPECT_EQ(std::get<int>(QvBitmapDataUtil::compare(*a, *filled(3, 4, 0))), -3);
    EXPECT_EQ(std::get<int>(QvBitmapDataUtil::compare(*a, *filled(2, 4, 0))), -4);
    EXPECT_EQ(std::get<int>(QvBitmapDataUtil::compare(*a, *filled(2, 3, 0xFF000000))), 0);

    auto first = filled(2, 1, 0x80FF0000);
    auto second = filled(2, 1, 0x40FF0000);
    first->setPixel32(1, 0, 0xFF0A0000);
    second->setPixel32(1, 0, 0xFF140000);
    auto diff = std::get<std::shared_ptr<BitmapData>>(QvBitmapDataUtil::compare(*first, *second));
    // Equal colours with different alphas give white carrying the alpha difference, 0x80 - 0x40 =
    // 0x40.
    EXPECT_EQ(diff->getPixel32(0, 0), 0x40FFFFFFu);
    // A colour difference gives an opaque pixel with wrapped channels: 0x0A - 0x14 is -10, stored
    // as 0xF6.
    EXPECT_EQ(diff->getPixel32(1, 0), 0xFFF60000u);
}

TEST(QvBitmapDataUtilTest, MemorySize) {
    // Four bytes a pixel: 100 x 50 x 4.
    EXPECT_EQ(QvBitmapDataUtil::getMemorySize(*filled(100, 50, 0)), 20000);
    EXPECT_EQ(QvBitmapDataUtil::getMemorySize(*filled(0, 0, 0)), 0);
}

TEST(QvBitmapDataUtilTest, ReplaceColor) {
    auto bmd = filled(3, 2, 0xFF112233);
    EXPECT_EQ(QvBitmapDataUtil::replaceColor(*bmd, 0xFF000000, 0), std::nullopt);
    // When positions are asked for, no match gives an empty list and not nullopt, so the list's
    // size tells whether anything changed.
    auto none = QvBitmapDataUtil::replaceColor(*bmd, 0xFF000000, 0, true);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());

    bmd->setPixel32(1, 1, 0xFF000000);
    auto changed = QvBitmapDataUtil::replaceColor(*bmd, static_cast<int>(0xFF112233), 0xFF445566);
    ASSERT_TRUE(changed);
    EXPECT_TRUE(changed->empty()) << "an empty list says something changed";
    EXPECT_EQ(bmd->getPixel32(2, 0), 0xFF445566u);
    EXPECT_EQ(bmd->getPixel32(1, 1), 0xFF000000u);

    // The area reaches past the 3 x 2 bitmap and covers columns 1 and 2 of both rows. Pixel (1, 1)
    // is black and does not match, which leaves (1, 0), (2, 0) and (2, 1).
    QvRect* area = QvRect::get(1, 0, 5, 5);
    auto positions =
        QvBitmapDataUtil::replaceColor(*bmd, static_cast<int>(0xFF445566), 0x7F000001, true, area);
    area->put();
    ASSERT_TRUE(positions);
    ASSERT_EQ(positions->size(), 3u) << "row by row, inside the area and the bitmap only";
    EXPECT_EQ((*positions)[0]->x, 1);
    EXPECT_EQ((*positions)[1]->x, 2);
    EXPECT_EQ((*positions)[2]->y, 1);
    EXPECT_EQ(bmd->getPixel32(0, 0), 0xFF445566u);
    // The listed points come from the pool and are the caller's to give back.
    for (QvPoint* point : *positions) point->put();
}

TEST(QvBitmapDataUtilTest, AddSpacesAndBordersWithoutOptionsCopies) {
    auto source = numbered(5, 3);
    auto copy = QvBitmapDataUtil::addSpacesAndBorders(*source);
    ASSERT_EQ(copy->get_width(), 5);
    ASSERT_EQ(copy->get_height(), 3);
    EXPECT_EQ(std::get<int>(QvBitmapDataUtil::compare(*copy, *source)), 0);
}

TEST(QvBitmapDataUtilTest, AddSpacesAndBordersRingsEachFrame) {
    auto source = numbered(32, 16);
    QvPoint* frameSize = QvPoint::get(16, 16);
    QvPoint* spacing = QvPoint::get(2, 0);
    QvPoint* border = QvPoint::get(1, 1);
    auto result = QvBitmapDataUtil::addSpacesAndBorders(*source, frameSize, spacing, border);
    frameSize->put();
    spacing->put();
    border->put();
    // Each framed cell is 16 + 2 x 1 = 18 wide, so two cells and one gap of 2 make 38; one row is
    // 16 + 2 = 18 high.
    ASSERT_EQ(result->get_width(), 38);
    ASSERT_EQ(result->get_height(), 18);

    for (int frame = 0; frame < 2; ++frame) {
        // The second frame's pixels start after the first cell, the gap and its own border: 18 + 2
        // + 1 = 21.
        const int left = frame == 0 ? 1 : 21;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                EXPECT_EQ(result->getPixel32(left + x, 1 + y), source->getPixel32(frame * 16 + x, y));
            }
            // The border repeats the nearest edge pixel of its own frame, not the neighbouring
            // frame's.
            EXPECT_EQ(result->getPixel32(left - 1, 1 + y), source->getPixel32(frame * 16, y));
            EXPECT_EQ(result->getPixel32(left + 16, 1 + y), source->getPixel32(frame * 16 + 15, y));
        }
        EXPECT_EQ(result->getPixel32(left + 3, 0), source->getPixel32(frame * 16 + 3, 0));
        EXPECT_EQ(result->getPixel32(left + 3, 17), source->getPixel32(frame * 16 + 3, 15));
        EXPECT_EQ(result->getPixel32(left - 1, 0), source->getPixel32(frame * 16, 0)) << "corners";
        EXPECT_EQ(result->getPixel32(left + 16, 17), source->getPixel32(frame * 16 + 15, 15));
    }
    // Columns 18 and 19 lie between the first cell, 0 to 17, and the second, 20 to 37.
    EXPECT_EQ(result->getPixel32(18, 5), 0u) << "the spacing stays clear";
    EXPECT_EQ(result->getPixel32(19, 5), 0u);
}

TEST(QvBitmapDataUtilTest, CopyBorderPixelsWithoutBordersChangesNothing) {
    auto bmd = numbered(6, 4);
    // The call works in place, so the comparison needs a copy taken beforehand.
    auto before = bmd->clone();
    QvBitmapDataUtil::copyBorderPixels(*bmd, 3, 4, 0, 0, 0, 0, 2, 1);
    EXPECT_EQ(std::get<int>(QvBitmapDataUtil::compare(*bmd, *before)), 0);
}

TEST(QvBitmapDataUtilTest, GenerateRotationsLaysOutCells) {
    auto brush = filled(10, 20, 0xFFFF0000);
    auto grid = QvBitmapDataUtil::generateRotations(*brush);
    // A cell is as wide as the brush's longer side, 20, and the 16 angles fill a 4 x 4 grid.
    EXPECT_EQ(grid->get_width(), 80);
    EXPECT_EQ(grid->get_height(), 80);
    // With the last flag set, cells grow to 30 pixels, which leaves room for turned corners: 4 x
    // 30 = 120.
    EXPECT_EQ(QvBitmapDataUtil::generateRotations(*brush, 16, false, true)->get_width(), 120);
    auto eight = QvBitmapDataUtil::generateRotations(*brush, 8);
    EXPECT_EQ(eight->get_width(), 80);
    EXPECT_EQ(eight->get_height(), 40);
    // Ten angles need three rows of four, and two cells stay unused.
    auto ten = QvBitmapDataUtil::generateRotations(*brush, 10);
    EXPECT_EQ(ten->get_width(), 80);
    EXPECT_EQ(ten->get_height(), 60);

    // Cell 0 is upright: 10 wide and 20 tall about the cell's centre; cell 4 (90 degrees) lies across.
    EXPECT_EQ(grid->getPixel32(10, 1), 0xFFFF0000u);
    EXPECT_EQ(grid->getPixel32(1, 10), 0u);
    // Cell 4 starts the second row, at y = 20. The turned brush covers its rows 25 to 34 from side
    // to side, so (1, 30) is painted and (10, 21) is not.
    EXPECT_EQ(grid->getPixel32(1, 30), 0xFFFF0000u);
    EXPECT_EQ(grid->getPixel32(10, 21), 0u);
}

TEST(QvBitmapDataUtilTest, BadGridArgumentsAreErrors) {
    auto brush = filled(4, 4, 0xFFFFFFFF);
    EXPECT_THROW(QvBitmapDataUtil::generateRotations(*brush, 0), runtime::Error);
    // A frame width of 0 would leave no way to work out the number of columns.
    QvPoint* zero = QvPoint::get(0, 4);
    EXPECT_THROW(QvBitmapDataUtil::addSpacesAndBorders(*brush, zero), runtime::Error);
    zero->put();
}

}  // namespace
