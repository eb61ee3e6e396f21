#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Walkthrough.h"
#include "game/World.h"
#include "game/WorldMap.h"
#include "kit/display/BitmapData.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/tile/QvTile.h"
#include "quorvane/tile/QvTilemap.h"
#include "quorvane/tile/QvTilemapBuffer.h"
#include "quorvane/tile/QvTilemapPicture.h"
#include "tests/support/SwitchSetting.h"

namespace game::testbed {

namespace {

using quorvane::tile::QvTilemapPicture;

// The pixels that differ between two frames of one size.
int differing(const kit::display::BitmapData& a, const kit::display::BitmapData& b) {
    if (a.get_width() != b.get_width() || a.get_height() != b.get_height()) return -1;
    // Equal frames, the common case, compared in one go: the walk takes two calls a pixel.
    const std::size_t pixels = std::size_t(a.get_width()) * std::size_t(a.get_height());
    if (std::equal(a.__pixels(), a.__pixels() + pixels, b.__pixels())) return 0;
    int count = 0;
    for (int y = 0; y < a.get_height(); ++y)
        for (int x = 0; x < a.get_width(); ++x) count += a.getPixel32(x, y) != b.getPixel32(x, y);
    return count;
}

bool holdsAPicture(const quorvane::tile::QvTilemap& layer) {
    return !layer._buffers.empty() && layer._buffers[0] && layer._buffers[0]->picture &&
           layer._buffers[0]->picture->graphic();
}

}  // namespace

// The cat walks round the town by whole and by several pixels a frame, the camera scrolling after it:
// each frame drawn from the map layers' pictures is the frame drawn with a quad a cell.
TEST_F(Walkthrough, WalkingShowsTheSameFramesWithTheMapsPicturesAsWithoutThem) {
    const qvtest::SwitchSetting pictures("QV_TILE_PICTURES", "1");
    ASSERT_TRUE(newGame());
    ASSERT_TRUE(talkThrough(driver));
    const WorldMap& map = *driver.world()->map;
    int compared = 0, pictured = 0;
    auto drawBothWays = [&] {
        std::shared_ptr<kit::display::BitmapData> cells;
        {
            const qvtest::SwitchSetting off("QV_TILE_PICTURES", "0");
            quorvane::QvG::game->draw();
            cells = driver.readFrame();
        }
        quorvane::QvG::game->draw();
        const auto pictured_ = driver.readFrame();
        ASSERT_TRUE(cells && pictured_);
        ASSERT_EQ(differing(*cells, *pictured_), 0)
            << "at step " << driver.steps() << ": " << driver.describe();
        ++compared;
        pictured +=
            holdsAPicture(*map.terrain) && holdsAPicture(*map.midground) && holdsAPicture(*map.foreground);
    };
    const SDL_Keycode walks[] = {SDLK_LEFT, SDLK_DOWN, SDLK_RIGHT, SDLK_UP};
    for (int turn = 0; turn < 4; ++turn) {
        driver.stride = turn % 2 ? 1 : 3;
        driver.keyDown(walks[turn]);
        for (int i = 0; i < 24; ++i) {
            driver.frame();
            if (i % 3 == 0) drawBothWays();
            if (HasFatalFailure()) break;
        }
        driver.keyUp(walks[turn]);
        if (HasFatalFailure()) break;
    }
    EXPECT_EQ(compared, 32);
    EXPECT_EQ(pictured, compared) << "every layer drew its picture";
}

// What the pictures hold round the window is checked again once shown: a tile changed out of sight
// then walked to, a tile hidden, the map hidden, the camera between pixels and zoomed all draw the
// frames a quad a cell draws.
TEST_F(Walkthrough, ThePicturesMarginsShowWhatChangedOutOfSight) {
    const qvtest::SwitchSetting pictures("QV_TILE_PICTURES", "1");
    ASSERT_TRUE(newGame());
    ASSERT_TRUE(talkThrough(driver));
    const WorldMap& map = *driver.world()->map;
    auto& terrain = *map.terrain;
    int compared = 0;
    auto drawBothWays = [&](const char* what) {
        std::shared_ptr<kit::display::BitmapData> cells;
        {
            const qvtest::SwitchSetting off("QV_TILE_PICTURES", "0");
            quorvane::QvG::game->draw();
            cells = driver.readFrame();
        }
        quorvane::QvG::game->draw();
        const auto pictured = driver.readFrame();
        ASSERT_TRUE(cells && pictured);
        ASSERT_EQ(differing(*cells, *pictured), 0) << what << ", at step " << driver.steps();
        ++compared;
    };
    drawBothWays("the start");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(holdsAPicture(terrain));
    const auto& picture = *terrain._buffers[0]->picture;
    const auto& camera = *quorvane::QvG::camera;
    // A tile a few cells right of the window, inside what the picture holds, made another.
    const int column =
        static_cast<int>(camera.scroll->x) / terrain.tileWidth + terrain._buffers[0]->columns + 2;
    // A row where no other layer covers the cell, so the change shows.
    int row = -1;
    for (int r = static_cast<int>(camera.scroll->y) / terrain.tileHeight;
         r < terrain.heightInTiles && row < 0; ++r)
        if (map.midground->getTile(column, r) <= 0 && map.foreground->getTile(column, r) <= 0) row = r;
    ASSERT_GE(row, 0);
    ASSERT_LT(column, picture.heldColumn() + picture.graphic()->bitmap->get_width() / terrain.tileWidth)
        << "the changed cell lies in the margin";
    const int before = terrain.getTile(column, row);
    terrain.setTile(column, row, before == 0 ? 1 : 0);
    drawBothWays("a tile changed in the margin");
    driver.stride = 2;
    driver.keyDown(SDLK_RIGHT);
    auto inWindow = [&] {
        return camera.scroll->x / terrain.tileWidth + terrain._buffers[0]->columns > column + 1.0;
    };
    for (int i = 0, after = 0; i < 400 && after < 8 && !HasFatalFailure(); ++i) {
        driver.frame();
        after += inWindow();
        if (i % 4 == 0 || inWindow()) drawBothWays("walking to the changed tile");
    }
    driver.keyUp(SDLK_RIGHT);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(inWindow()) << "the changed cell came into the window";

    const int shown = terrain.getTile(static_cast<int>(camera.scroll->x) / terrain.tileWidth + 3,
                                      static_cast<int>(camera.scroll->y) / terrain.tileHeight + 3);
    ASSERT_GE(shown, 0);
    ASSERT_LT(static_cast<std::size_t>(shown), terrain._tileObjects.size());
    quorvane::tile::QvTile& tile = *terrain._tileObjects[static_cast<std::size_t>(shown)];
    tile.visible = false;
    drawBothWays("a tile hidden");
    tile.visible = true;
    drawBothWays("the tile shown again");
    map.midground->set_visible(false);
    drawBothWays("a map hidden");
    map.midground->set_visible(true);
    drawBothWays("the map shown again");
    const double x = camera.scroll->x;
    quorvane::QvG::camera->scroll->x = x + 0.5;
    drawBothWays("between pixels");
    quorvane::QvG::camera->scroll->x = x;
    drawBothWays("back on a pixel");
    const double zoom = camera.zoom;
    quorvane::QvG::camera->set_zoom(zoom * 2);
    driver.frame();
    drawBothWays("zoomed");
    quorvane::QvG::camera->set_zoom(zoom);
    driver.frame();
    drawBothWays("zoomed back");
    EXPECT_GT(compared, 20);
}

}  // namespace game::testbed
