#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/display/BitmapData.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/tile/QvTileblock.h"
#include "tests/quorvane/tile/TileFixture.h"

namespace {

using quorvane::QvG;
using quorvane::tile::QvTileblock;

class QvTileblockTest : public qvtile::TileFixture {
protected:
    std::shared_ptr<QvTileblock> block(int x, int y, int w, int h) {
        return keep(QvTileblock::make(x, y, w, h));
    }
    static std::vector<std::uint32_t> pixels(QvTileblock& b) {
        std::vector<std::uint32_t> out;
        const auto& bmp = *b.graphic->bitmap;
        for (int y = 0; y < bmp.get_height(); ++y)
            for (int x = 0; x < bmp.get_width(); ++x) out.push_back(bmp.getPixel32(x, y));
        return out;
    }
};

TEST_F(QvTileblockTest, AConstructedBlockIsAnInvisibleWall) {
    auto b = block(4, 6, 20, 10);
    EXPECT_FALSE(b->active);
    EXPECT_TRUE(b->immovable);
    EXPECT_FALSE(b->moves);
    EXPECT_EQ(pixels(*b), std::vector<std::uint32_t>(200, 0));
    b->setTile(0, 0, 1);  // no tiles loaded yet: nothing to stamp with
    EXPECT_EQ(pixels(*b), std::vector<std::uint32_t>(200, 0));
}

TEST_F(QvTileblockTest, LoadsGrowToWholeTiles) {
    struct Case {
        int w, h, sheetW, sheetH, tileW, tileH, frames, blockW, blockH;
    } cases[] = {
        {100, 40, 48, 16, 16, 16, 3, 112, 48},
        {64, 32, 16, 48, 16, 16, 3, 64, 32},
        {48, 48, 40, 24, 24, 24, 1, 48, 48},
    };
    for (const auto& c : cases) {
        auto b = block(0, 0, c.w, c.h);
        auto sheet = std::make_shared<kit::display::BitmapData>(c.sheetW, c.sheetH, true, 0xFF112233);
        b->loadTiles(sheet);
        ASSERT_NE(b->tileSprite, nullptr);
        EXPECT_EQ(b->tileSprite->get_numFrames(), c.frames) << c.sheetW;
        EXPECT_EQ(b->tileSprite->get_width(), c.tileW);
        EXPECT_EQ(b->tileSprite->get_height(), c.tileH);
        EXPECT_EQ(b->graphic->bitmap->get_width(), c.blockW);
        EXPECT_EQ(b->graphic->bitmap->get_height(), c.blockH);
    }
}

TEST_F(QvTileblockTest, EveryLoadRepaintsAndTheSameSeedGivesTheSameBlock) {
    auto first = block(0, 0, 64, 32);
    auto second = block(0, 0, 64, 32);
    QvG::random->set_initialSeed(77);
    first->loadTiles(sheet(3, 16), 16, 16, 9);
    QvG::random->set_initialSeed(77);
    second->loadTiles(sheet(3, 16), 16, 16, 9);
    EXPECT_EQ(pixels(*first), pixels(*second));
    // Blanks 0: every cell gets a tile; a later load with many blanks clears what it skips.
    first->loadTiles(sheet(3, 16), 16, 16, 0);
    for (std::uint32_t p : pixels(*first)) ASSERT_NE(p, 0u);
    first->loadTiles(sheet(3, 16), 16, 16, 1000000);
    EXPECT_EQ(first->graphic->bitmap->get_width(), 64);
    EXPECT_EQ(pixels(*first), std::vector<std::uint32_t>(64 * 32, 0));
    first->setTile(1, 0, 2);
    EXPECT_EQ(first->graphic->bitmap->getPixel32(20, 4), 0xFF000003u);
    EXPECT_EQ(first->graphic->bitmap->getPixel32(4, 4), 0u);
}

}  // namespace
