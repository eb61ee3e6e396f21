/*
 * Checks one frame, the cut-out of a graphic, from its stored rectangle to the pixels it paints. A
 * frame combines a rectangle on the sheet, an offset and a source size, and from these it derives
 * cached matrices and texture edges. Clipping, sub-frames and borders change the rectangle and
 * must refresh what was derived; painting then uses the result. Other tests cover sorting frames
 * by the number in their name and the plain helpers for texture rectangles and matrix arrays.
 * Expected values are exact, since the inputs are small whole numbers or fractions a double holds
 * exactly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/geom/Point.h"
#include "quorvane/graphics/frames/MatrixVector.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvUVRect.h"
#include "quorvane/math/QvMatrix.h"
#include "runtime/Error.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"

namespace {

using quorvane::graphics::QvGraphic;
using quorvane::graphics::frames::MatrixVector;
using quorvane::graphics::frames::QvFrame;
using quorvane::graphics::frames::QvFrameType;
using quorvane::graphics::frames::QvUVRect;
using quorvane::math::QvMatrix;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;
using Vector = MatrixVector::Vector;

// Builds frames over one 64 x 64 graphic that the fixture owns. Frames get only its raw pointer,
// so the fixture's shared pointer is what keeps the parent alive during a test.
class QvFrameTest : public qvtest::GraphicsTest {
protected:
    // A frame of the graphic with its matrices cached, as a collection leaves it.
    std::shared_ptr<QvFrame> frame(double x, double y, double w, double h, double ox = 0, double oy = 0,
                                   int angle = 0, double sw = -1, double sh = -1) {
        auto f = std::make_shared<QvFrame>(parent.get(), angle);
        f->set_frame(QvRect::get(x, y, w, h));
        f->offset->set(ox, oy);
        const bool turned = angle != 0;
        // A negative size means "not given". The source size describes the upright picture, so a
        // turned frame swaps its sides: a stored 30 x 40 region shows as 40 x 30.
        f->sourceSize->set(sw >= 0 ? sw : (turned ? h : w), sh >= 0 ? sh : (turned ? w : h));
        // Must come last, because the matrices are computed from the rectangle, offset and source
        // size set above.
        f->cacheFrameMatrix();
        return f;
    }

    static std::array<double, 6> values(const QvMatrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
    static std::array<double, 4> rect(const QvRect* r) { return {r->x, r->y, r->width, r->height}; }

    std::shared_ptr<QvGraphic> parent = graphic(64, 64, "sheet");
};

// The cached matrices of one frame under each turn, as the drawing code receives them.
TEST_F(QvFrameTest, CachedMatricesPerAngle) {
    // For angle 0 the blit matrix moves the sheet so that the region lands on the offset: 2 - 10 =
    // -8 and 3 - 20 = -17. The tile matrix starts from the region itself and holds just the offset
    // (2, 3). Turned by 90, stored y runs leftwards, so the region's bottom edge 20 + 40 lands on
    // x = 2, which gives 62 for the blit and 40 + 2 = 42 for the tile. Turned by -90, the right
    // edge 10 + 30 lands on y = 3, giving 43 and 33.
    struct Case {
        int angle;
        Vector blit;
        Vector tile;
    } cases[] = {
        {0, {1, 0, 0, 1, -8, -17}, {1, 0, 0, 1, 2, 3}},
        {90, {0, 1, -1, 0, 62, -7}, {0, 1, -1, 0, 42, 3}},
        {-90, {0, -1, 1, 0, -18, 43}, {0, -1, 1, 0, 2, 33}},
    };
    for (const Case& c : cases) {
        auto f = frame(10, 20, 30, 40, 2, 3, c.angle);
        EXPECT_EQ(*f->blitMatrix, c.blit) << "angle " << c.angle;
        EXPECT_EQ(*f->tileMatrix, c.tile) << "angle " << c.angle;
        QvMatrix m;
        // The flag picks the matrix: true gives the blit one and false the tile one. Each call
        // overwrites what the previous one left in the shared matrix.
        EXPECT_EQ(values(f->prepareBlitMatrix(m, true)), c.blit) << "angle " << c.angle;
        EXPECT_EQ(values(f->prepareBlitMatrix(m, false)), c.tile) << "angle " << c.angle;
    }
}

TEST_F(QvFrameTest, PrepareMatrixTurnsAndMirrorsOnlyWhenAsked) {
    auto plain = frame(0, 0, 16, 8, 0, 0, 0, 16.9, 8.2);
    QvMatrix m;
    // The source size is truncated to 16 before the mirror's translation.
    EXPECT_EQ(values(plain->prepareMatrix(m, 0, true)), (std::array<double, 6>{-1, 0, 0, 1, 16, 0}));

    auto small = frame(0, 0, 10, 4);
    small->prepareMatrix(m, 90);
    // A quarter turn of a 10 x 4 picture makes it 4 wide, so it is moved right by 4 to stay in the
    // positive range. The top right corner (10, 0) thus ends at the bottom right, (4, 10).
    EXPECT_EQ(values(m), (std::array<double, 6>{0, 1, -1, 0, 4, 0}));
    EXPECT_EQ(m.transformX(10, 0), 4);
    EXPECT_EQ(m.transformY(10, 0), 10);

    // The frame's own flip and the requested one cancel out.
    auto mirrored = frame(4, 4, 8, 8, 1, 1);
    mirrored->flipX = true;
    EXPECT_EQ(values(mirrored->prepareMatrix(m, 0, true, false)), (std::array<double, 6>{1, 0, 0, 1, 1, 1}));
    // With only the frame's own flip left, x becomes 8 - (x + 1), so the translation is 8 - 1 = 7
    // and the vertical offset stays 1.
    EXPECT_EQ(values(mirrored->prepareMatrix(m, 0, false, false)),
              (std::array<double, 6>{-1, 0, 0, 1, 7, 1}));

    // Outside tile rendering no turn or mirror is put into the matrix, so even a request for all
    // of them gives the identity.
    useRenderMode(false);
    EXPECT_EQ(values(small->prepareMatrix(m, 90, true, true)), (std::array<double, 6>{1, 0, 0, 1, 0, 0}));
    // Made after the switch on purpose: the mode counts at the moment the matrices are cached, and
    // here no tile matrix is stored.
    auto blitFrame = frame(0, 0, 4, 4);
    EXPECT_FALSE(blitFrame->tileMatrix.has_value());
}

TEST_F(QvFrameTest, ClipInPlace) {
    struct Case {
        const char* name;
        std::array<double, 4> clip;
        std::array<double, 4> rect;
        std::array<double, 2> offset;
        int type;
    } cases[] = {
        {"inside and below", {4, 4, 8, 20}, {4, 4, 8, 12}, {4, 4}, QvFrameType::PLAIN_FRAME},
        {"outside", {20, 0, 5, 5}, {0, 0, 0, 0}, {0, 0}, QvFrameType::EMPTY_FRAME},
        // Touching the right edge leaves nothing.
        {"touching", {16, 0, 4, 4}, {0, 0, 0, 0}, {0, 0}, QvFrameType::EMPTY_FRAME},
    };
    for (const Case& c : cases) {
        auto f = frame(0, 0, 16, 16);
        QvRect* r = QvRect::get(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
        f->clip(r);
        // The clip rectangle goes back to the pool before the checks, so the frame must hold
        // numbers of its own.
        r->put();
        EXPECT_EQ(rect(f->frame), c.rect) << c.name;
        EXPECT_EQ(f->offset->x, c.offset[0]) << c.name;
        EXPECT_EQ(f->offset->y, c.offset[1]) << c.name;
        EXPECT_EQ(f->type, c.type) << c.name;
    }

    auto emptied = frame(0, 0, 16, 16);
    emptied->clip(QvRect::weak(20, 0, 5, 5));
    // An emptied frame stays empty. The second clip covers the whole original area, yet the lost
    // region doesn't come back.
    emptied->clip(QvRect::weak(0, 0, 16, 16));
    EXPECT_EQ(emptied->type, QvFrameType::EMPTY_FRAME);
    EXPECT_EQ(rect(emptied->frame), (std::array<double, 4>{0, 0, 0, 0}));

    // A turned frame keeps the part of its stored region that shows in the clip: the top five
    // displayed rows are the first five stored columns.
    auto turned = frame(0, 0, 10, 4, 0, 0, 90);
    turned->clip(QvRect::weak(0, 0, 4, 5));
    EXPECT_EQ(rect(turned->frame), (std::array<double, 4>{0, 0, 5, 4}));
    // The matrices are cached again after the cut: the region is still 4 high, so the horizontal
    // translation of the turn is 0 + 4.
    EXPECT_EQ(*turned->blitMatrix, (Vector{0, 1, -1, 0, 4, 0}));

    auto offsetFrame = frame(0, 0, 10, 10, 2, 2, 0, 12, 12);
    offsetFrame->clip(QvRect::weak(0, 0, 3, 3));
    // The pixels start at 2 in source space and the clip ends at 3, so one pixel is left on each
    // axis. The offset stays 2, since nothing was cut from the left or top.
    EXPECT_EQ(rect(offsetFrame->frame), (std::array<double, 4>{0, 0, 1, 1}));
    EXPECT_EQ(offsetFrame->offset->x, 2);
    // The width field of a texture rectangle holds the right edge, not a width: (0 + 1) / 64.
    EXPECT_EQ(offsetFrame->uv->width, 1.0 / 64);
}

TEST_F(QvFrameTest, RectangleTestsAreStrictAndInSourceSpace) {
    auto f = frame(0, 0, 16, 16);
    QvRect* touching = QvRect::get(16, 0, 4, 4);
    QvRect* same = QvRect::get(0, 0, 16, 16);
    // The frame ends where this rectangle begins, at x = 16, and a shared edge is no overlap. One
    // column further left, at 15, it is.
    EXPECT_FALSE(f->overlaps(touching));
    QvRect* inside = QvRect::get(15, 0, 4, 4);
    EXPECT_TRUE(f->overlaps(inside));
    inside->put();
    EXPECT_TRUE(f->isContained(same));
    EXPECT_TRUE(f->contains(same));
    // The tests may not change their argument, because the caller goes on using it.
    EXPECT_EQ(rect(same), (std::array<double, 4>{0, 0, 16, 16}));

    auto shifted = frame(32, 0, 16, 16, 4, 0, 0, 20, 16);
    // With an offset of 4 the pixels cover x from 4 to 20 in source space. The rectangle at 0
    // begins in the empty margin and is therefore not contained, and the place on the sheet, 32,
    // plays no part.
    EXPECT_TRUE(shifted->contains(QvRect::weak(4, 0, 16, 16)));
    EXPECT_FALSE(shifted->contains(QvRect::weak(0, 0, 16, 16)));
    touching->put();
    same->put();
}

TEST_F(QvFrameTest, SubFramesBordersAndCopies) {
    auto f = frame(32, 0, 16, 16);
    f->name = "tile";
    auto sub = f->subFrameTo(QvRect::weak(4, 4, 8, 8));
    // The requested area is relative to the frame, so it is added to the frame's place on the
    // sheet: 32 + 4 = 36 and 0 + 4 = 4.
    EXPECT_EQ(rect(sub->frame), (std::array<double, 4>{36, 4, 8, 8}));
    EXPECT_EQ(sub->sourceSize->x, 8);
    EXPECT_EQ(sub->sourceSize->y, 8);
    // Unlike a clip, a sub-frame is a picture of its own: its source size is the cut size, its
    // offset starts at zero and it carries no name.
    EXPECT_EQ(sub->offset->x, 0);
    EXPECT_EQ(sub->type, QvFrameType::PLAIN_FRAME);
    EXPECT_FALSE(sub->name.has_value());

    auto bordered = frame(0, 0, 16, 16);
    bordered->name = "b";
    QvPoint* border = QvPoint::get(1, 1);
    auto inset = bordered->setBorderTo(border);
    border->put();
    // The border comes off on both sides, 16 - 2 * 1 = 14. The source size shrinks with it, and
    // the name is kept.
    EXPECT_EQ(rect(inset->frame), (std::array<double, 4>{1, 1, 14, 14}));
    EXPECT_EQ(inset->sourceSize->x, 14);
    EXPECT_EQ(inset->name, std::optional<std::string>("b"));

    // A target that was destroyed is refilled rather than written through.
    auto reused = std::make_shared<QvFrame>(parent.get());
    // Leaves the target without rectangle, points or parent, so the copy has to supply all of them
    // again.
    reused->destroy();
    auto copy = f->copyTo(reused);
    EXPECT_EQ(copy, reused);
    EXPECT_EQ(rect(copy->frame), (std::array<double, 4>{32, 0, 16, 16}));
    EXPECT_EQ(copy->name, f->name);
    EXPECT_EQ(copy->parent, parent.get());
    EXPECT_EQ(*copy->blitMatrix, *f->blitMatrix);
}

// Frames without a rectangle (destroyed, or a sub-frame of an empty frame) are never read through.
TEST_F(QvFrameTest, FramesWithoutRectangleAreSafe) {
    auto f = frame(0, 0, 8, 8);
    f->destroy();
    // The second call finds the rectangle and the points already gone and must not return them to
    // the pool twice.
    f->destroy();
    EXPECT_EQ(f->frame, nullptr);
    EXPECT_EQ(f->sourceSize, nullptr);
    QvRect* any = QvRect::get(0, 0, 4, 4);
    EXPECT_FALSE(f->overlaps(any));
    any->put();
    auto painted = f->paint();
    ASSERT_NE(painted, nullptr);
    // With no source size left, painting still answers a bitmap, one of zero width.
    EXPECT_EQ(painted->get_width(), 0);

    auto empty = std::make_shared<QvFrame>(parent.get());
    empty->type = QvFrameType::EMPTY_FRAME;
    // The parent frame has no rectangle to cut from, so the result has none either and is marked
    // empty. Clipping it and mapping a point through it have to cope with the same null.
    auto hollow = empty->subFrameTo(QvRect::weak(0, 0, 4, 4));
    EXPECT_EQ(hollow->frame, nullptr);
    EXPECT_EQ(hollow->type, QvFrameType::EMPTY_FRAME);
    QvRect* r = QvRect::get(0, 0, 2, 2);
    auto clipped = hollow->clipTo(r);
    EXPECT_EQ(clipped->frame, nullptr);
    r->put();
    QvPoint* p = QvPoint::get(1, 1);
    QvPoint* at = hollow->toSourcePosition(p);
    EXPECT_EQ(at->x, 0);
    at->put();
    p->put();
}

TEST_F(QvFrameTest, PaintClearsTheSourceAreaUnlessMerging) {
    // The sheet is red and the targets are green, so painted, cleared and untouched pixels can be
    // told apart.
    auto sheet = QvGraphic::fromBitmapData(bitmap(4, 4, 0xFFFF0000), false, "red");
    auto f = std::make_shared<QvFrame>(sheet.get());
    f->set_frame(QvRect::get(0, 0, 2, 2));
    f->sourceSize->set(3, 3);
    f->offset->set(1, 1);
    f->cacheFrameMatrix();

    auto target = bitmap(4, 4, 0xFF00FF00);
    kit::geom::Point at(1, 0);
    // The 3 x 3 source area lies at (1, 0) and is cleared first. The frame's 2 x 2 pixels then
    // start at offset plus point, (1 + 1, 1 + 0) = (2, 1).
    EXPECT_EQ(f->paint(target, &at), target);
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF00FF00u);  // outside the 3 × 3 area at (1, 0)
    EXPECT_EQ(target->getPixel32(1, 0), 0x00000000u);  // cleared, not painted
    EXPECT_EQ(target->getPixel32(2, 1), 0xFFFF0000u);  // the frame's pixels at offset + point
    EXPECT_EQ(target->getPixel32(3, 3), 0xFF00FF00u);

    auto merged = bitmap(4, 4, 0xFF00FF00);
    // Merging skips the clearing, so (0, 0), which is in the source area but not under the frame's
    // pixels, keeps its green.
    f->paint(merged, nullptr, true);
    EXPECT_EQ(merged->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(merged->getPixel32(1, 1), 0xFFFF0000u);

    auto empty = std::make_shared<QvFrame>(sheet.get());
    empty->type = QvFrameType::EMPTY_FRAME;
    // An empty frame still has a size, so painting it gives a transparent bitmap of 5 x 2.
    empty->sourceSize->set(5, 2);
    auto fresh = empty->paint();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->get_width(), 5);
    EXPECT_EQ(fresh->get_height(), 2);
    EXPECT_EQ(fresh->getPixel32(4, 1), 0x00000000u);
}

// A turned frame is drawn upright: its stored region is rotated into the source-size area.
TEST_F(QvFrameTest, PaintTurnedAndMirrored) {
    auto sheet = QvGraphic::fromBitmapData(bitmap(2, 1, 0xFF0000FF), false, "pair");
    sheet->bitmap->setPixel32(1, 0, 0xFFFFFF00);
    auto f = std::make_shared<QvFrame>(sheet.get(), 90);
    f->set_frame(QvRect::get(0, 0, 2, 1));
    // The stored pair lies side by side, while the upright picture is 1 wide and 2 high: stored
    // column 0 becomes row 0 and column 1 becomes row 1.
    f->sourceSize->set(1, 2);
    f->cacheFrameMatrix();
    auto turned = f->paint();
    ASSERT_EQ(turned->get_width(), 1);
    EXPECT_EQ(turned->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(turned->getPixel32(0, 1), 0xFFFFFF00u);

    auto upright = std::make_shared<QvFrame>(sheet.get());
    upright->set_frame(QvRect::get(0, 0, 2, 1));
    upright->sourceSize->set(2, 1);
    upright->cacheFrameMatrix();
    // The horizontal mirror swaps the two pixels of the pair.
    auto mirrored = upright->paintRotatedAndFlipped(nullptr, nullptr, 0, true);
    EXPECT_EQ(mirrored->getPixel32(0, 0), 0xFFFFFF00u);
    EXPECT_EQ(mirrored->getPixel32(1, 0), 0xFF0000FFu);
}

// Sizes come from files: a new target is never made from one that is not a sane bitmap side.
TEST_F(QvFrameTest, CheckInputBitmapRefusesBadSizes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One bad side is enough, whichever it is: negative, not a number, one above the limit of
    // 16384, or too large for an int.
    const std::array<double, 2> bad[] = {{-1, 4}, {nan, 4}, {4, 16385}, {1e12, 1}};
    for (const auto& size : bad) {
        auto f = std::make_shared<QvFrame>(parent.get());
        f->sourceSize->set(size[0], size[1]);
        EXPECT_THROW(f->checkInputBitmap(), runtime::Error) << size[0] << " x " << size[1];
    }
    auto f = std::make_shared<QvFrame>(parent.get());
    f->sourceSize->set(-1, 4);
    // The loop above already proves that this size throws; this part reads the message, where a
    // frame without a name shows as null.
    try {
        f->checkInputBitmap();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(),
                  "Cannot paint the frame null of size (-1 x 4): each side must be a number from 0 to 16384");
    }
    // A given bitmap is cleared, never replaced.
    auto given = bitmap(2, 2);
    // The size is only needed for making a new bitmap, so a bad one does not matter when a target
    // is given.
    EXPECT_EQ(f->checkInputBitmap(given), given);
}

TEST_F(QvFrameTest, SortByNumberInName) {
    auto named = [&](const char* name) {
        auto f = std::make_shared<QvFrame>(parent.get());
        if (name) f->name = name;
        return f;
    };
    auto a2 = named("a2"), a10 = named("a10"), a1 = named("a1"), ax = named("ax"), am3 = named("a-3"),
         b1 = named("b1"), nameless = named(nullptr);
    qvtest::LogCapture warnings(quorvane::QvG::log->styles->warning);

    std::vector<std::shared_ptr<QvFrame>> frames = {a2, a10, a1};
    // Takes the lengths of the prefix and suffix to cut off: one character in front and none
    // behind. The rest compares as a number, so a10 comes after a2, which plain text order would
    // reverse.
    QvFrame::sort(frames, 1, 0);
    EXPECT_EQ(frames, (std::vector<std::shared_ptr<QvFrame>>{a1, a2, a10}));
    EXPECT_TRUE(warnings.messages.empty());

    // No number sorts as 0, a negative one by its magnitude; equal keys keep their order.
    frames = {a2, am3, a1, ax, b1, nameless};
    QvFrame::sortFrames(frames, "a");
    // Keys in input order are 2, 3, 1, 0, 1, 0. Only the length of the prefix counts, so b1 sorts
    // as 1 next to a1. The warnings follow the input order, one for each odd name, however often a
    // frame is compared.
    EXPECT_EQ(frames, (std::vector<std::shared_ptr<QvFrame>>{ax, nameless, a1, b1, a2, am3}));
    EXPECT_EQ(warnings.messages, (std::vector<std::string>{
                                     "Found negative frame number \"-3\" in frame named \"a-3\"",
                                     "Could not parse frame number of \"x\" in frame named \"ax\"",
                                     "Could not parse frame number of \"\" in frame named \"null\"",
                                 }));

    warnings.messages.clear();
    frames = {named("walk_3.png"), named("walk_1.png")};
    // Cutting "walk_" and ".png" leaves 3 and 1.
    QvFrame::sortFrames(frames, "walk_", std::string(".png"), false);
    EXPECT_EQ(*frames[0]->name, "walk_1.png");
    EXPECT_TRUE(warnings.messages.empty());
}

TEST_F(QvFrameTest, UVRectanglesAndMatrixVectors) {
    auto wide = graphic(64, 32, "wide");
    QvRect* uv = QvUVRect::get();
    EXPECT_FALSE(uv->_weak);
    EXPECT_FALSE(uv->_inPool);
    QvRect* r = QvRect::get(16, 0, 16, 16);
    QvUVRect::setFromFrameRect(uv, r, wide.get());
    // Stores edges and not sizes: the right one is (16 + 16) / 64 = 0.5 and the bottom one 16 / 32
    // = 0.5.
    EXPECT_EQ(rect(uv), (std::array<double, 4>{0.25, 0, 0.5, 0.5}));
    EXPECT_EQ(QvUVRect::toString(uv), "(l: 0.25 | t: 0 | r: 0.5 | b: 0.5)");
    auto nothing = graphic(0, 0, "nothing");
    QvUVRect::setFromFrameRect(uv, r, nothing.get());
    // A graphic of zero size divides 16 by 0, which in floating point gives infinity and raises no
    // error.
    EXPECT_TRUE(std::isinf(QvUVRect::get_left(uv)));
    r->put();
    uv->put();

    Vector v = MatrixVector::make();
    MatrixVector::set(v, 1, 0, 0, 1, 5, 7);
    // Scaling also applies to the translation: -1 across turns 5 into -5, while 7 stays.
    EXPECT_EQ(MatrixVector::scale(v, -1, 1), (Vector{-1, 0, 0, 1, -5, 7}));
    MatrixVector::set(v);
    EXPECT_EQ(v, MatrixVector::make());
    // Filled with 2 so that an entry the copy left out would show up.
    QvMatrix m(2, 2, 2, 2, 2, 2);
    EXPECT_EQ(&MatrixVector::copyTo(MatrixVector::translate(v, 3, -4), m), &m);
    EXPECT_EQ(values(m), (std::array<double, 6>{1, 0, 0, 1, 3, -4}));
}

}  // namespace
