/*
 * Draws the real town terrain into a camera's buffer and compares sampled pixels with the tile
 * sheet they should come from. The fixture supplies the camera, the map supplies the cell values,
 * and the test works out each expected pixel on its own from the scroll and the cell.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/WorldMap.h"
#include "kit/display/BitmapData.h"
#include "kit/utils/Assets.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvState.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/tile/QvTilemap.h"
#include "tests/quorvane/support/CameraFixture.h"

namespace {

using quorvane::QvCamera;
using quorvane::QvCameraList;

class TerrainDraw : public quorvane::testbed::CameraFixture {
protected:
    // The bitmap cache is emptied while the camera fixture is still set up, then the base class
    // takes down the rest.
    void TearDown() override {
        quorvane::QvG::bitmap->reset();
        CameraFixture::TearDown();
    }
};

// The game's own map and sheet, drawn through a scrolled 240 × 160 camera: every pixel of the view
// is the sheet's pixel of the tile its cell names (cell value v is the sheet's tile v - 1).
TEST_F(TerrainDraw, TheTownsTerrainShowsTheSheetsTilesWhereItsCellsSay) {
    setBlit(true);
    quorvane::QvState state;
    game::WorldMap map(state);
    auto sheet = kit::utils::Assets::getBitmapData(game::WorldMap::TILE_SHEET);
    ASSERT_TRUE(sheet);
    const int columns = sheet->get_width() / 8;
    auto camera = make(0, 0, 240, 160);
    camera->pixelPerfectRender = true;
    // The scroll is 107, 45, not a multiple of 8 either way, so the view starts inside a tile:
    // view pixel 0, 0 is pixel 3, 5 of cell 13, 5.
    camera->scroll->set(13 * 8 + 3, 5 * 8 + 5);
    map.terrain->set_cameras(std::make_shared<QvCameraList>(QvCameraList{camera}));
    map.terrain->draw();
    ASSERT_TRUE(camera->buffer);
    int drawn = 0;
    for (int y = 0; y < 160; y += 3) {
        for (int x = 0; x < 240; x += 5) {
            const int wx = x + 13 * 8 + 3, wy = y + 5 * 8 + 5;
            const int v = map.terrain->getTile(wx / 8, wy / 8);
            if (v < 1) continue;
            const int t = v - 1;
            const auto expected = sheet->getPixel32((t % columns) * 8 + wx % 8, (t / columns) * 8 + wy % 8);
            if ((expected >> 24) != 0xFF) continue;  // the camera's background shows through
            ASSERT_EQ(camera->buffer->getPixel32(x, y), expected)
                << "view (" << x << ", " << y << "), cell " << wx / 8 << ", " << wy / 8 << " = " << v;
            ++drawn;
        }
    }
    // Of the 48 × 54 = 2592 samples, empty cells and pixels that are not opaque are skipped. This
    // keeps the test from passing with hardly anything compared.
    EXPECT_GT(drawn, 1000);
    map.terrain->destroy();
    map.midground->destroy();
    map.foreground->destroy();
    map.collision->destroy();
}

}  // namespace
