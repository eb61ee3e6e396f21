/*
 * Loads small tilemaps and checks their tint, tile sizes, per-tile objects, bounds, camera limits,
 * sprite conversion and teardown, then the pixels of the built-in auto-tiling sheets. Maps come
 * from the fixture's map() or loaded(), which also record them, so TearDown destroys each one,
 * empties the bitmap cache and puts the default frame padding back to 2. A test may therefore
 * change that padding and leave it changed. Global state that TileFixture does not cover, such as
 * the world bounds, is reset by the test that changes it.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <vector>

#include "kit/geom/ColorTransform.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFrameType.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/math/QvCallbackPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/tile/GraphicAuto.h"
#include "quorvane/tile/QvTile.h"
#include "tests/quorvane/tile/TileFixture.h"

namespace {

using quorvane::QvCamera;
using quorvane::QvG;
using quorvane::QvSprite;
using quorvane::math::QvRect;
using quorvane::tile::QvTilemapAutoTiling;
using quorvane::tile::QvTypedTilemap;
using Cells = std::vector<int>;

class QvTypedTilemapTest : public qvtile::TileFixture {};

TEST_F(QvTypedTilemapTest, TintsAndAlpha) {
    auto m = loaded({1}, 1, 1);
    // Reads the transform afresh on each call, so the same lambda serves both colour changes
    // below.
    auto multipliers = [&] {
        const auto& ct = *m->colorTransform;
        return std::array<double, 4>{ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier,
                                     ct.alphaMultiplier};
    };
    EXPECT_EQ(m->color, 0xFFFFFF);
    EXPECT_EQ(m->alpha, 1);
    // The setter returns the value it stored after clamping to 0..1, so 1.5 gives 1 and -0.2 gives
    // 0.
    EXPECT_EQ(m->set_alpha(1.5), 1);
    EXPECT_EQ(m->set_alpha(-0.2), 0);
    m->set_alpha(1);
    m->set_color(static_cast<int>(0xFFFFFFFFu));
    EXPECT_EQ(multipliers(), (std::array<double, 4>{1, 1, 1, 1}));
    // The top byte of the colour must not leak into alpha: 0x80 / 255 would be about 0.502, while
    // the exact 0.5 expected below comes from set_alpha.
    m->set_color(static_cast<int>(0x80FF0000u));
    m->set_alpha(0.5);
    EXPECT_EQ(multipliers(), (std::array<double, 4>{1, 0, 0, 0.5}));
}

TEST_F(QvTypedTilemapTest, TileSizesAndPadding) {
    auto wide = map();
    // No tile size is passed: the sheet is 128 x 8, and both sides of the tile come out as its
    // height, 8.
    wide->loadMapFromArray({1}, 1, 1, sheet(16));
    EXPECT_EQ(wide->tileWidth, 8);
    EXPECT_EQ(wide->tileHeight, 8);
    auto square = map();
    // A width of 0 asks for a derived one; with a 64 x 16 sheet and a tile height of 16 it becomes
    // 16.
    square->loadMapFromArray({1}, 1, 1, sheet(4, 16), 0, 16);
    EXPECT_EQ(square->tileWidth, 16);
    EXPECT_EQ(square->tileHeight, 16);
    // The default padding cuts from a copy with 2 repeated pixels around each tile.
    auto padded = loaded({1}, 1, 1);
    // Each 8-pixel tile takes 2 + 8 + 2 = 12 pixels in the padded copy. Frame 1 therefore starts
    // at 12 + 2 = 14, while its source size stays 8.
    EXPECT_EQ(padded->frames->parent->width, 4 * 12);
    EXPECT_EQ(padded->frames->frames[1]->frame->x, 14);
    EXPECT_EQ(padded->frames->frames[1]->sourceSize->x, 8);
    auto plain = map();
    plain->framePadding = 0;
    plain->loadMapFromArray({1}, 1, 1, sheet(4), 8, 8);
    EXPECT_EQ(plain->frames->parent->width, 32);
    EXPECT_EQ(plain->frames->frames[1]->frame->x, 8);
    // A padding changed under the concrete name is the one the next load reads.
    qvtile::QvTilemap::set_defaultFramePadding(0);
    EXPECT_EQ(QvTypedTilemap::defaultFramePadding, 0);
    auto later = loaded({1}, 1, 1);
    EXPECT_EQ(later->frames->parent->width, 32);
}

TEST_F(QvTypedTilemapTest, TileObjectsPerIndex) {
    // Auto-tiling puts an empty object at index 0 ahead of the sheet's frames, so 16 frames give
    // 17 objects and object i shows frame i - 1.
    auto m = map();
    m->loadMapFromArray({1, 0}, 2, 1, quorvane::tile::GraphicAuto::staticClass(), 8, 8,
                        QvTilemapAutoTiling::AUTO);
    ASSERT_EQ(m->_tileObjects.size(), 17u);
    EXPECT_EQ(m->_tileObjects[0]->frame, nullptr);
    EXPECT_EQ(m->_tileObjects[1]->frame, m->frames->frames[0]);
    EXPECT_EQ(m->_tileObjects[16]->frame, m->frames->frames[15]);

    // Eight frames, drawn from index 3 and colliding from index 5. Without auto-tiling there is no
    // extra object in front, and indices 3 and 4 are visible but do not collide.
    auto kinds = loaded({0}, 1, 1, 8, 3, 5);
    std::vector<std::pair<bool, int>> got;
    for (auto& t : kinds->_tileObjects) got.emplace_back(t->visible, t->allowCollisions);
    EXPECT_EQ(got, (std::vector<std::pair<bool, int>>{{false, 0},
                                                      {false, 0},
                                                      {false, 0},
                                                      {true, 0},
                                                      {true, 0},
                                                      {true, 0x1111},
                                                      {true, 0x1111},
                                                      {true, 0x1111}}));
    // A new collision value on the map reaches tile 5, which is at the collide index, but leaves
    // tile 4 at 0.
    kinds->set_allowCollisions(0x0100);
    EXPECT_EQ(kinds->_tileObjects[4]->allowCollisions, 0);
    EXPECT_EQ(kinds->_tileObjects[5]->allowCollisions, 0x0100);
    EXPECT_EQ(kinds->allowCollisions, 0x0100);
}

TEST_F(QvTypedTilemapTest, ScaleAndBounds) {
    // Parentheses matter here: Cells(50, 1) is fifty cells of value 1, whereas braces would make
    // two cells. Unscaled, the map is 80 x 40 pixels.
    auto m = loaded(Cells(50, 1), 10, 5);
    // Setting the scale point must refresh the cached scaled tile size by itself, as no other call
    // comes between it and the checks.
    m->scale->set(2, 2);
    EXPECT_EQ(m->scaledTileWidth, 16);
    EXPECT_EQ(m->get_width(), 160);
    EXPECT_EQ(m->get_height(), 80);
    EXPECT_EQ(m->getTileWidth(), 16);
    m->setPosition(16, 24);
    // The offset must not move the bounds, which stay at the position 16, 24.
    m->offset->set(5, 5);
    QvRect* bounds = m->getBounds();
    EXPECT_EQ((std::array<double, 4>{bounds->x, bounds->y, bounds->width, bounds->height}),
              (std::array<double, 4>{16, 24, 160, 80}));
    // Returns the rectangle to its pool, so its fields have to be read before this.
    bounds->put();
}

TEST_F(QvTypedTilemapTest, FollowBoundsTheCameraAndTheWorld) {
    auto camera = make(0, 0, 320, 240);
    auto m = loaded(Cells(6000, 1), 100, 60);
    m->set_cameras(std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{camera}));
    struct Case {
        // The border counts tiles, not pixels: 2 tiles of 8 move each edge in by 16, so 800 x 480
        // becomes 768 x 448 starting at 16, 16.
        int border;
        std::array<double, 4> rect;
    } cases[] = {{0, {0, 0, 800, 480}}, {2, {16, 16, 768, 448}}};
    for (const auto& c : cases) {
        m->follow(nullptr, c.border);
        const QvRect* w = QvG::worldBounds;
        EXPECT_EQ((std::array<double, 4>{w->x, w->y, w->width, w->height}), c.rect) << c.border;
        EXPECT_EQ(camera->minScrollX, c.rect[0]);
        EXPECT_EQ(camera->maxScrollX, c.rect[0] + c.rect[2]);
        EXPECT_EQ(camera->maxScrollY, c.rect[1] + c.rect[3]);
    }
    // The world bounds are static and follow() has overwritten them, so they are cleared to keep
    // this map's size out of later tests.
    QvG::worldBounds->set(0, 0, 0, 0);
}

TEST_F(QvTypedTilemapTest, TileToSprite) {
    Cells cells(12, 0);
    // Cells are stored row by row, index = x + y * width, so column 3 of row 2 is 11, the last of
    // the 12.
    cells[3 + 2 * 4] = 2;
    auto m = loaded(cells, 4, 3);
    auto sprite = keep(m->tileToSprite(3, 2));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->x, 24);
    EXPECT_EQ(sprite->y, 16);
    EXPECT_EQ(sprite->frame->frame->x, m->_tileObjects[2]->frame->frame->x);
    // By default the conversion clears the cell to 0; the -1 passed further down leaves the tile
    // in place.
    EXPECT_EQ(m->getTile(3, 2), 0);
    m->setTile(3, 2, 2);
    keep(m->tileToSprite(3, 2, -1));
    EXPECT_EQ(m->getTile(3, 2), 2);
    // A cell outside the map still yields a sprite, placed where the tile would be (-1 * 8 = -8)
    // and given an empty frame of tile size.
    auto outside = keep(m->tileToSprite(-1, 0));
    EXPECT_EQ(outside->x, -8);
    EXPECT_EQ(outside->frame->type, quorvane::graphics::frames::QvFrameType::EMPTY_FRAME);
    EXPECT_EQ(outside->frame->sourceSize->x, 8);
    // Far outside: the 32-bit pixel offsets wrap (INT_MAX x 8 is -8, INT_MIN x 8 is 0).
    auto far = keep(m->tileToSprite(INT_MAX, INT_MIN));
    EXPECT_EQ(far->x, -8);
    EXPECT_EQ(far->y, 0);
    // None of the calls with outside coordinates wrote to the map: cell 11 still holds 2 and the
    // others 0.
    EXPECT_EQ(m->getData(), (Cells{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
}

TEST_F(QvTypedTilemapTest, DestroyLeavesTheSignalsAndTheGraphic) {
    auto m = loaded({1}, 1, 1);
    auto graphic = m->graphic;
    const int uses = graphic->useCount;
    // Cleared first, so that a resize handler still connected after destroy() would show up by
    // setting it again. The fixture also keeps this map, so destroy() runs on it a second time in
    // TearDown and must allow that.
    m->_checkBufferChanges = false;
    m->destroy();
    EXPECT_EQ(graphic->useCount, uses - 1);
    QvG::signals->gameResized->dispatch(320, 240);
    QvG::cameras->cameraResized->dispatch(nullptr);
    EXPECT_FALSE(m->_checkBufferChanges);
    // The counter-check: a live map does react to the same signal, so the false above means the
    // handler was disconnected.
    auto live = loaded({1}, 1, 1);
    live->_checkBufferChanges = false;
    QvG::cameras->cameraResized->dispatch(nullptr);
    EXPECT_TRUE(live->_checkBufferChanges);
}

TEST_F(QvTypedTilemapTest, Sheets) {
    // The size arguments have no effect: the sheet stays 128 x 8, which is 16 tiles of 8.
    quorvane::tile::GraphicAuto plain(300, 40);
    quorvane::tile::GraphicAutoAlt alt;
    quorvane::tile::GraphicAutoFull full;
    EXPECT_EQ(plain.get_width(), 128);
    EXPECT_EQ(plain.get_height(), 8);
    EXPECT_EQ(alt.get_width(), 128);
    EXPECT_EQ(full.get_width(), 256);
    EXPECT_EQ(full.get_height(), 48);
    for (const kit::display::BitmapData* s :
         {static_cast<kit::display::BitmapData*>(&plain), static_cast<kit::display::BitmapData*>(&alt)}) {
        int transparent0 = 0, other15 = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Tile 0 is transparent at exactly its four corner pixels.
                const bool corner = (x == 0 || x == 7) && (y == 0 || y == 7);
                const bool clear = (s->getPixel32(x, y) >> 24) == 0;
                EXPECT_EQ(clear, corner) << x << "," << y;
                transparent0 += clear;
                // Tile 15 starts at x = 15 * 8 = 120 and must be opaque black throughout.
                if (s->getPixel32(120 + x, y) != 0xFF000000u) ++other15;
            }
        EXPECT_EQ(transparent0, 4);
        EXPECT_EQ(other15, 0);
    }
    // Tile 1 of the alternative sheet: the grey mark at the bottom left corner.
    EXPECT_EQ(alt.getPixel32(8 + 1, 7), 0xFF5E5E5Eu);
    EXPECT_EQ(alt.getPixel32(8 + 1, 1), 0xFF000000u);
}

}  // namespace
