#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/geom/Point.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/math/QvCallbackPoint.h"
#include "quorvane/tile/QvTilemapBuffer.h"
#include "quorvane/tile/QvTilemapPicture.h"
#include "tests/quorvane/tile/TileFixture.h"
#include "tests/support/SwitchSetting.h"

namespace {

using quorvane::QvCamera;
using quorvane::QvCameraList;
using quorvane::tile::QvTilemapBuffer;
using Cells = std::vector<int>;

class QvTilemapDrawTest : public qvtile::TileFixture {
protected:
    // These count the cells' quads: the maps' pictures (QvTilemapPictureTest) stay off.
    const qvtest::SwitchSetting pictures{"QV_TILE_PICTURES", "0"};
    static int quads(QvCamera& camera) {
        auto* batch = dynamic_cast<quorvane::graphics::tile::QvDrawQuadsItem*>(camera._headOfDrawStack);
        return batch && batch->rects ? static_cast<int>(batch->rects->size()) / 4 : 0;
    }
    static void onCameras(qvtile::QvTilemap& m, std::initializer_list<std::shared_ptr<QvCamera>> cameras) {
        m.set_cameras(std::make_shared<QvCameraList>(cameras));
    }
};

TEST_F(QvTilemapDrawTest, TileModeWindow) {
    struct Case {
        const char* name;
        double scrollX, scrollY, offsetX;
        double bufferX;
    } cases[] = {
        {"origin", 0, 0, 0, 0},
        {"scrolled", 13, 5, 0, 8},
        {"past the right edge", 200, 0, 0, 72},
        {"offset", 0, 0, 8, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto camera = make(0, 0, 240, 160);
        auto m = loaded(Cells(40 * 30, 1), 40, 30);
        onCameras(*m, {camera});
        camera->scroll->set(c.scrollX, c.scrollY);
        m->offset->set(c.offsetX, 0);
        m->draw();
        ASSERT_EQ(m->_buffers.size(), 1u);
        const QvTilemapBuffer& buffer = *m->_buffers[0];
        EXPECT_EQ(buffer.columns, 31);
        EXPECT_EQ(buffer.rows, 21);
        EXPECT_EQ(buffer.x, c.bufferX);
        EXPECT_EQ(buffer.y, 0);
        EXPECT_EQ(quads(*camera), 31 * 21);
        camera->clearDrawStack();
    }
}

TEST_F(QvTilemapDrawTest, InvisibleTilesAndMissingGraphicsDrawNothing) {
    auto camera = make(0, 0, 240, 160);
    auto m = loaded({0, 1, 0, 1}, 4, 1);
    onCameras(*m, {camera});
    m->draw();
    EXPECT_EQ(quads(*camera), 2);
    camera->clearDrawStack();
    auto bare = map();
    onCameras(*bare, {camera});
    bare->draw();
    EXPECT_TRUE(bare->_buffers.empty());
}

TEST_F(QvTilemapDrawTest, BuffersFollowTheCameraList) {
    auto hidden = make(0, 0, 240, 160);
    auto shown = make(0, 0, 240, 160);
    hidden->visible = false;
    auto m = loaded(Cells(16, 1), 4, 4);
    onCameras(*m, {hidden, shown});
    m->_checkBufferChanges = false;
    m->draw();
    ASSERT_EQ(m->_buffers.size(), 2u);
    EXPECT_EQ(m->_buffers[0], nullptr);
    EXPECT_NE(m->_buffers[1], nullptr);
    // A load asks for a refresh, which makes buffers for every camera.
    m->loadMapFromArray(Cells(16, 1), 4, 4, sheet(4), 8, 8);
    m->draw();
    EXPECT_NE(m->_buffers[0], nullptr);
}

TEST_F(QvTilemapDrawTest, BlitRepaintsOnlyWhatChanged) {
    setBlit(true);
    auto camera = make(0, 0, 64, 32);
    auto m = loaded(Cells(8 * 4, 1), 8, 4);
    onCameras(*m, {camera});
    m->draw();
    QvTilemapBuffer& buffer = *m->_buffers[0];
    ASSERT_NE(buffer.pixels, nullptr);
    auto pixel = [&] { return buffer.pixels->getPixel32(1, 1); };
    EXPECT_EQ(pixel(), 0xFF000002u);
    EXPECT_FALSE(buffer.dirty);
    m->setTileByIndex(0, 2, false);
    m->draw();
    EXPECT_EQ(pixel(), 0xFF000002u) << "a still camera repainted";
    camera->scroll->set(0.25, 0);
    m->draw();
    EXPECT_EQ(pixel(), 0xFF000003u);
    m->setTileByIndex(0, 1, false);
    m->setDirty();
    m->draw();
    EXPECT_EQ(pixel(), 0xFF000002u);
    m->set_color(0xFF0000);
    m->draw();
    EXPECT_EQ(pixel(), 0xFF000000u) << "green and blue multiplied by 0";
}

TEST_F(QvTilemapDrawTest, BufferSizes) {
    setBlit(true);
    auto camera = make(0, 0, 320, 240);
    struct Case {
        int widthInTiles, heightInTiles;
        double scale;
        int columns, rows, bitmapWidth, bitmapHeight;
        double width, height;
    } cases[] = {
        {100, 100, 1, 21, 16, 336, 256, 336, 256},
        {100, 100, 2, 11, 9, 176, 144, 352, 288},
        {10, 5, 1, 10, 5, 160, 80, 160, 80},
    };
    for (const auto& c : cases) {
        QvTilemapBuffer buffer(16, 16, c.widthInTiles, c.heightInTiles, camera.get(), c.scale, c.scale);
        EXPECT_EQ(buffer.columns, c.columns);
        EXPECT_EQ(buffer.rows, c.rows);
        ASSERT_NE(buffer.pixels, nullptr);
        EXPECT_EQ(buffer.pixels->get_width(), c.bitmapWidth);
        EXPECT_EQ(buffer.pixels->get_height(), c.bitmapHeight);
        EXPECT_EQ(buffer.width, c.width);
        EXPECT_EQ(buffer.height, c.height);
        buffer.destroy();
    }
    QvTilemapBuffer none(16, 16, -3, 5, camera.get());
    EXPECT_EQ(none.columns, 0);
    EXPECT_EQ(none.width, 0);
    none.resize(16, 16, -3, 5, camera.get());
    QvTilemapBuffer same(16, 16, 10, 5, camera.get());
    const auto* bitmap = same.pixels.get();
    same.dirty = false;
    same.resize(16, 16, 10, 5, camera.get());
    EXPECT_EQ(same.pixels.get(), bitmap);
    EXPECT_TRUE(same.dirty);
    same.destroy();
}

TEST_F(QvTilemapDrawTest, BufferRepaintDecisionAndRounding) {
    setBlit(true);
    auto camera = make(0, 0, 64, 32);
    auto m = loaded(Cells(16, 1), 4, 4);
    QvTilemapBuffer buffer(8, 8, 4, 4, camera.get());
    EXPECT_TRUE(buffer.isDirty(*m, camera.get()));
    buffer.dirty = false;
    EXPECT_FALSE(buffer.isDirty(*m, camera.get()));
    EXPECT_FALSE(buffer.isDirty(*m, camera.get()));
    camera->scroll->set(0.25, 0);
    EXPECT_TRUE(buffer.isDirty(*m, camera.get()));
    buffer.pixelPerfectRender = true;
    struct Case {
        double x, y, roundedX, roundedY;
    } cases[] = {{10.5, -10.5, 11, -10}, {10.49, 3.5, 10, 4}};
    for (const auto& c : cases) {
        kit::geom::Point p(c.x, c.y);
        buffer.draw(*camera, p);
        EXPECT_EQ(p.x, c.roundedX);
        EXPECT_EQ(p.y, c.roundedY);
    }
    buffer.destroy();
    // Tile mode keeps no bitmap: fill and destroy change nothing.
    setBlit(false);
    QvTilemapBuffer tiles(8, 8, 4, 4, camera.get());
    EXPECT_EQ(tiles.pixels, nullptr);
    tiles.fill(0xFFFFFFFF);
    tiles.destroy();
    EXPECT_EQ(tiles.columns, 4);
}

TEST_F(QvTilemapDrawTest, OnScreen) {
    auto camera = make(0, 0, 240, 160);
    auto m = loaded(Cells(4, 1), 2, 2);
    onCameras(*m, {camera});
    EXPECT_TRUE(m->isOnScreen());
    m->setPosition(-16, 0);
    EXPECT_FALSE(m->isOnScreen()) << "touching the left edge";
    m->setPosition(-15, 0);
    EXPECT_TRUE(m->isOnScreen());
}

}  // namespace
