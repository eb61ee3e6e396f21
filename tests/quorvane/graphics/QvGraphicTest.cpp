/*
 * Checks how graphics are made, cached and released. They come from the makers or the fixture's
 * graphic() helper, and cached ones sit behind QvG::bitmap, where a later call with the same
 * source finds them again. The use count and the persist and destroyOnNoUse flags decide whether a
 * graphic leaves that cache. The texture limit and the log styles are shared state, so a test that
 * reads warnings starts its LogCapture before the calls that log them.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/display/BitmapData.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/graphics/frames/QvImageFrame.h"
#include "quorvane/graphics/tile/QvGraphicsShader.h"
#include "quorvane/system/QvAssetValue.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Class.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"

namespace {

using quorvane::QvG;
using quorvane::graphics::QvGraphic;
using quorvane::graphics::frames::QvFrame;
using quorvane::graphics::frames::QvFrameCollectionType;
using quorvane::graphics::frames::QvFramesCollection;
using quorvane::graphics::frames::QvImageFrame;
using quorvane::math::QvRect;

class QvGraphicTest : public qvtest::GraphicsTest {};

// A bitmap class: its factory makes a fresh 3 × 2 bitmap each time.
const runtime::Class& stripeClass() {
    // Defined once, on the first call; later calls return the same object, so a graphic's
    // assetsClass can be compared by address.
    static const runtime::Class& c = runtime::Class::define(
        "test.graphics.Stripe", nullptr, [](const runtime::Object&) { return false; },
        [] {
            std::shared_ptr<kit::display::BitmapData> b = std::make_shared<kit::display::BitmapData>(3, 2);
            return quorvane::system::QvAssetValue::of(b).asInstance();
        },
        {});
    return c;
}

TEST_F(QvGraphicTest, CacheKeys) {
    auto white = QvGraphic::fromRectangle(10, 10, 0xFFFFFFFF);
    // The colour enters the key as a signed 32-bit number, so 0xFFFFFFFF reads -1.
    EXPECT_EQ(*white->key, "10x10:-1");
    EXPECT_EQ(QvGraphic::fromRectangle(10, 10, 0xFFFFFFFF), white);
    auto unique = QvGraphic::fromRectangle(10, 10, 0xFFFFFFFF, true);
    EXPECT_NE(unique, white);
    // The key 10x10:-1 is already held by white, so a 1 is appended; -11 is not a colour. The
    // unique flag still reads false here, unlike on a copy made by fromGraphic.
    EXPECT_EQ(*unique->key, "10x10:-11");
    EXPECT_FALSE(unique->unique);

    // A nameless frame is keyed by its rectangle's debug text.
    auto sheet = graphic(32, 32, "sheet");
    auto f = std::make_shared<QvFrame>(sheet.get());
    f->set_frame(QvRect::get(0, 16, 16, 16));
    f->sourceSize->set(16, 16);
    auto cut = QvGraphic::fromFrame(f);
    EXPECT_EQ(*cut->key, "sheet:(x: 0 | y: 16 | w: 16 | h: 16)");
    EXPECT_EQ(cut->width, 16);
    EXPECT_FALSE(cut->get_imageFrame()->get_frame()->name.has_value());
    // The cache is looked up whatever the cache flag.
    EXPECT_EQ(QvGraphic::fromFrame(f, false, std::nullopt, false), cut);

    auto striped = QvGraphic::fromClass(stripeClass());
    EXPECT_EQ(*striped->key, "test.graphics.Stripe");
    EXPECT_EQ(striped->assetsClass, &stripeClass());
    EXPECT_EQ(striped->width, 3);
}

TEST_F(QvGraphicTest, MakersAnswerTheCachedGraphic) {
    auto pixels = bitmap(4, 4);
    auto first = QvGraphic::fromBitmapData(pixels);
    EXPECT_EQ(*first->key, "pixels");
    // No key is passed, so the match comes from the bitmap itself.
    EXPECT_EQ(QvGraphic::fromBitmapData(pixels), first);
    first->assetsKey = "images/a.png";

    // The requested key is taken by first, so the copy's key gets a 1 appended. The copy has its
    // own bitmap but keeps the asset key.
    auto copy = QvGraphic::fromGraphic(first, true, std::string("pixels"));
    EXPECT_EQ(*copy->key, "pixels1");
    EXPECT_TRUE(copy->unique);
    EXPECT_NE(copy->bitmap, first->bitmap);
    EXPECT_EQ(copy->assetsKey, first->assetsKey);
    EXPECT_EQ(QvGraphic::fromGraphic(first), first);

    auto loose = QvGraphic::fromBitmapData(bitmap(2, 2), false, std::nullopt, false);
    EXPECT_FALSE(loose->key.has_value());
    EXPECT_EQ(QvG::bitmap->findKeyForBitmap(loose->bitmap.get()), std::nullopt);
}

TEST_F(QvGraphicTest, UseCountReleasesUnlessPersistent) {
    auto g = graphic(2, 2, "used");
    g->incrementUseCount();
    // The count goes 0, 1, 0; falling back to 0 destroys the graphic and frees its key.
    g->decrementUseCount();
    EXPECT_TRUE(g->get_isDestroyed());
    EXPECT_FALSE(QvG::bitmap->checkCache("used"));

    auto kept = graphic(2, 2, "kept");
    kept->persist = true;
    kept->incrementUseCount();
    kept->decrementUseCount();
    EXPECT_FALSE(kept->get_isDestroyed());
    EXPECT_EQ(kept->useCount, 0);

    auto idle = graphic(2, 2, "idle");
    idle->set_destroyOnNoUse(false);
    EXPECT_TRUE(QvG::bitmap->checkCache("idle"));
    // The count is already 0, so switching the flag on releases the graphic at once rather than at
    // a later decrement.
    idle->set_destroyOnNoUse(true);
    EXPECT_FALSE(QvG::bitmap->checkCache("idle"));
    EXPECT_TRUE(idle->get_isDestroyed());
}

TEST_F(QvGraphicTest, SizeWarningAgainstTheTextureLimit) {
    qvtest::LogCapture warnings(QvG::log->styles->warning);
    // Set before the graphic is made, because the check runs during its making. One side over the
    // limit is enough: 4096 exceeds 2048 while 16 does not.
    quorvane::system::frontEnds::BitmapFrontEnd::_maxTextureSize = 2048;
    auto big = graphic(4096, 16, "big");
    EXPECT_EQ(
        warnings.messages,
        std::vector<std::string>{"Graphic dimensions (4096x16) exceed the maximum allowed size (2048x2048), "
                                 "which may cause rendering issues."});
    EXPECT_EQ(big->width, 4096);
    // A null bitmap is ignored: the old one and its size stay.
    big->set_bitmap(nullptr);
    EXPECT_EQ(big->width, 4096);
    EXPECT_NE(big->bitmap, nullptr);

    // With -1 stored and this render mode the getter answers 0, which is not taken as a limit, so
    // the same width passes without a warning.
    quorvane::system::frontEnds::BitmapFrontEnd::_maxTextureSize = -1;
    useRenderMode(false);
    warnings.messages.clear();
    graphic(4096, 16, "big2");
    EXPECT_EQ(QvG::bitmap->get_maxTextureSize(), 0);
    EXPECT_TRUE(warnings.messages.empty());
}

TEST_F(QvGraphicTest, StateAfterDestroy) {
    qvtest::LogCapture warnings(QvG::log->styles->warning);
    auto g = graphic(8, 8, "doomed");
    g->assetsKey = "images/doomed.png";
    auto image = g->get_imageFrame();
    auto user = QvFramesCollection::make(g.get(), QvFrameCollectionType::USER("glyphs"));
    // Held here so that the disposal can be checked after the destroy, whatever the graphic does
    // with its own pointer.
    auto pixels = g->bitmap;
    EXPECT_EQ(g->getFramesCollections(QvFrameCollectionType::USER("glyphs"))->size(), 1u);
    // make() has already listed the collection with its graphic, so this is a second add and just
    // logs.
    g->addFrameCollection(user);
    EXPECT_EQ(warnings.messages, std::vector<std::string>{"Attempting to add already added collection"});

    g->destroy();
    EXPECT_TRUE(g->get_isDestroyed());
    EXPECT_FALSE(g->get_isLoaded());
    EXPECT_TRUE(g->get_canBeRefreshed());
    EXPECT_TRUE(pixels->isDisposed());
    EXPECT_EQ(image->parent, nullptr);
    EXPECT_EQ(user->parent, nullptr);
    EXPECT_EQ(g->width, 8);
    EXPECT_EQ(g->get_imageFrame(), nullptr);
    // Drops what was logged so far, so the exact comparison below sees one message.
    warnings.messages.clear();
    EXPECT_TRUE(g->getFramesCollections(QvFrameCollectionType::IMAGE)->empty());
    EXPECT_EQ(warnings.messages,
              std::vector<std::string>{"Invalid call to getFramesCollections on a destroyed graphic"});
    g->destroy();  // a second destroy finds nothing left to do

    // Collections without a kind are not listed.
    auto other = graphic(2, 2, "other");
    QvFramesCollection::make(other.get(), std::nullopt);
    EXPECT_TRUE(other->frameCollections->empty());
}

TEST_F(QvGraphicTest, EveryGraphicHasItsBatchShader) {
    auto g = graphic(2, 2, "shaded");
    ASSERT_NE(g->shader, nullptr);
    EXPECT_NE(g->shader->alpha, nullptr);
    EXPECT_NE(g->shader->colorMultiplier, nullptr);
    EXPECT_NE(g->shader->colorOffset, nullptr);
    EXPECT_NE(g->shader->hasColorTransform, nullptr);
    EXPECT_NE(g->shader->hasTransform, nullptr);
    EXPECT_NE(g->shader->bitmap, nullptr);
    EXPECT_NE(graphic(2, 2, "shaded2")->shader, g->shader);
}

}  // namespace
