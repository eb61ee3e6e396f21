/*
 * Compares the pixels of a bordered text with a picture built separately from the same text field.
 * Each row pairs a style, size, quality and colour with the offsets where border copies must land;
 * the helper draws those copies and then the text, and another reports the first pixel that
 * differs. The graphic must be rebuilt before the wanted picture is made, because its size is
 * taken from that graphic and the field is recoloured on the way. Two further tests cover the
 * screen position and a border that leaves no trace.
 */
#include "kit/display/BitmapData.h"
#include "kit/geom/ColorTransform.h"
#include "kit/geom/Matrix.h"
#include "kit/text/TextField.h"
#include "quorvane/graphics/QvGraphic.h"
#include "tests/quorvane/text/TextFieldFixture.h"

namespace quorvane::text::testbed {
namespace {

using Style = QvTextBorderStyle;
using Offsets = std::vector<std::pair<double, double>>;

constexpr std::uint32_t BLUE = 0xFF0000FF;
constexpr std::uint32_t RED = 0xFFFF0000;

class QvTextBorders : public TextTest {
protected:
    // The pixels the text must show: its field drawn once per border copy at the copy's offset in
    // the border colour (blended once with the colour's alpha), then once in the text colour,
    // all moved by the graphic offset.
    static std::shared_ptr<kit::display::BitmapData> expected(QvText& t, const Offsets& copies, double gx,
                                                              double gy, std::uint32_t border) {
        // This is the text's own field, not a copy. Every draw below recolours it and the last one
        // leaves it RED, so a call changes the field but not the finished graphic.
        auto& field = *t.textField;
        const auto& graphic = *t.graphic->bitmap;
        auto result =
            std::make_shared<kit::display::BitmapData>(graphic.get_width(), graphic.get_height(), true, 0);
        auto& out = *result;
        // Translucent copies are gathered here opaque and faded together. Drawing each with its
        // own alpha would make the border denser wherever copies overlap.
        kit::display::BitmapData copiesLayer(graphic.get_width(), graphic.get_height(), true, 0);
        const bool translucent = (border >> 24) < 0xFF;
        auto drawAt = [&](kit::display::BitmapData& target, double x, double y, std::uint32_t rgb) {
            kit::text::TextFormat colour;
            // The mask drops the alpha byte, so 0x800000FF colours the field with 0x0000FF; the
            // alpha comes back only through the layer's transform.
            colour.color = static_cast<int>(rgb & 0xFFFFFF);
            field.setTextFormat(colour);
            kit::geom::Matrix m;
            // The field sits one pixel up and left in the graphic. A copy at -2 with a graphic
            // offset of 2 therefore lands at 2 - 2 - 1 = -1, where unshifted text would be.
            m.translate(gx + x - 1, gy + y - 1);
            target.draw(field, &m);
        };
        for (const auto& [x, y] : copies) drawAt(translucent ? copiesLayer : out, x, y, border);
        if (translucent) {
            kit::geom::ColorTransform alpha;
            // For 0x800000FF this is 128 / 255, about 0.502.
            alpha.alphaMultiplier = (border >> 24) / 255.0;
            copiesLayer.colorTransform(copiesLayer.get_rect(), alpha);
            out.draw(copiesLayer);
        }
        drawAt(out, 0, 0, RED);
        return result;
    }
    // Returns "x,y" of the first differing pixel, scanning row by row, or an empty string when the
    // pictures match. Sizes are compared first, so the loops stay inside both bitmaps.
    static std::string firstDifference(const kit::display::BitmapData& a, const kit::display::BitmapData& b) {
        if (a.get_width() != b.get_width() || a.get_height() != b.get_height()) return "size";
        for (int y = 0; y < a.get_height(); ++y)
            for (int x = 0; x < a.get_width(); ++x)
                if (a.getPixel32(x, y) != b.getPixel32(x, y))
                    return std::to_string(x) + "," + std::to_string(y);
        return "";
    }
    // Offsets at distance d: eight around the text with both flags, four along the axes with
    // cardinal alone, otherwise the four corners. A negative d gives the same places in another
    // order.
    static Offsets ring(double d, bool cardinal, bool diagonal) {
        Offsets out;
        if (cardinal && diagonal)
            return {{-d, -d}, {0, -d}, {d, -d}, {d, 0}, {d, d}, {0, d}, {-d, d}, {-d, 0}};
        if (cardinal) return {{-d, 0}, {d, 0}, {0, -d}, {0, d}};
        return {{-d, -d}, {d, -d}, {d, d}, {-d, d}};
    }
};

TEST_F(QvTextBorders, PassesAndOffsets) {
    struct Row {
        const char* name;
        Style style;
        double size;
        double quality;
        std::uint32_t colour;
        Offsets copies;
        double gx, gy;
    };
    // Sixteen copies, the outer ring at distance 2 followed by the inner one at 1.
    Offsets outlineTwo = ring(2, true, true);
    for (const auto& o : ring(1, true, true)) outlineTwo.push_back(o);
    const Row rows[] = {
        {"outline 2 at 1: distance 2, then 1", Style::OUTLINE, 2, 1, BLUE, outlineTwo, 0, 0},
        {"outline 2 at 0.2: one pass at 2", Style::OUTLINE, 2, 0.2, BLUE, ring(2, true, true), 0, 0},
        {"cardinal outline", Style::OUTLINE_CARDINAL, 1, 1, BLUE, ring(1, true, false), 0, 0},
        {"fast outline", Style::OUTLINE_FAST, 1, 1, BLUE, ring(1, false, true), 0, 0},
        {"outline of -1", Style::OUTLINE, -1, 1, BLUE, ring(-1, true, true), 1, 1},
        {"shadow 0.5 at 1: none", Style::SHADOW, 0.5, 1, BLUE, {}, 0, 0},
        {"shadow 0.5 at 0.9", Style::SHADOW, 0.5, 0.9, BLUE, {{0.5, 0.5}}, 0, 0},
        {"shadow 2", Style::SHADOW, 2, 1, BLUE, {{2, 2}, {1, 1}}, 0, 0},
        {"shadow (-2, -2) at 0.5", Style::SHADOW_XY(-2, -2), 1, 0.5, BLUE, {{-2, -2}}, 2, 2},
        {"shadow (-2, -2) at 1: no pass, offset kept", Style::SHADOW_XY(-2, -2), 1, 1, BLUE, {}, 2, 2},
        {"shadow (3, 0)", Style::SHADOW_XY(3, 0), 1, 1, BLUE, {{3, 0}, {2, 0}, {1, 0}}, 0, 0},
        {"translucent outline", Style::OUTLINE, 1, 1, 0x800000FF, ring(1, true, true), 0, 0},
    };
    // A negative size or offset moves the graphic by the same amount: size -1 expects 1 and offset
    // -2 expects 2, even in the row that draws no copy. Positive sizes expect 0, also for
    // outlines, whose rings reach up and left.
    for (const Row& row : rows) {
        // Smooth edges, so a copy drawn twice or left out changes the blend.
        auto t = makeText("i.'");
        t->set_antialiasing(true);
        t->set_color(RED);
        t->setBorderStyle(row.style, static_cast<int>(row.colour), row.size, row.quality);
        t->regenGraphic();
        EXPECT_EQ(t->_graphicOffset->x, row.gx) << row.name;
        EXPECT_EQ(t->_graphicOffset->y, row.gy) << row.name;
        EXPECT_EQ(t->_hasBorderAlpha, (row.colour >> 24) < 0xFF) << row.name;
        // Must follow the rebuild, since the wanted picture takes its width and height from the
        // new graphic.
        const auto want = expected(*t, row.copies, row.gx, row.gy, row.colour);
        EXPECT_EQ(firstDifference(*t->graphic->bitmap, *want), "") << row.name;
    }
}

TEST_F(QvTextBorders, AShadowAboveAndLeftMovesTheScreenPositionNotTheGlyphs) {
    auto t = makeText("Hi");
    t->setPosition(10, 20);
    t->setBorderStyle(Style::SHADOW_XY(-2, -2), static_cast<int>(BLUE), 1, 0.5);
    t->regenGraphic();
    auto* p = t->getScreenPosition();
    EXPECT_EQ(p->x, 8);
    EXPECT_EQ(p->y, 18);
    p->put();
    // Going back to a plain shadow must clear the offset, which shows that it is worked out anew
    // and does not linger from the previous style.
    t->setBorderStyle(Style::SHADOW, static_cast<int>(BLUE), 1);
    t->regenGraphic();
    EXPECT_EQ(t->_graphicOffset->x, 0);
    EXPECT_EQ(t->_graphicOffset->y, 0);
}

TEST_F(QvTextBorders, ATransparentOutlineIsInvisible) {
    auto t = makeText("Hi");
    t->set_color(RED);
    // No colour is passed, so the default applies, and the next check shows that its alpha is
    // below 0xFF.
    t->setBorderStyle(Style::OUTLINE);
    EXPECT_TRUE(t->_hasBorderAlpha);
    t->regenGraphic();
    // With no copies listed, the wanted picture is the red text alone.
    EXPECT_EQ(firstDifference(*t->graphic->bitmap, *expected(*t, {}, 0, 0, RED)), "");
}

}  // namespace
}  // namespace quorvane::text::testbed
