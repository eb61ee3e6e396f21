/*
 * Checks the graphics cache behind QvG::bitmap: how it names entries, which graphics each clearing
 * call drops, and how bitmaps and keys become cached graphics. The fixture's graphic helper puts
 * entries into that same cache, so a test builds its state through the helper and then reads the
 * cache and its fields. Counters and measured sizes live on after a call, so tests that expect
 * exact numbers set them first. The last test runs in a child process because it looks at what
 * happens at program exit.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/display/BitmapData.h"
#include "kit/utils/Assets.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvImageFrame.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"

namespace {

using quorvane::QvG;
using quorvane::graphics::QvGraphic;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;
using quorvane::system::frontEnds::BitmapFrontEnd;

class BitmapFrontEndTest : public qvtest::GraphicsTest {};

TEST_F(BitmapFrontEndTest, UniqueKeysShareOneCounter) {
    BitmapFrontEnd& cache = *QvG::bitmap;
    // The counter belongs to the shared cache, so the exact suffixes expected below hold only from
    // a known start.
    cache._lastUniqueKeyIndex = 0;
    EXPECT_EQ(cache.getUniqueKey(), "pixels");
    // A free base key comes back unchanged and leaves the counter alone.
    EXPECT_EQ(cache._lastUniqueKeyIndex, 0);
    graphic(1, 1, "pixels");
    graphic(1, 1, "pixels1");
    // With "pixels" and "pixels1" taken, the counter goes from 0 past 1 to 2, the first free
    // suffix.
    EXPECT_EQ(cache.getUniqueKey(), "pixels2");
    EXPECT_EQ(cache._lastUniqueKeyIndex, 2);
    graphic(1, 1, "tiles");
    // The suffix continues from the shared counter, 2 to 3, although "tiles1" is free.
    EXPECT_EQ(cache.getUniqueKey(std::string("tiles")), "tiles3");

    EXPECT_EQ(cache.generateKey(std::nullopt, std::nullopt), "pixels4");
    // The second argument wins over the first, which serves only when the second is missing.
    EXPECT_EQ(cache.generateKey(std::string("sys"), std::string("tiles")), "tiles");
    EXPECT_EQ(cache.generateKey(std::string("sys"), std::nullopt), "sys");
}

TEST_F(BitmapFrontEndTest, KeysWithSpacesAndBorders) {
    QvPoint* size = QvPoint::get(8, 8);
    QvPoint* spacing = QvPoint::get(1, 1);
    QvPoint* border = QvPoint::get(2, 2);
    QvPoint* half = QvPoint::get(0.5, 8.0);
    QvRect* region = QvRect::get(0, 0, 16, 16);
    const std::string tiles = "tiles";
    // Absent parts add nothing to the key, so two calls get the same key only if they name the
    // same parts.
    EXPECT_EQ(BitmapFrontEnd::getKeyWithSpacesAndBorders(tiles, size, spacing),
              "tiles_FrameSize:8_8_Spaces:1_1");
    // The region is written before the border, although the arguments come the other way round.
    EXPECT_EQ(BitmapFrontEnd::getKeyWithSpacesAndBorders(tiles, nullptr, nullptr, border, region),
              "tiles_Region:0_0_16_16_Border:2_2");
    // Whole numbers lose their decimals, so 8.0 gives "8" while 0.5 stays "0.5".
    EXPECT_EQ(BitmapFrontEnd::getKeyWithSpacesAndBorders(tiles, half), "tiles_FrameSize:0.5_8");
    EXPECT_EQ(BitmapFrontEnd::getKeyWithSpacesAndBorders(tiles), "tiles");
    // Building a key must not give the caller's points back to the pool; the test does that itself
    // below.
    EXPECT_FALSE(size->_inPool);
    for (QvPoint* p : {size, spacing, border, half}) p->put();
    region->put();
}

TEST_F(BitmapFrontEndTest, ClearingOperations) {
    BitmapFrontEnd& cache = *QvG::bitmap;
    auto used = graphic(1, 1, "used");
    used->incrementUseCount();
    auto persistent = graphic(1, 1, "persistent");
    persistent->persist = true;
    auto kept = graphic(1, 1, "kept");
    kept->destroyOnNoUse = false;
    auto below = graphic(1, 1, "below");
    below->useCount = -1;
    below->destroyOnNoUse = false;

    cache.removeIfNoUse(below);
    EXPECT_TRUE(cache.checkCache("below"));

    // destroyOnNoUse set to false protects "kept" here but not from clearCache, which spares only
    // graphics in use or persistent.
    cache.clearUnused();
    EXPECT_TRUE(cache.checkCache("kept"));
    cache.clearCache();
    EXPECT_TRUE(cache.checkCache("used"));
    EXPECT_TRUE(cache.checkCache("persistent"));
    EXPECT_FALSE(cache.checkCache("kept"));
    EXPECT_FALSE(cache.checkCache("below"));
    EXPECT_TRUE(kept->get_isDestroyed());
    EXPECT_TRUE(below->get_isDestroyed());

    // Reset spares nothing, not even graphics in use or marked persistent.
    cache.reset();
    EXPECT_TRUE(used->get_isDestroyed());
    EXPECT_TRUE(persistent->get_isDestroyed());
    EXPECT_TRUE(cache._cache->empty());
}

// A graphic destroyed already is never destroyed again, whichever way it leaves the cache.
TEST_F(BitmapFrontEndTest, RemovalDestroysOnce) {
    BitmapFrontEnd& cache = *QvG::bitmap;
    auto g = graphic(2, 2, "twice");
    g->get_imageFrame();
    g->destroy();
    // A bystander in the cache that neither removal below may destroy.
    auto replacement = graphic(2, 2, "fresh");
    g->frameCollections.emplace();  // would be dropped by a second destroy
    cache.remove(g);
    EXPECT_FALSE(cache.checkCache("twice"));
    EXPECT_TRUE(g->frameCollections.has_value());

    auto h = graphic(2, 2, "again");
    h->destroy();
    h->frameCollections.emplace();
    cache.removeByKey(std::string("again"));
    EXPECT_FALSE(cache.checkCache("again"));
    EXPECT_TRUE(h->frameCollections.has_value());
    EXPECT_FALSE(replacement->get_isDestroyed());

    // The kit forgets the key even when nothing was cached under it.
    auto decoded = std::make_shared<kit::display::BitmapData>(1, 1);
    kit::utils::Assets::cache.setBitmapData("loose", decoded);
    cache.removeByKey(std::string("loose"));
    EXPECT_FALSE(kit::utils::Assets::cache.hasBitmapData("loose"));
}

TEST_F(BitmapFrontEndTest, AddTakesGraphicsBitmapsAndKeys) {
    BitmapFrontEnd& cache = *QvG::bitmap;
    auto g = graphic(2, 2, "mine");
    EXPECT_EQ(cache.add(g), g);
    auto pixels = bitmap(3, 3);
    auto wrapped = cache.add(pixels);
    EXPECT_EQ(wrapped->bitmap, pixels);
    // The wrapper gets a key of its own, and the cache can find that key again from the bitmap
    // pointer.
    EXPECT_EQ(cache.findKeyForBitmap(pixels.get()), wrapped->key);
    EXPECT_EQ(cache.add(pixels), wrapped);
    // The colour in the key is printed as a signed 32-bit number: 0xFF000000 is 4278190080, less
    // 4294967296 gives -16777216.
    EXPECT_EQ(cache.create(2, 3, 0xFF000000)->key, std::optional<std::string>("2x3:-16777216"));
    EXPECT_EQ(cache.addGraphic(nullptr), nullptr);
}

TEST_F(BitmapFrontEndTest, WhitePixel) {
    BitmapFrontEnd& cache = *QvG::bitmap;
    auto white = cache.get_whitePixel();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(cache.get_whitePixel(), white);
    EXPECT_EQ(*white->parent->key, "whitePixels");
    EXPECT_EQ(white->parent->bitmap->getPixel32(9, 9), 0xFFFFFFFFu);
    cache.clearCache();
    EXPECT_TRUE(cache.checkCache("whitePixels"));

    // After a reset the destroyed graphic's frame is never handed out again.
    cache.reset();
    auto fresh = cache.get_whitePixel();
    EXPECT_NE(fresh, white);
    EXPECT_FALSE(fresh->parent->get_isDestroyed());
}

TEST_F(BitmapFrontEndTest, MaxTextureSizeInBlitModeAsksNothing) {
    useRenderMode(false);
    // The size is kept in a static, so -1 makes the getter work it out anew instead of returning
    // an earlier result.
    BitmapFrontEnd::_maxTextureSize = -1;
    EXPECT_EQ(QvG::bitmap->get_maxTextureSize(), 0);
    useRenderMode(true);
    EXPECT_EQ(QvG::bitmap->get_maxTextureSize(), 0);  // measured once, then kept
}

}  // namespace

namespace {

// Graphics still cached when the program ends give their frames' pooled parts back to pools that
// still exist.
TEST(BitmapFrontEndExit, GraphicsCachedAtExitLetGoCleanly) {
    // In this style the child starts the test binary afresh instead of continuing from a fork of
    // the running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs static destructors but does not unwind locals, so g still holds its graphic
    // while the pools and the cache are torn down. A crash there would end the child with
    // something other than code 0.
    EXPECT_EXIT(
        {
            auto g = QvGraphic::fromBitmapData(std::make_shared<kit::display::BitmapData>(4, 4), false,
                                               std::string("atExit"));
            g->get_imageFrame();
            QvG::bitmap->get_whitePixel();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
