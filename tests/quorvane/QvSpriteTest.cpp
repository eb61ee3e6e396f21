/*
 * Checks a sprite's state apart from drawing: its defaults, loading and sharing graphics, sizes
 * and hitbox, frame swaps, cloning, colour and the lifetime of its parts. The tests go through the
 * public setters and then read fields directly, since much of what matters is a side effect such
 * as dirty, a use count or a cached value. Several tests clear dirty by hand first, so that a
 * later true can come only from the call under test. Graphics are shared through the bitmap cache,
 * so sprites made alike affect each other's use counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SpriteFixture.h"
#include "kit/display/BitmapData.h"
#include "quorvane/QvSprite.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/graphics/frames/QvTileFrames.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Class.h"

using quorvane::QvG;
using quorvane::QvSprite;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;

namespace {

class QvSpriteTest : public SpriteFixture {};

TEST_F(QvSpriteTest, NewSprite) {
    auto s = sprite();
    EXPECT_EQ(s->alpha, 1);
    // As a signed int, -1 is 0xFFFFFFFF: opaque white, which tints nothing.
    EXPECT_EQ(int(s->color), -1);
    EXPECT_EQ(s->facing, 0x0010);
    EXPECT_EQ(s->scale->x, 1);
    EXPECT_EQ(s->origin->x, 0);
    EXPECT_TRUE(s->dirty);
    EXPECT_FALSE(s->useFramePixels);  // tile mode
    EXPECT_EQ(s->get_numFrames(), 0);
    EXPECT_TRUE(std::isnan(s->_lastClipRect->x));
    setBlit(true);
    EXPECT_TRUE(sprite()->useFramePixels);
    // The setter returns the value in force, not the one passed: blit mode needs the frame pixels
    // and refuses to turn them off.
    EXPECT_TRUE(sprite()->set_useFramePixels(false));
}

TEST_F(QvSpriteTest, LoadGraphicCutsFramesAndWarnsAboutLargeFrames) {
    struct Row {
        const char* name;
        int w, h;
        bool animated;
        int frameWidth;
        int frames;
        int frameSize;            // frameWidth of the sprite afterwards
        double secondX, secondY;  // where frame 1 lies, when there is one
        const char* warning;
    };
    // A frame width of 0 asks for square frames as wide as the shorter side, so both 64x16 and
    // 16x64 give four frames of 16. A still graphic ignores the frame width and stays one whole
    // frame.
    const Row rows[] = {
        {"64x16 strip", 64, 16, true, 0, 4, 16, 16, 0, nullptr},
        {"16x64 column", 16, 64, true, 0, 4, 16, 0, 16, nullptr},
        // No whole tile fits: no frames at all.
        {"32x32, frames 64 wide", 32, 32, true, 64, 0, 0, 0, 0,
         "frameWidth:64 is larger than the graphic's width:32"},
        {"still, frame width 8", 32, 32, false, 8, 1, 32, 0, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The collected messages outlast a row, so an earlier warning would otherwise count
        // against the next one.
        warnings.messages.clear();
        auto s = sprite();
        s->loadGraphic(sheet(row.w, row.h), row.animated, row.frameWidth);
        EXPECT_EQ(s->get_numFrames(), row.frames);
        EXPECT_EQ(s->frameWidth, row.frameSize);
        EXPECT_EQ(s->get_width(), row.frameSize);
        EXPECT_EQ(s->origin->x, row.frameSize / 2.0);
        if (row.frames > 1) {
            EXPECT_EQ(s->frames->frames[1]->frame->x, row.secondX);
            EXPECT_EQ(s->frames->frames[1]->frame->y, row.secondY);
        }
        if (row.warning)
            EXPECT_EQ(warnings.messages, (std::vector<std::string>{row.warning}));
        else
            EXPECT_TRUE(warnings.messages.empty());
    }
    // The tiles were asked for 64 x 32: the height follows the graphic.
    auto s = sprite();
    s->loadGraphic(sheet(32, 32), true, 64);
    auto grid = std::dynamic_pointer_cast<quorvane::graphics::frames::QvTileFrames>(s->frames);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->tileSize->x, 64);
    EXPECT_EQ(grid->tileSize->y, 32);
    // A key that names no image leaves the sprite as it was.
    auto kept = s->frames;
    s->loadGraphic("no/such/image.png");
    EXPECT_EQ(s->frames, kept);
}

TEST_F(QvSpriteTest, MadeGraphicsAreSharedAndCounted) {
    auto a = sprite();
    auto b = sprite();
    a->makeGraphic(16, 16);
    b->makeGraphic(16, 16);
    ASSERT_TRUE(a->graphic);
    EXPECT_EQ(a->graphic, b->graphic);
    EXPECT_EQ(a->graphic->key, std::optional<std::string>("16x16:-1"));
    EXPECT_EQ(a->graphic->useCount, 2);
    // Setting the graphic a sprite already has must not count it twice, or the count could not
    // fall back to zero when the sprites let go.
    a->set_graphic(a->graphic);
    EXPECT_EQ(a->graphic->useCount, 2);
    auto c = sprite();
    c->makeGraphic(16, 16, quorvane::util::QvColor::WHITE, true);
    ASSERT_TRUE(c->graphic->key);
    EXPECT_NE(*c->graphic->key, "16x16:-1");
    // rfind from position 0 is a starts-with test: a unique graphic keeps the usual key as its
    // beginning and adds something to it.
    EXPECT_EQ(c->graphic->key->rfind("16x16:-1", 0), 0u);

    auto shared = a->graphic;
    double width = a->get_width();
    // Taking the frames away also releases the graphic, leaving b as its one user. The hitbox and
    // frameWidth keep their last values, so the sprite does not collapse to zero size.
    a->set_frames(nullptr);
    EXPECT_EQ(shared->useCount, 1);
    EXPECT_EQ(a->graphic, nullptr);
    EXPECT_EQ(a->frame, nullptr);
    EXPECT_EQ(a->get_numFrames(), 0);
    EXPECT_EQ(a->get_width(), width);
    EXPECT_EQ(a->frameWidth, 16);
}

TEST_F(QvSpriteTest, GraphicSizeAndHitbox) {
    auto s = sprite();
    s->setGraphicSize(32);  // no frame yet: nothing to scale by
    EXPECT_EQ(s->scale->x, 1);
    s->makeGraphic(16, 8);
    struct Row {
        double w, h;
        double sx, sy;
    };
    // A size that is not positive follows the other side's scale: 32 / 16 = 2 for both, then 24 /
    // 8 = 3 for both. With -5 and 0 there is nothing to go by, so the scale stays at 3 from the
    // row before.
    for (const Row& row : {Row{32, 0, 2, 2}, Row{0, 24, 3, 3}, Row{-5, 0, 3, 3}}) {
        SCOPED_TRACE(std::to_string(row.w) + ", " + std::to_string(row.h));
        s->setGraphicSize(row.w, row.h);
        EXPECT_EQ(s->scale->x, row.sx);
        EXPECT_EQ(s->scale->y, row.sy);
        EXPECT_EQ(s->get_width(), 16);  // until updateHitbox
    }
    auto t = sprite();
    t->makeGraphic(16, 16);
    t->scale->set(-2, 1);
    // The hitbox takes the scale without its sign, |-2| * 16 = 32, and the offset makes up the
    // difference: (16 - 32) / 2 = -8. The origin stays at the middle of the unscaled frame.
    t->updateHitbox();
    EXPECT_EQ(t->get_width(), 32);
    EXPECT_EQ(t->get_height(), 16);
    EXPECT_EQ(t->offset->x, -8);
    EXPECT_EQ(t->offset->y, 0);
    EXPECT_EQ(t->origin->x, 8);

    t->scale->set(1, 1);
    t->set_width(10);
    t->set_x(100);
    // The offset becomes (16 - 10) / 2 = 3, and true also moves x by it, so the picture stays
    // where it was on screen.
    t->centerOffsets(true);
    EXPECT_EQ(t->offset->x, 3);
    EXPECT_EQ(t->x, 103);
}

TEST_F(QvSpriteTest, SetFramesKeepsAReversedAnimation) {
    auto s = strip(6);
    auto& c = *s->animation;
    c.add("walk", std::make_shared<std::vector<int>>(std::vector<int>{0, 1, 2, 3, 4}), 10);
    // Frame 2 is the middle of five, so it has the same index counted from either end.
    c.play("walk", false, true, 2);
    ASSERT_EQ(c.get_curAnim()->curFrame, 2);
    auto registry = c._animations;
    auto other = sheet(96, 16);
    s->setFrames(
        quorvane::graphics::frames::QvTileFrames::fromGraphic(QvG::bitmap->add(other), QvPoint::get(16, 16)));
    ASSERT_TRUE(c.get_curAnim());
    EXPECT_EQ(c.get_curAnim()->name, std::optional<std::string>("walk"));
    EXPECT_TRUE(c.get_curAnim()->reversed);
    EXPECT_EQ(c.get_curAnim()->curFrame, 2);
    // The registry must be the same object after the swap: the animations are kept, not rebuilt,
    // and the playing one goes on in its direction and at its frame.
    EXPECT_EQ(c._animations, registry);
    EXPECT_EQ(s->graphic->bitmap, other);
}

TEST_F(QvSpriteTest, CloneSharesFramesAndClip) {
    auto s = strip(4);
    s->set_antialiasing(true);
    s->animation->add("a", std::make_shared<std::vector<int>>(std::vector<int>{0, 1}));
    QvRect* clip = QvRect::get(0, 0, 8, 8);
    s->set_clipRect(clip);
    auto copy = keep(s->clone());
    EXPECT_EQ(copy->frames, s->frames);
    EXPECT_EQ(copy->clipRect, clip);
    EXPECT_TRUE(copy->antialiasing);
    EXPECT_TRUE(copy->animation->exists("a"));
    // The frames and the clip rectangle are shared, but each sprite needs animations of its own,
    // or playing one would move the other.
    EXPECT_NE(copy->animation->getByName("a"), s->animation->getByName("a"));
    EXPECT_EQ(copy->getClass().name(), "quorvane.QvSprite");
    // Both sprites point at the same rectangle, so both must let go before it returns to the pool.
    copy->set_clipRect(nullptr);
    s->set_clipRect(nullptr);
    clip->put();
}

TEST_F(QvSpriteTest, AngleChangesUpdateTheTrigCacheOnce) {
    auto s = sprite();
    s->updateTrig();
    EXPECT_FALSE(s->_angleChanged);
    s->set_angle(0);
    EXPECT_FALSE(s->_angleChanged);
    s->set_angle(90);
    // The setter only marks the cache as stale; the sine is worked out in updateTrig, so reading
    // _sinAngle before that call would give the old angle's value.
    EXPECT_TRUE(s->_angleChanged);
    s->updateTrig();
    EXPECT_DOUBLE_EQ(s->_sinAngle, 1);
}

// ---- colour

TEST_F(QvSpriteTest, AlphaAndColorSetters) {
    auto s = sprite();
    s->set_alpha(1.5);
    EXPECT_EQ(s->alpha, 1);
    s->dirty = false;
    s->set_alpha(1);
    EXPECT_FALSE(s->dirty);
    s->set_alpha(-0.2);
    EXPECT_EQ(s->alpha, 0);
    EXPECT_TRUE(s->dirty);

    auto t = sprite();
    t->dirty = false;
    t->set_color(0x00FFFFFF);  // the top byte counts as a change but tints nothing
    EXPECT_TRUE(t->dirty);
    EXPECT_FALSE(t->useColorTransform);
}

TEST_F(QvSpriteTest, SetColorTransformThenAlpha) {
    auto s = sprite();
    s->setColorTransform(2, 0.5, 0);
    // The colour is the transform squeezed into bytes: 2 is capped at 0xFF, 0.5 * 255 = 127.5
    // rounds to 0x80, and 0 stays 0.
    EXPECT_EQ(unsigned(int(s->color)), 0xFFFF8000u);
    EXPECT_EQ(s->colorTransform.redMultiplier, 2);
    EXPECT_TRUE(s->useColorTransform);
    s->set_alpha(0.5);
    // set_alpha rebuilds the multipliers from the stored colour, so what the bytes could not hold
    // is lost: red drops from 2 to 255 / 255 = 1, and green becomes 128 / 255 instead of 0.5.
    EXPECT_EQ(s->colorTransform.redMultiplier, 1);
    EXPECT_EQ(s->colorTransform.greenMultiplier, 128 / 255.0);
    EXPECT_TRUE(s->useColorTransform);

    s->setColorTransform();
    EXPECT_EQ(s->alpha, 1);
    EXPECT_EQ(int(s->color), -1);
    EXPECT_FALSE(s->useColorTransform);
    // With every multiplier at 1, the red offset alone is enough to switch the transform on.
    s->setColorTransform(1, 1, 1, 1, 10);
    EXPECT_TRUE(s->useColorTransform);
}

TEST_F(QvSpriteTest, TransformColor) {
    struct Row {
        const char* name;
        double alpha;
        double redOffset;
        unsigned in, out;
    };
    // Each channel is worked out on its own and held within 0 to 255: red 0x10 + 300 stops at 0xFF
    // and 0x10 - 300 at 0. Alpha 255 * 0.5 = 127.5 becomes 0x80, and the colour bytes are not
    // multiplied by it.
    const Row rows[] = {
        {"untouched", 1, 0, 0x12345678u, 0x12345678u},
        {"alpha 0.5, halves round up", 0.5, 0, 0xFF102030u, 0x80102030u},
        {"red offset 300", 1, 300, 0xFF102030u, 0xFFFF2030u},
        {"red offset -300", 1, -300, 0xFF102030u, 0xFF002030u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto s = sprite();
        s->setColorTransform(1, 1, 1, row.alpha, row.redOffset);
        EXPECT_EQ(unsigned(s->transformColor(int(row.in))), row.out);
    }
    auto s = sprite();
    s->useColorTransform = true;
    EXPECT_TRUE(s->hasColorTransform());
    // Setting the flag by hand satisfies hasColorTransform, but the Raw form does not follow the
    // flag, and the values are still neutral.
    EXPECT_FALSE(s->hasColorTransformRaw());
}

// Points, rectangles and animations a caller keeps outlive the sprite: the points and rectangles
// went back to their pools, the animation no longer reaches its controller. Run under the address sanitizer, a part freed with the sprite would fail here.
TEST_F(QvSpriteTest, PartsKeptBeyondTheSpriteStayUsable) {
    // The parts must survive both ways out: an explicit destroy before the last reference goes,
    // and the destructor alone.
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed);
        auto s = QvSprite::make();  // not kept by the fixture: dropped below
        s->loadGraphic(sheet(64, 16), true, 16, 16);
        s->animation->add("walk", std::make_shared<std::vector<int>>(std::vector<int>{0, 1, 2}), 10);
        s->animation->play("walk");
        QvPoint* velocity = s->velocity;
        QvPoint* scale = s->scale;
        QvRect* box = s->_rect;
        auto walk = s->animation->getByName("walk");
        if (destroyed) s->destroy();
        s.reset();
        velocity->set(3, 4);
        scale->set_x(2);
        box->set(1, 2, 3, 4);
        // 3 + 4 + 2 + 3 = 12: each write through a kept pointer must still read back.
        EXPECT_EQ(velocity->x + velocity->y + scale->x + box->width, 12);
        EXPECT_EQ(walk->parent, nullptr);
        // With its parent cleared, the animation has to step without a controller to report to; a
        // stale parent pointer would be followed here.
        walk->update(1);
    }
}

}  // namespace
