/*
 * Checks a sprite's geometry: its clip rectangle, flips, choice of drawing path, signed bounds and
 * the mapping from world points to frame points. Each test builds a sprite through the fixture,
 * writes fields or calls setters, then reads the result back, internal fields included. A direct
 * write to the clip rectangle reaches the frame only at the next checkClipRect, so the order of
 * write, check and read matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SpriteFixture.h"
#include "quorvane/QvSprite.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"

using quorvane::QvSprite;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;

namespace {

class QvSpriteGeometryTest : public SpriteFixture {};

TEST_F(QvSpriteGeometryTest, ClipRectIsRoundedInPlaceAndReappliedOnChange) {
    auto s = strip(2);
    QvRect* clip = QvRect::get(0.5, 1.4, 10.5, 3.6);
    // The setter keeps the caller's own rectangle and rounds its fields in place, halves upwards:
    // 0.5 becomes 1 and 10.5 becomes 11.
    EXPECT_EQ(s->set_clipRect(clip), clip);
    EXPECT_EQ(clip->x, 1);
    EXPECT_EQ(clip->y, 1);
    EXPECT_EQ(clip->width, 11);
    EXPECT_EQ(clip->height, 4);

    s->checkClipRect();
    EXPECT_EQ(s->_frame->frame->x, 1);
    EXPECT_EQ(s->_frame->frame->width, 11);
    clip->x += 1e-8;  // within the tolerance: not re-clipped
    s->checkClipRect();
    EXPECT_EQ(s->_lastClipRect->x, 1);
    clip->x += 1;
    s->checkClipRect();
    // The 1e-8 added above is still in the rectangle, so x is about 2.00000001 and an exact
    // comparison would fail.
    EXPECT_NEAR(s->_frame->frame->x, 2, 1e-6);
    EXPECT_NEAR(s->_lastClipRect->x, 2, 1e-6);
    // The sprite still points at clip, so it must let go before put returns the rectangle to its
    // pool. NaN in _lastClipRect then stands for no clip.
    s->set_clipRect(nullptr);
    s->checkClipRect();
    EXPECT_EQ(s->_frame->frame->width, 16);
    EXPECT_TRUE(std::isnan(s->_lastClipRect->x));
    clip->put();
}

TEST_F(QvSpriteGeometryTest, FacingAndThreeFlips) {
    auto s = strip(1);
    s->setFacingFlip(0x0001, true, false);
    s->set_facing(0x0001);
    EXPECT_TRUE(s->flipX);
    EXPECT_FALSE(s->flipY);
    s->set_facing(0x0010);  // no record: the flips stay
    EXPECT_TRUE(s->flipX);
    EXPECT_EQ(s->facing, 0x0010);
    EXPECT_EQ(s->_facingHorizontalMult, -1);

    s->dirty = false;
    s->set_flipX(true);
    EXPECT_FALSE(s->dirty);

    s->animation->add("m", std::make_shared<std::vector<int>>(std::vector<int>{0}), 10, true, true);
    s->animation->play("m");
    // Flips combine by parity: two would cancel, and this third one mirrors the sprite again.
    s->_frame->flipX = true;
    EXPECT_TRUE(s->checkFlipX());  // sprite, frame and animation: three flips
    EXPECT_FALSE(s->checkFlipY());
}

TEST_F(QvSpriteGeometryTest, PathChoice) {
    setBlit(true);
    auto s = strip(1);
    EXPECT_FALSE(s->isSimpleRenderBlit());  // pixel-perfect rendering not asked for
    s->set_pixelPerfectRender(true);
    EXPECT_TRUE(s->isSimpleRenderBlit());
    s->scale->set(2, 2);
    EXPECT_FALSE(s->isSimpleRenderBlit());
    s->scale->set(1, 1);
    s->set_angle(45);
    EXPECT_FALSE(s->isSimpleRenderBlit());
    // A turn rules out the plain copy unless the sprite has baked rotations, whose frames already
    // hold the turned picture.
    s->bakedRotationAngle = 22.5;
    EXPECT_TRUE(s->isSimpleRenderBlit());
    s->set_blend(kit::display::BlendMode::ADD);
    EXPECT_FALSE(s->isSimpleRenderBlit());
    setBlit(false);
    s->set_blend(std::nullopt);
    EXPECT_FALSE(s->isSimpleRender());
}

TEST_F(QvSpriteGeometryTest, GraphicBoundsAreSigned) {
    auto s = strip(1);
    s->scale->set(-1, 1);
    QvRect* r = s->getGraphicBounds();
    EXPECT_EQ(r->width, -16);
    r->put();
}

TEST_F(QvSpriteGeometryTest, WorldToFrameWithoutCamera) {
    auto s = sprite(100, 50);
    s->makeGraphic(32, 32);
    s->origin->set(0, 0);
    struct Row {
        const char* name;
        double ox, oy, scale, angle;
        bool flipX;
        double wx, wy;
        double fx, fy;
        double pixelX;  // the same point with flips ignored
    };
    // The sprite lies at (100, 50). Plain: 110 - 100 = 10. Flipped: 32 - 10 = 22. Scaled: the
    // origin is at world x 116, so (124 - 116) / 2 + 16 = 20. Turned: the offset (8, 0) turns back
    // to (0, -8), giving (16, 8).
    const Row rows[] = {
        {"plain", 0, 0, 1, 0, false, 110, 60, 10, 10, 10},
        {"flipped", 0, 0, 1, 0, true, 110, 60, 22, 10, 10},
        {"scaled about (16, 16)", 16, 16, 2, 0, false, 124, 66, 20, 16, 20},
        {"turned 90 about (16, 16)", 16, 16, 1, 90, false, 124, 66, 16, 8, 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        s->origin->set(row.ox, row.oy);
        s->scale->set(row.scale, row.scale);
        s->set_angle(row.angle);
        s->set_flipX(row.flipX);
        QvPoint* p = s->worldToFrameSimpleHelper(row.wx, row.wy);
        EXPECT_NEAR(p->x, row.fx, 1e-9);
        EXPECT_NEAR(p->y, row.fy, 1e-9);
        p->put();
        // The pixel transforms ignore flips.
        QvPoint* q = s->transformWorldToPixelsSimple(QvPoint::weak(row.wx, row.wy));
        EXPECT_NEAR(q->x, row.pixelX, 1e-9);
        q->put();
    }
}

}  // namespace
