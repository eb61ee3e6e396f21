#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "quorvane/graphics/frames/QvBitmapFont.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"

using namespace quorvane::graphics::frames;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;

namespace {

constexpr std::uint32_t SEP = 0xFF00FF00;

// A sheet of the separator colour with glyph boxes of the given widths in one row, each 3 high,
// one separator column apart, starting at (1, 1); box k is filled with colour 0xFF000010 + k.
std::shared_ptr<kit::display::BitmapData> boxes(const std::vector<int>& widths, int sheetWidth) {
    auto sheet = std::make_shared<kit::display::BitmapData>(sheetWidth, 5, true, SEP);
    int x = 1;
    for (std::size_t k = 0; k < widths.size(); ++k) {
        for (int dx = 0; dx < widths[k]; ++dx)
            for (int y = 1; y <= 3; ++y) sheet->setPixel32(x + dx, y, 0xFF000010u + unsigned(k));
        x += widths[k] + 1;
    }
    return sheet;
}

class QvBitmapFontTest : public qvtest::GraphicsTest {};

TEST_F(QvBitmapFontTest, XnaSheets) {
    // Letters naming "a" twice use a box for each but keep the first; the last box runs to the edge.
    const auto sheet = boxes({2, 3, 1, 4}, 13);
    const auto font = QvBitmapFont::fromXNA(sheet, std::string("a ab"));
    EXPECT_EQ(font->getCharFrame('a')->frame->width, 2);
    EXPECT_EQ(font->getCharAdvance('a'), 2);
    EXPECT_EQ(font->spaceWidth, 3);
    EXPECT_EQ(font->getCharFrame('b')->frame->width, 3);  // cut at the right edge
    EXPECT_EQ(font->size, 3);
    EXPECT_EQ(font->lineHeight, 3);
    // Background cleared in all 32 bits: separators go, glyph pixels stay.
    EXPECT_EQ(sheet->getPixel32(0, 0), 0u);
    EXPECT_EQ(sheet->getPixel32(1, 1), 0xFF000010u);

    // Fewer boxes than letters: the rest get nothing. A pixel of the separator's colour with another
    // alpha still separates, but survives the clearing.
    auto second = boxes({2}, 6);
    second->setPixel32(4, 1, 0x8000FF00);
    const auto few = QvBitmapFont::fromXNA(second, std::string("xyz"));
    EXPECT_TRUE(few->charExists('x'));
    EXPECT_FALSE(few->charExists('y'));
    EXPECT_EQ(second->getPixel32(4, 1), 0x8000FF00u);
    EXPECT_EQ(QvBitmapFont::fromXNA(few->frame), few);  // found again on its frame
}

TEST_F(QvBitmapFontTest, MonospaceGrids) {
    const auto g = graphic(12, 8, "grid");
    QvPoint* size = QvPoint::get(4, 4);
    const auto font = QvBitmapFont::fromMonospace(g, std::string("abcd"), size);
    EXPECT_EQ(font->getCharFrame('d')->frame->x, 0);
    EXPECT_EQ(font->getCharFrame('d')->frame->y, 4);
    EXPECT_EQ(font->spaceWidth, 4);
    // A cell and spacing that add up to nothing never divide by zero.
    const auto other = graphic(12, 8, "grid2");
    QvPoint* odd = QvPoint::get(2, 2);
    const auto one =
        QvBitmapFont::fromMonospace(other, std::string("abcdefg"), odd, nullptr, QvPoint::weak(-2, -2));
    EXPECT_TRUE(one->charExists('a'));
    EXPECT_FALSE(one->charExists('b'));
    size->put();
    odd->put();
}

TEST_F(QvBitmapFontTest, GlyphsAndBorders) {
    const auto g = graphic(16, 16, "glyphs");
    const auto font = QvBitmapFont::fromMonospace(g, std::string("ab"), QvPoint::weak(4, 4));
    qvtest::LogCapture warnings(quorvane::QvG::log->styles->warning);
    font->fontName = "F";
    font->setCharFrame('c', QvRect::weak(0, 0, 0, 2), 3);
    ASSERT_EQ(warnings.messages.size(), 1u);
    EXPECT_EQ(warnings.messages[0],
              "Invalid frame size: (x: 0 | y: 0 | w: 0 | h: 2) for char \"c\" in font \"F\"");
    font->addCharFrame('a', QvRect::weak(8, 8, 4, 4), nullptr, 9);  // the first glyph wins
    EXPECT_EQ(font->getCharAdvance('a'), 4);

    EXPECT_EQ(font->addBorder(QvPoint::weak(0, 0)), font);
    const auto inset = std::dynamic_pointer_cast<QvBitmapFont>(font->addBorder(QvPoint::weak(1, 1)));
    ASSERT_TRUE(inset && inset != font);
    EXPECT_EQ(inset->getCharFrame('b')->frame->width, 2);
    EXPECT_EQ(inset->getCharAdvance('b'), 4);
    EXPECT_EQ(font->addBorder(QvPoint::weak(1, 1)), inset);
}

TEST_F(QvBitmapFontTest, BuiltInFont) {
    const auto font = QvBitmapFont::getDefaultFont();
    EXPECT_EQ(QvBitmapFont::getDefaultFont(), font);
    EXPECT_EQ(font->fontName, QvBitmapFont::DEFAULT_FONT_KEY);
    EXPECT_EQ(font->charMap.size(), 94u);
    EXPECT_EQ(font->spaceWidth, 3);
    EXPECT_EQ(font->lineHeight, 7);
    EXPECT_EQ(font->size, 7);
    EXPECT_FALSE(font->charExists('`'));
    // The backslash is the last record, painted at box 95.
    ASSERT_TRUE(font->charExists('\\'));
    EXPECT_EQ(font->getCharFrame('\\')->frame->x, 1 + 7 * 95);
    EXPECT_EQ(font->getCharAdvance('!'), 2);
    // "}" comes twice: the first record's box (60) wins.
    EXPECT_EQ(font->getCharFrame('}')->frame->x, 1 + 7 * 60);
    const auto& sheet = *font->frame->parent->bitmap;
    for (int y = 0; y < sheet.get_height(); ++y)
        for (int x = 0; x < sheet.get_width(); ++x) {
            const std::uint32_t p = sheet.getPixel32(x, y);
            ASSERT_TRUE(p == 0 || p == 0xFFFFFFFFu) << x << "," << y;
        }
}

}  // namespace
