/*
 * Checks the sprite drawing helpers at two points: the commands they record on the shared canvas,
 * and the pixels and dirty flag that the sprite ends up with. A helper traces its shape on
 * QvSpriteUtil::flashGfx, then rasterises it into the sprite's graphic and returns the sprite.
 * traced() turns the recorded commands into short texts, so a whole shape can be compared with a
 * list of strings. The canvas is static and keeps its last shape, so a trace must be read before
 * the next draw replaces it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/display/Graphics.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/util/QvSpriteUtil.h"
#include "tests/quorvane/SpriteFixture.h"

using quorvane::QvSprite;
using quorvane::math::QvPoint;
using quorvane::util::CanvasDrawStyle;
using quorvane::util::CanvasLineStyle;
using quorvane::util::QvColor;
using quorvane::util::QvSpriteUtil;

namespace {

// Formats with %g, which drops trailing zeros: 8.0 becomes 8 and 4.5 stays 4.5. It keeps six
// significant digits, so expected values in the tests should need no more.
std::string num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// The canvas's records as short texts, in order.
std::vector<std::string> traced() {
    using namespace kit::display;
    std::vector<std::string> out;
    // Reads the static canvas and not a sprite, so the result is the latest shape whichever sprite
    // it was drawn into.
    for (const GraphicsCommand& command : QvSpriteUtil::flashGfx->__commands()) {
        // The generic lambda is instantiated for each command type. The if constexpr chain is
        // needed because a branch that names fields the type lacks would not compile.
        std::visit(
            [&](const auto& c) {
                using C = std::decay_t<decltype(c)>;
                char hex[16];
                if constexpr (std::is_same_v<C, GraphicsLineStyle>) {
                    // Padded to six digits, so black reads 000000 and green 00ff00.
                    std::snprintf(hex, sizeof hex, "%06x", c.color);
                    out.push_back("line " + num(c.thickness) + " " + hex + " " + num(c.alpha) + " " +
                                  (c.pixelHinting ? "hint" : "nohint") + " " + num(c.miterLimit));
                } else if constexpr (std::is_same_v<C, GraphicsBeginFill>) {
                    std::snprintf(hex, sizeof hex, "%06x", c.color);
                    out.push_back(std::string("fill ") + hex + " " + num(c.alpha));
                } else if constexpr (std::is_same_v<C, GraphicsEndFill>) {
                    out.push_back("end");
                } else if constexpr (std::is_same_v<C, GraphicsMoveTo>) {
                    out.push_back("move " + num(c.x) + " " + num(c.y));
                } else if constexpr (std::is_same_v<C, GraphicsLineTo>) {
                    out.push_back("to " + num(c.x) + " " + num(c.y));
                } else if constexpr (std::is_same_v<C, GraphicsCurveTo>) {
                    out.push_back("curve " + num(c.controlX) + " " + num(c.controlY) + " " + num(c.anchorX) +
                                  " " + num(c.anchorY));
                } else if constexpr (std::is_same_v<C, GraphicsDrawRect>) {
                    out.push_back("rect " + num(c.x) + " " + num(c.y) + " " + num(c.width) + " " +
                                  num(c.height));
                } else if constexpr (std::is_same_v<C, GraphicsDrawCircle>) {
                    out.push_back("circle " + num(c.x) + " " + num(c.y) + " " + num(c.radius));
                } else {
                    // Leaves a mark for a kind not handled above, so an unexpected command makes
                    // the comparison fail instead of vanishing.
                    out.push_back("other");
                }
            },
            command);
    }
    return out;
}

using Texts = std::vector<std::string>;

class QvSpriteUtilDrawTest : public SpriteFixture {
protected:
    // A sprite with a transparent graphic of its own.
    std::shared_ptr<QvSprite> canvas(int w = 8, int h = 8) {
        auto s = sprite();
        s->makeGraphic(w, h, QvColor(0), true);
        // Cleared so that a dirty flag seen later comes from the call under test and not from
        // making the graphic.
        s->dirty = false;
        return s;
    }
};

TEST_F(QvSpriteUtilDrawTest, LineIsWhiteAndOnePixelByDefault) {
    auto s = canvas();
    EXPECT_EQ(QvSpriteUtil::drawLine(s.get(), 0, 4.5, 8, 4.5), s.get());
    // At y 4.5 a line one pixel thick spans 4 to 5, which is exactly pixel row 4; row 1 stays
    // empty.
    EXPECT_EQ(traced(), (Texts{"line 1 ffffff 1 nohint 3", "move 0 4.5", "to 8 4.5", "end"}));
    EXPECT_EQ(s->get_pixels()->getPixel32(3, 4), 0xFFFFFFFFu);  // rasterised into the graphic
    EXPECT_EQ(s->get_pixels()->getPixel32(3, 1), 0u);
    EXPECT_TRUE(s->dirty);

    // Only the thickness is given here. The missing colour is filled in as white, while the
    // caller's 2 is kept.
    auto style = std::make_shared<CanvasLineStyle>();
    style->thickness = 2;
    QvSpriteUtil::drawLine(s.get(), 0, 0, 1, 1, style);
    ASSERT_TRUE(style->color);  // completed in the caller's record
    EXPECT_EQ(static_cast<int>(*style->color), QvColor::WHITE);
    EXPECT_EQ(*style->thickness, 2);
}

TEST_F(QvSpriteUtilDrawTest, OutlineWithoutColourIsBlackAndNotWrittenBack) {
    auto s = canvas();
    auto style = std::make_shared<CanvasLineStyle>();
    // The outline of a filled shape differs from drawLine: a missing colour is drawn as black and
    // stays unset in the caller's record, although the other defaults are written into it.
    QvSpriteUtil::drawRect(s.get(), 1, 2, 3, 4, QvColor(QvColor::WHITE), style);
    EXPECT_EQ(traced(), (Texts{"line 1 000000 1 nohint 3", "fill ffffff 1", "rect 1 2 3 4", "end"}));
    EXPECT_FALSE(style->color);
    EXPECT_EQ(style->thickness, 1);
    EXPECT_EQ(style->pixelHinting, false);
    EXPECT_EQ(style->miterLimit, 3);
}

TEST_F(QvSpriteUtilDrawTest, FillColoursAndTheShapesTraced) {
    // Unequal sides tell the circle's defaults apart: the centre 8, 5 is half of each side and the
    // radius 5 is half of the shorter one. A radius of 0.5 also ends up as 5, while a centre x of
    // -2 is used as given.
    auto s = canvas(16, 10);
    auto none = std::make_shared<CanvasLineStyle>();
    std::vector<QvPoint*> empty;
    // The name labels failures and also selects the expected dirty flag in the loop, so renaming
    // the polygon row means changing the check there too.
    struct Row {
        const char* name;
        std::function<void()> draw;
        Texts expected;
    };
    // The draws run in the loop, in this order, and the order matters: the last row expects the
    // trace left by the triangle. That triangle, at 0, 0 with height 10, starts at its tip 5, 0,
    // visits the base corners 10, 10 and 0, 10 and returns to the tip.
    const Row rows[] = {
        {"rect, defaults",
         [&] { QvSpriteUtil::drawRect(s.get(), 0, 0, 4, 4); },
         {"fill ffffff 1", "rect 0 0 4 4", "end"}},
        // Only 0 itself means no fill; a zero alpha byte still fills.
        {"rect, fill 0",
         [&] { QvSpriteUtil::drawRect(s.get(), 0, 0, 4, 4, QvColor(0)); },
         {"rect 0 0 4 4", "end"}},
        {"rect, fill 0x00FF0000",
         [&] { QvSpriteUtil::drawRect(s.get(), 0, 0, 4, 4, QvColor(0x00FF0000)); },
         {"fill ff0000 0", "rect 0 0 4 4", "end"}},
        {"circle, defaults on 16 x 10",
         [&] { QvSpriteUtil::drawCircle(s.get()); },
         {"fill ffffff 1", "circle 8 5 5", "end"}},
        {"circle, radius 0.5",
         [&] { QvSpriteUtil::drawCircle(s.get(), 3, 3, 0.5); },
         {"fill ffffff 1", "circle 3 3 5", "end"}},
        {"circle, centre x -2",
         [&] { QvSpriteUtil::drawCircle(s.get(), -2); },
         {"fill ffffff 1", "circle -2 5 5", "end"}},
        {"curve, no fill by default",
         [&] { QvSpriteUtil::drawCurve(s.get(), 0, 0, 5, 9, 10, 0); },
         {"line 1 ffffff 1 nohint 3", "move 0 0", "curve 5 9 10 0", "end"}},
        {"triangle",
         [&] { QvSpriteUtil::drawTriangle(s.get(), 0, 0, 10); },
         {"fill ffffff 1", "move 5 0", "to 10 10", "to 0 10", "to 5 0", "end"}},
        // An empty vertex list leaves the canvas as the row before drew it.
        {"polygon, no vertices",
         [&] { QvSpriteUtil::drawPolygon(s.get(), empty); },
         {"fill ffffff 1", "move 5 0", "to 10 10", "to 0 10", "to 5 0", "end"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row is judged on its own; otherwise one draw would leave the flag set for the
        // polygon row, which must not set it.
        s->dirty = false;
        row.draw();
        EXPECT_EQ(traced(), row.expected);
        EXPECT_EQ(s->dirty, std::string(row.name) != "polygon, no vertices");
    }
}

TEST_F(QvSpriteUtilDrawTest, PolygonKeepsTheListAndReturnsWeakVertices) {
    auto s = canvas();
    QvPoint* kept = QvPoint::get(4, 6);
    // Two weak points surround one taken with get. Drawing hands the weak ones back to the pool,
    // but kept still belongs to the test, which puts it back at the end.
    std::vector<QvPoint*> vertices{QvPoint::weak(1, 1), kept, QvPoint::weak(7, 2)};
    // A copy of the pointers, to show that the caller's list keeps its length, order and entries.
    const std::vector<QvPoint*> before = vertices;
    QvSpriteUtil::drawPolygon(s.get(), vertices, QvColor(0xFF00FF00));
    EXPECT_EQ(traced(), (Texts{"fill 00ff00 1", "move 1 1", "to 4 6", "to 7 2", "end"}));
    EXPECT_EQ(vertices, before);
    EXPECT_TRUE(before[0]->_inPool);
    EXPECT_FALSE(kept->_inPool);
    EXPECT_TRUE(before[2]->_inPool);
    kept->put();
}

TEST_F(QvSpriteUtilDrawTest, DrawStyleIsCompletedAndUsed) {
    auto s = canvas();
    auto style = std::make_shared<CanvasDrawStyle>();
    // Two pixels wide, so columns 0 and 1 are painted and column 2 is the first left out.
    style->clipRect = kit::geom::Rectangle(0, 0, 2, 8);
    QvSpriteUtil::drawRect(s.get(), 0, 0, 8, 8, QvColor(QvColor::WHITE), nullptr, style);
    EXPECT_EQ(style->smoothing, false);
    EXPECT_EQ(s->get_pixels()->getPixel32(1, 4), 0xFFFFFFFFu);
    EXPECT_EQ(s->get_pixels()->getPixel32(2, 4), 0u);  // outside the clip

    // The canvas keeps its last shape: rasterised again into another sprite.
    auto other = canvas();
    // No style is passed here, so the clip of the earlier draw does not apply and pixel 5, 5 is
    // painted.
    QvSpriteUtil::updateSpriteGraphic(other.get());
    EXPECT_EQ(other->get_pixels()->getPixel32(5, 5), 0xFFFFFFFFu);
}

TEST_F(QvSpriteUtilDrawTest, FillReplacesEveryPixelAndMarksOnlyACopiedFrame) {
    auto s = canvas(4, 3);
    // The half-transparent colour is read back unchanged, alpha byte included, and the later fill
    // with 0 clears it: pixels are replaced, not blended.
    EXPECT_EQ(QvSpriteUtil::fill(s.get(), QvColor(0x80FF0000)), s.get());
    auto pixels = s->get_pixels();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(pixels->getPixel32(x, y), 0x80FF0000u) << x << ", " << y;
    EXPECT_TRUE(s->dirty);  // its frame pixels are not the graphic's bitmap

    // Now the frame pixels are the graphic's own bitmap, so the fill already shows in them and the
    // flag stays false.
    s->framePixels = pixels;
    s->dirty = false;
    QvSpriteUtil::fill(s.get(), QvColor(0));
    EXPECT_EQ(pixels->getPixel32(0, 0), 0u);
    EXPECT_FALSE(s->dirty);
    s->framePixels = nullptr;
}

TEST_F(QvSpriteUtilDrawTest, WithoutAGraphicNothingChanges) {
    auto s = sprite();
    // The precondition of this test: a fresh sprite has no bitmap. Both helpers must then return
    // the sprite and leave its flag alone.
    ASSERT_FALSE(s->get_pixels());
    s->dirty = false;
    EXPECT_EQ(QvSpriteUtil::fill(s.get(), QvColor(QvColor::BLACK)), s.get());
    EXPECT_EQ(QvSpriteUtil::drawRect(s.get(), 0, 0, 4, 4), s.get());
    EXPECT_FALSE(s->dirty);
}

}  // namespace
