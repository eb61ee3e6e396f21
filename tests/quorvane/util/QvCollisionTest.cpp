/*
 * Tests pixel-exact overlap of sprites, walls built round a camera, and the points where a segment
 * enters or leaves a rectangle. Several tests walk a table of named rows, with SCOPED_TRACE
 * putting the row's name into a failure message. The sprite tests start with one spare in the
 * bitmap pool, so the pool's length afterwards shows whether scratch bitmaps were made and given
 * back. The segment tests follow ownership through the _inPool flag. The wall test changes
 * QvG::worldBounds, which is shared state, and so saves and restores it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/errors/ArgumentError.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/tile/QvTileblock.h"
#include "quorvane/util/QvBitmapDataPool.h"
#include "quorvane/util/QvCollision.h"
#include "tests/quorvane/SpriteFixture.h"

using quorvane::QvCamera;
using quorvane::QvG;
using quorvane::QvSprite;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;
using quorvane::tile::QvTileblock;
using quorvane::util::QvBitmapDataPool;
using quorvane::util::QvCollision;

namespace {

class QvCollisionPixelTest : public SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        setBlit(true);
        QvBitmapDataPool::clear();
        // A known count to start from: a length of 1 after a check means no extra bitmap was left
        // in the pool, and 2 means a second one was made and returned.
        QvBitmapDataPool::put(std::make_shared<kit::display::BitmapData>(64, 64, true, 0));
    }
    void TearDown() override {
        QvBitmapDataPool::clear();
        SpriteFixture::TearDown();
    }
    // A sprite at (x, y) showing w × h pixels of one alpha, or the alphas given row by row.
    std::shared_ptr<QvSprite> shape(double x, double y, int w, int h, std::vector<unsigned> alphas) {
        auto bitmap = std::make_shared<kit::display::BitmapData>(w, h, true, 0);
        for (int i = 0; i < w * h; ++i) {
            // A single alpha is repeated for every pixel; otherwise the list must hold w x h
            // values, since the index is not checked.
            unsigned a = alphas.size() == 1 ? alphas[0] : alphas[static_cast<std::size_t>(i)];
            // Pixel i lies in column i % w of row i / w, with its alpha in the top byte over full
            // red.
            bitmap->setPixel32(i % w, i / w, a << 24 | 0xFF0000u);
        }
        auto s = sprite(x, y);
        s->loadGraphic(bitmap);
        s->pixelPerfectPosition = false;
        return s;
    }
};

TEST_F(QvCollisionPixelTest, OverlapsOfFlatSprites) {
    // The first sprite stays at (0, 0) and bx, by place the second; both are 4 x 4. redrawn tells
    // whether the check got as far as drawing the sprites, which is separate from whether it found
    // a hit.
    struct Row {
        const char* name;
        double bx, by;
        std::vector<unsigned> a, b;
        int tolerance;
        bool hit;
        bool redrawn;
    };
    const std::vector<unsigned> opaque{0xFF};
    // Index 15 is the bottom right pixel of a 4 x 4 sprite, and index 1 is the second pixel of its
    // top row.
    auto only = [](int i) {
        std::vector<unsigned> alphas(16, 0);
        alphas[static_cast<std::size_t>(i)] = 0xFF;
        return alphas;
    };
    auto allBut = [](int i) {
        std::vector<unsigned> alphas(16, 0xFF);
        alphas[static_cast<std::size_t>(i)] = 0;
        return alphas;
    };
    // An overlap under one pixel wide, such as 4 - 3.5 = 0.5, is rejected before any drawing. A
    // pixel counts when its alpha is at least the tolerance: alpha 1 passes tolerance 1, and 255
    // passes 255. In the last two rows the first sprite's only opaque pixel is at (3, 3); the
    // second sprite, at (2, 3), puts its pixel 1 there but its pixel 0 at (2, 3).
    const Row rows[] = {
        {"edges touch", 4, 0, opaque, opaque, 1, false, false},
        {"0.5 wide", 3.5, 0, opaque, opaque, 1, false, false},
        {"1 x 1", 3, 3, opaque, opaque, 1, true, true},
        // Only the contact's last pixel meets the target's first.
        {"1 x 1, contact pixel clear", 3, 3, allBut(15), opaque, 1, false, true},
        {"faint pixels, tolerance 1", 0, 0, {1}, opaque, 1, true, true},
        {"faint pixels, tolerance 255", 0, 0, {1}, opaque, 255, false, true},
        {"opaque, tolerance 255", 0, 0, opaque, opaque, 255, true, true},
        // The 2 x 1 overlap: its pixel 1 is read in the second pass.
        {"hit on the odd pixel", 2, 3, only(15), only(1), 1, true, true},
        {"opaque pixels apart", 2, 3, only(15), only(0), 1, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto a = shape(0, 0, 4, 4, row.a);
        auto b = shape(row.bx, row.by, 4, 4, row.b);
        // Raised by hand, so that a cleared flag proves the check redrew the sprite.
        a->dirty = true;
        b->dirty = true;
        EXPECT_EQ(QvCollision::pixelPerfectCheck(a.get(), b.get(), row.tolerance), row.hit);
        EXPECT_EQ(a->dirty, !row.redrawn);
        EXPECT_EQ(b->dirty, !row.redrawn);
        EXPECT_EQ(QvBitmapDataPool::length, 1);  // flat sprites take no scratch bitmap
    }
}

TEST_F(QvCollisionPixelTest, TurnedSpritesAreRedrawnIntoTwoPoolBitmaps) {
    // Two squares turned 45° about their middles: the boxes overlap at a corner, the diamonds do not.
    auto a = shape(0, 0, 10, 10, {0xFF});
    auto b = shape(11, 11, 10, 10, {0xFF});
    // Turned, each half-width is 5 x 1.414 = 7.07, so the first box ends at 12.07 and the second
    // starts at 8.93. The middles are 15.6 apart along the diagonal, though, and each diamond
    // reaches only 5 that way.
    a->set_angle(45);
    b->set_angle(45);
    EXPECT_FALSE(QvCollision::pixelPerfectCheck(a.get(), b.get()));
    EXPECT_EQ(QvBitmapDataPool::length, 2);  // the spare and a new one, both back
    // The middles are now (5, 5) and (11, 5), 6 apart where the diamonds together reach 14.14.
    b->set_x(6);
    b->set_y(0);
    EXPECT_TRUE(QvCollision::pixelPerfectCheck(a.get(), b.get()));
    EXPECT_EQ(QvBitmapDataPool::length, 2);
    a->set_angle(0);
    b->set_angle(0);
    b->scale->set(2, 2);  // a scale alone also redraws
    // With the pool emptied first, a length of 2 means that both scratch bitmaps were made by this
    // check and handed back.
    QvBitmapDataPool::clear();
    EXPECT_TRUE(QvCollision::pixelPerfectCheck(a.get(), b.get()));
    EXPECT_EQ(QvBitmapDataPool::length, 2);
}

TEST_F(QvCollisionPixelTest, NonFiniteBoundsAreNoOverlap) {
    auto a = shape(0, 0, 4, 4, {0xFF});
    auto b = shape(0, 0, 4, 4, {0xFF});
    // An angle puts the pair on the path that needs scratch bitmaps, so the pool's length matters
    // here.
    b->set_angle(30);
    // Ordered comparisons with NaN are false, so a test such as width < 1 alone would let this
    // overlap through.
    a->set_x(std::numeric_limits<double>::quiet_NaN());
    a->dirty = true;
    EXPECT_FALSE(QvCollision::pixelPerfectCheck(a.get(), b.get()));
    // The flag is still up, so the check gave up before drawing the sprite.
    EXPECT_TRUE(a->dirty);
    a->set_x(std::numeric_limits<double>::infinity());
    EXPECT_FALSE(QvCollision::pixelPerfectCheck(a.get(), b.get()));
    EXPECT_EQ(QvBitmapDataPool::length, 1);
}

TEST_F(QvCollisionPixelTest, AScratchTooLargeIsTheKitsErrorAndTheOtherGoesBack) {
    auto a = shape(0, 0, 10, 10, {0xFF});
    auto b = shape(0, 0, 10, 10, {0xFF});
    // The first sprite's scratch fits the 64 x 64 spare and is taken from the pool. Making the
    // second one, 10 x 2000 pixels a side, then throws, and the first has to find its way back
    // while the exception passes through.
    b->scale->set(2000, 2000);  // redrawn 20,000 pixels square
    try {
        QvCollision::pixelPerfectCheck(a.get(), b.get());
        // Reached only when nothing was thrown, which would otherwise go unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const kit::errors::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid BitmapData size 20000 x 20000");
    }
    EXPECT_EQ(QvBitmapDataPool::length, 1);  // the contact's scratch is back
}

TEST(QvCollisionWall, BlocksRoundACamera) {
    struct Box {
        double x, y, w, h;
    };
    struct Row {
        const char* name;
        double cx, cy;
        int cw, ch, t;
        bool outside;
        Box walls[4];  // left, right, top, bottom
        Box world;
    };
    // Outside, the top and bottom walls run 240 + 2 x 16 = 272 wide and so cover the corners.
    // Inside, they take the camera's full 240, and the side walls shrink to 160 - 2 x 16 = 128
    // between them. For the camera at 10.5 the left wall is at 10.5 - 5 = 5.5, floored to 5, while
    // the world starts at 5.5.
    const Row rows[] = {
        {"outside",
         0,
         0,
         240,
         160,
         16,
         true,
         {{-16, 0, 16, 160}, {240, 0, 16, 160}, {-16, -16, 272, 16}, {-16, 160, 272, 16}},
         {-16, -16, 272, 192}},
        {"inside",
         0,
         0,
         240,
         160,
         16,
         false,
         {{0, 16, 16, 128}, {224, 16, 16, 128}, {0, 0, 240, 16}, {0, 144, 240, 16}},
         {0, 0, 240, 160}},
        {"offset camera",
         10,
         20,
         100,
         50,
         5,
         true,
         {{5, 20, 5, 50}, {110, 20, 5, 50}, {5, 15, 110, 5}, {5, 70, 110, 5}},
         {5, 15, 110, 60}},
        // Positions are floored; the world bounds are not.
        {"half-pixel camera",
         10.5,
         0,
         100,
         50,
         5,
         true,
         {{5, 0, 5, 50}, {110, 0, 5, 50}, {5, -5, 110, 5}, {5, 50, 110, 5}},
         {5.5, -5, 110, 60}},
    };
    // A pooled copy of the shared bounds, copied back after the loop and then returned.
    QvRect* kept = QvRect::get()->copyFrom(QvG::worldBounds);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto camera = std::make_shared<QvCamera>(row.cx, row.cy, row.cw, row.ch);
        // Marker values: unless the fourth argument asks for it, building the walls must leave the
        // world bounds alone.
        QvG::worldBounds->set(1, 2, 3, 4);
        auto untouched = QvCollision::createCameraWall(camera.get(), row.outside, row.t);
        EXPECT_EQ(QvG::worldBounds->x, 1);
        untouched->destroy();

        auto walls = QvCollision::createCameraWall(camera.get(), row.outside, row.t, true);
        ASSERT_EQ(walls->members.size(), 4u);
        // The members come in the order left, right, top, bottom, and the table relies on it.
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            auto& wall = walls->members[static_cast<std::size_t>(i)];
            const Box& box = row.walls[i];
            EXPECT_EQ(wall->x, box.x);
            EXPECT_EQ(wall->y, box.y);
            EXPECT_EQ(wall->get_width(), box.w);
            EXPECT_EQ(wall->get_height(), box.h);
            EXPECT_FALSE(wall->active);
            EXPECT_TRUE(wall->immovable);
        }
        EXPECT_EQ(QvG::worldBounds->x, row.world.x);
        EXPECT_EQ(QvG::worldBounds->y, row.world.y);
        EXPECT_EQ(QvG::worldBounds->width, row.world.w);
        EXPECT_EQ(QvG::worldBounds->height, row.world.h);
        walls->destroy();
    }
    QvG::worldBounds->copyFrom(kept);
    kept->put();
}

// Holds one point: an end of the tested segment or the expected crossing.
struct Segment {
    double x, y;
};

// Entry of the segment into (0, 0, 10, 10); none for a miss.
std::optional<Segment> entry(Segment a, Segment b, bool exit = false) {
    // These come from get and are not weak, so the call leaves them with this helper, which puts
    // them back below.
    QvRect* rect = QvRect::get(0, 0, 10, 10);
    QvPoint* start = QvPoint::get(a.x, a.y);
    QvPoint* end = QvPoint::get(b.x, b.y);
    QvPoint* p =
        exit ? QvCollision::calcRectExit(rect, start, end) : QvCollision::calcRectEntry(rect, start, end);
    std::optional<Segment> answer;
    // The coordinates are copied out before the point returns to the pool, where it may be reused.
    if (p) answer = Segment{p->x, p->y};
    if (p) p->put();
    rect->put();
    start->put();
    end->put();
    return answer;
}

TEST(QvCollision, RectEntryAndExit) {
    struct Row {
        const char* name;
        Segment start, end;
        bool exit;
        std::optional<Segment> expected;
    };
    // The rectangle spans 0 to 10 both ways. Through the top, the line from (-2, -6) rises 2 for
    // each step in x: it meets x = 0 at y = -2, outside the side edge, and then y = 0 at x = 1.
    // Over the corner, it meets x = 0 at y = -2 and y = 0 at x = -2, so neither crossing lies on
    // an edge. An end already inside is itself the answer.
    const Row rows[] = {
        {"left to right", {-5, 5}, {15, 5}, false, Segment{0, 5}},
        {"left to right, exit", {-5, 5}, {15, 5}, true, Segment{10, 5}},
        {"right to left", {15, 5}, {-5, 5}, false, Segment{10, 5}},
        {"down", {5, -5}, {5, 15}, false, Segment{5, 0}},
        {"up", {5, 20}, {5, -5}, false, Segment{5, 10}},
        {"start inside", {5, 5}, {40, -30}, false, Segment{5, 5}},
        {"end inside, exit", {-5, 5}, {3, 4}, true, Segment{3, 4}},
        {"both ends left", {-10, 5}, {-1, 5}, false, std::nullopt},
        {"over the corner", {-5, 3}, {3, -5}, false, std::nullopt},
        // A crossing exactly at a corner counts as the side edge.
        {"corner (0, 10)", {-5, 15}, {15, -5}, false, Segment{0, 10}},
        {"along the top edge", {-5, 0}, {15, 0}, false, Segment{0, 0}},
        {"through the top", {-2, -6}, {8, 14}, false, Segment{1, 0}},
        {"leftwards through the bottom", {12, 14}, {2, 4}, false, Segment{8, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<Segment> got = entry(row.start, row.end, row.exit);
        ASSERT_EQ(got.has_value(), row.expected.has_value());
        if (!got) continue;
        // Crossings come from divisions, so the comparison allows a few units of rounding.
        EXPECT_DOUBLE_EQ(got->x, row.expected->x);
        EXPECT_DOUBLE_EQ(got->y, row.expected->y);
    }
}

TEST(QvCollision, RectEntryFillsTheResultPoint) {
    QvRect* rect = QvRect::get(0, 0, 10, 10);
    QvPoint* start = QvPoint::get(-5, 5);
    QvPoint* end = QvPoint::get(15, 5);
    // The marker 99 shows that both coordinates are written, and the same pointer must come back.
    QvPoint* result = QvPoint::get(99, 99);
    EXPECT_EQ(QvCollision::calcRectEntry(rect, start, end, result), result);
    EXPECT_EQ(result->x, 0);
    EXPECT_EQ(result->y, 5);
    // Arguments that are not weak stay with the caller.
    EXPECT_FALSE(rect->_inPool);
    EXPECT_FALSE(start->_inPool);
    EXPECT_FALSE(end->_inPool);
    for (auto* p : {start, end, result}) p->put();
    rect->put();
}

TEST(QvCollision, WeakArgumentsGoBackAlsoOnAMiss) {
    // Taken once with get and reused in both passes, since a result point stays with the caller.
    QvPoint* result = QvPoint::get();
    for (bool hit : {true, false}) {
        SCOPED_TRACE(hit ? "hit" : "miss");
        // Made anew in each pass, because the call gives weak arguments back to their pools.
        // Afterwards only the flags are read; a further put would return an object no longer owned
        // here.
        QvRect* rect = QvRect::weak(0, 0, 10, 10);
        QvPoint* start = QvPoint::weak(hit ? -5 : -10, 5);
        // A hit runs from x = -5 to 15 across the rectangle; a miss runs from -10 to -1 and stays
        // left of it.
        QvPoint* end = QvPoint::weak(hit ? 15 : -1, 5);
        EXPECT_EQ(QvCollision::calcRectEntry(rect, start, end, result), hit ? result : nullptr);
        EXPECT_TRUE(rect->_inPool);
        EXPECT_TRUE(start->_inPool);
        EXPECT_TRUE(end->_inPool);
    }
    result->put();
}

}  // namespace
