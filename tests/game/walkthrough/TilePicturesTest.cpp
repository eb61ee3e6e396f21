#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "Walkthrough.h"
#include "game/World.h"
#include "game/WorldMap.h"
#include "kit/display/BitmapData.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/tile/QvTilemap.h"
#include "quorvane/tile/QvTilemapBuffer.h"
#include "quorvane/tile/QvTilemapPicture.h"

namespace game::testbed {

namespace {

using quorvane::tile::QvTilemapPicture;

// The pixels that differ between two frames of one size.
int differing(const kit::display::BitmapData& a, const kit::display::BitmapData& b) {
    if (a.get_width() != b.get_width() || a.get_height() != b.get_height()) return -1;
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
    const bool pictures = QvTilemapPicture::enabled();
    QvTilemapPicture::setEnabled(true);
    ASSERT_TRUE(newGame());
    ASSERT_TRUE(talkThrough(driver));
    const WorldMap& map = *driver.world()->map;
    int compared = 0, pictured = 0;
    auto drawBothWays = [&] {
        QvTilemapPicture::setEnabled(false);
        quorvane::QvG::game->draw();
        const auto cells = driver.readFrame();
        QvTilemapPicture::setEnabled(true);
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
    QvTilemapPicture::setEnabled(pictures);
    EXPECT_EQ(compared, 32);
    EXPECT_EQ(pictured, compared) << "every layer drew its picture";
}

}  // namespace game::testbed
