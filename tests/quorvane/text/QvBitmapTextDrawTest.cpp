/*
 * Checks how a bitmap text turns its laid-out glyphs into output, in both render modes. In blit
 * mode the border copies, the background and the glyphs are composed into one pixel bitmap, which
 * the tests read back pixel by pixel. In tile mode the glyphs go as quads onto a camera's draw
 * stack, and the tests read the last batch there. Setters only raise pending flags, and a later
 * draw or checkPendingChanges does the work, so most checks come after one of those calls. The box
 * font's letters are 5 pixels wide and 8 high, which gives the expected sizes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/math/QvRect.h"
#include "runtime/Error.h"
#include "tests/quorvane/text/TextFixture.h"

using quorvane::QvCameraList;
using quorvane::graphics::tile::QvDrawQuadsItem;
using quorvane::math::QvRect;
using quorvane::text::QvBitmapText;
using quorvane::text::QvTextBorderStyle;
using quorvane::text::_QvBitmapText::CharList;
using Offsets = std::vector<std::pair<int, int>>;

namespace {

class QvBitmapTextDraw : public qvtest::TextTest {
protected:
    // Follows the camera's linked draw stack from its head and keeps the latest quad batch met,
    // passing over items of other kinds. The result is null when no quads were queued, so callers
    // assert on it before reading.
    static QvDrawQuadsItem* lastBatch(quorvane::QvCamera& camera) {
        QvDrawQuadsItem* found = nullptr;
        for (auto* item = camera._headOfDrawStack; item; item = item->next)
            if (auto* quads = dynamic_cast<QvDrawQuadsItem*>(item)) found = quads;
        return found;
    }
};

TEST_F(QvBitmapTextDraw, BorderCopies) {
    struct Case {
        const char* name;
        QvTextBorderStyle style;
        // Quality sets how many copies fill the distance: at 0 the shadow (3, -2) is a single copy
        // at its far end, at 1 it is six.
        double size, quality;
        std::pair<double, double> shadow;
        Offsets offsets;
    };
    const Case cases[] = {
        {"OUTLINE 2: distance 1, then 2",
         QvTextBorderStyle::OUTLINE,
         2,
         1,
         {1, 1},
         {{-1, -1},
          {0, -1},
          {1, -1},
          {-1, 0},
          {1, 0},
          {-1, 1},
          {0, 1},
          {1, 1},
          {-2, -2},
          {0, -2},
          {2, -2},
          {-2, 0},
          {2, 0},
          {-2, 2},
          {0, 2},
          {2, 2}}},
        {"SHADOW (3, -2) quality 1",
         QvTextBorderStyle::SHADOW,
         1,
         1,
         {3, -2},
         {{1, -1}, {2, -1}, {3, -1}, {1, -2}, {2, -2}, {3, -2}}},
        {"SHADOW (3, -2) quality 0", QvTextBorderStyle::SHADOW, 1, 0, {3, -2}, {{3, -2}}},
        {"SHADOW 2 quality 1", QvTextBorderStyle::SHADOW, 2, 1, {1, 1}, {{2, 2}, {1, 1}}},
        {"SHADOW_XY (4, 2)",
         QvTextBorderStyle::SHADOW_XY(4, 2),
         1,
         1,
         {1, 1},
         {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {"CARDINAL", QvTextBorderStyle::OUTLINE_CARDINAL, 1, 0, {1, 1}, {{-1, 0}, {1, 0}, {0, -1}, {0, 1}}},
        {"FAST", QvTextBorderStyle::OUTLINE_FAST, 1, 0, {1, 1}, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}},
        {"NONE", QvTextBorderStyle::NONE, 3, 1, {1, 1}, {}},
        // A NaN size truncates to INT_MIN, whose negation wraps to itself.
        {"CARDINAL of NaN size",
         QvTextBorderStyle::OUTLINE_CARDINAL,
         std::nan(""),
         1,
         {1, 1},
         {{INT_MIN, 0}, {INT_MIN, 0}, {0, INT_MIN}, {0, INT_MIN}}},
    };
    for (const auto& c : cases) {
        // A fresh text for each case keeps one style's settings out of the next.
        auto t = text("a");
        t->set_borderStyle(c.style);
        t->set_borderSize(c.size);
        t->set_borderQuality(c.quality);
        t->get_shadowOffset()->set(c.shadow.first, c.shadow.second);
        Offsets got;
        // Only the offsets are collected here; nothing is drawn, so extreme values such as INT_MIN
        // cost nothing.
        t->forEachBorder([&](int x, int y) { got.emplace_back(x, y); });
        EXPECT_EQ(got, c.offsets) << c.name;
    }
}

TEST_F(QvBitmapTextDraw, BlitComposesBackgroundBorderAndText) {
    useRenderMode(false);
    auto t = text("ab");
    t->setBorderStyle(QvTextBorderStyle::SHADOW, 0xFFFF0000, 1, 0);
    t->set_background(true);
    t->set_backgroundColor(0xFF0000FF);
    t->set_padding(1);
    t->draw();
    const auto pixels = t->get_pixels();
    ASSERT_TRUE(pixels);
    // Two letters of 5 pixels make 10, and the padding of 1 is added on both sides: 12 by 10 in
    // all.
    EXPECT_EQ(pixels->get_width(), 1 + 10 + 1);
    EXPECT_EQ(pixels->get_height(), 1 + 8 + 1);
    EXPECT_EQ(pixels->getPixel32(0, 0), 0xFF0000FFu);   // background
    EXPECT_EQ(pixels->getPixel32(1, 1), 0xFFFFFFFFu);   // text on top
    // The text covers x 1 to 10 and y 1 to 8, so its shadow, shifted by (1, 1), is the only thing
    // that reaches (11, 9).
    EXPECT_EQ(pixels->getPixel32(11, 9), 0xFFFF0000u);  // the shadow one pixel down and right

    // A border colour alone recomposes the kept text bitmap; a border size redraws it first.
    const auto kept = t->textBitmap;
    t->set_borderColor(0xFF00FF00);
    EXPECT_TRUE(t->pendingPixelsChange);
    EXPECT_FALSE(t->pendingTextBitmapChange);
    t->draw();
    // The same bitmap object must still be there, which shows that the glyphs were not drawn again
    // for a mere colour change.
    EXPECT_EQ(t->textBitmap, kept);
    EXPECT_EQ(t->get_pixels()->getPixel32(11, 9), 0xFF00FF00u);
    t->set_borderSize(2);
    EXPECT_TRUE(t->pendingTextBitmapChange);

    // Without lines the text bitmap is still made, cleared, and the background still shows.
    auto empty = field("", 6, quorvane::text::Wrap::CHAR);
    empty->set_background(true);
    empty->set_backgroundColor(0xFF123456);
    empty->draw();
    ASSERT_TRUE(empty->textBitmap);
    EXPECT_EQ(empty->textBitmap->getPixel32(0, 0), 0u);
    // x = 5 is the last column of the 6-pixel field, so the background fills the whole width even
    // without glyphs.
    EXPECT_EQ(empty->get_pixels()->getPixel32(5, 0), 0xFF123456u);
}

// Raises the pixels flag while the pixels are being made.
class MeddlingText : public QvBitmapText {
public:
    // Runs initText on the finished object, so a virtual call made from it already reaches the
    // override below.
    static std::shared_ptr<MeddlingText> make(const FontPtr& font) {
        std::shared_ptr<MeddlingText> t(new MeddlingText());
        t->initText(0, 0, std::string(), font);
        return t;
    }
    // The flag is written before the base setter runs, while checkPendingChanges is still busy
    // with the pixels. With meddle off it is written as false, and the pass ends normally.
    BitmapPtr set_pixels(const BitmapPtr& pixels) override {
        pendingPixelsChange = meddle;
        return QvBitmapText::set_pixels(pixels);
    }
    bool meddle = false;
};

TEST_F(QvBitmapTextDraw, PixelsFlagRaisedDuringItsOwnWorkIsAnError) {
    useRenderMode(false);
    auto t = MeddlingText::make(boxFont());
    texts.push_back(t);
    // The first pass settles the changes left over from creation with meddle off, so the error
    // below can come only from the new text.
    t->checkPendingChanges();
    t->meddle = true;
    t->set_text("abc");  // a new size: new pixels
    try {
        t->checkPendingChanges();
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "pendingPixelsChange was changed to true while processing changed pixels");
    }
    // The fixture's list still holds this text, so the flag is lowered again to keep later pixel
    // work from throwing.
    t->meddle = false;
}

// The clip is 8 wide: a spans 0 to 5 and stays whole, b spans 5 to 10 and keeps 3 columns, c
// starts at 10 and is left out of the glyph list.
TEST_F(QvBitmapTextDraw, TileQuadsCarryAlphaAndClip) {
    auto cam = camera();
    auto t = text("abc");
    t->set_cameras(std::make_shared<QvCameraList>(QvCameraList{cam}));
    t->set_alpha(0.5);
    t->set_useTextColor(true);
    t->set_textColor(0xFF8000FF);
    // Glyph c lies beyond the clip; b lies across its edge at x = 8.
    QvRect* clip = QvRect::get(0, 0, 8, 8);
    t->set_clipRect(clip);
    t->draw();
    ASSERT_TRUE(t->textDrawData);
    // The list is flat, three numbers for each glyph: character code, x and y.
    EXPECT_EQ(*t->textDrawData, (CharList{'a', 0, 0, 'b', 5, 0}));
    QvDrawQuadsItem* batch = lastBatch(*cam);
    ASSERT_TRUE(batch && batch->rects && batch->alphas && batch->colorMultipliers);
    // A rectangle takes four numbers, so 8 means two quads, and index 6 is the width of the
    // second.
    ASSERT_EQ(batch->rects->size(), 8u);
    EXPECT_EQ((*batch->rects)[6], 3);  // b cut to its visible 3 columns
    // Alpha goes through a whole byte: 0.5 * 255 = 127.5 is cut to 127. The red and green checked
    // below are the bytes 0x80 and 0x00 of the text colour.
    EXPECT_DOUBLE_EQ((*batch->alphas)[0], 127.0 / 255);
    EXPECT_DOUBLE_EQ((*batch->colorMultipliers)[0], 128.0 / 255);
    EXPECT_DOUBLE_EQ((*batch->colorMultipliers)[1], 0);
    // The text lets go of the rectangle before it is put back, so it does not keep pointing at one
    // that may be handed out again.
    t->set_clipRect(nullptr);
    clip->put();

    // A clip outside the text draws nothing at all.
    auto far = camera();
    auto hidden = text("ab");
    hidden->set_cameras(std::make_shared<QvCameraList>(QvCameraList{far}));
    QvRect* outside = QvRect::get(50, 50, 4, 4);
    hidden->set_clipRect(outside);
    hidden->set_background(true);
    hidden->draw();
    EXPECT_EQ(far->_headOfDrawStack, nullptr);
    hidden->set_clipRect(nullptr);
    outside->put();
}

TEST_F(QvBitmapTextDraw, TileQuadsPlaceAndMirrorGlyphs) {
    auto cam = camera();
    auto t = text("ab");
    t->set_cameras(std::make_shared<QvCameraList>(QvCameraList{cam}));
    t->pixelPerfectPosition = false;
    t->set_x(3);
    t->draw();
    QvDrawQuadsItem* batch = lastBatch(*cam);
    // A transform takes six numbers, the last two being the translation. Indexes 4 and 10 are
    // therefore the x positions of a and b, 3 and 3 + 5.
    ASSERT_TRUE(batch && batch->transforms && batch->transforms->size() == 12u);
    EXPECT_EQ((*batch->transforms)[4], 3);
    EXPECT_EQ((*batch->transforms)[10], 8);
    // Facing left mirrors about x = frameWidth - origin.x of the 10-pixel frame: a ends where it began.
    cam->clearDrawStack();
    t->_facingHorizontalMult = -1;
    t->draw();
    batch = lastBatch(*cam);
    ASSERT_TRUE(batch && batch->transforms && batch->transforms->size() == 12u);
    EXPECT_EQ((*batch->transforms)[0], -1);
    EXPECT_EQ((*batch->transforms)[4], 3 + 10);
    // Mirrored, b's offset of 5 is taken from the right edge: 3 + 10 - 5 = 8.
    EXPECT_EQ((*batch->transforms)[10], 3 + 5);
}

// drawFrame needs a bitmap even in tile mode, but making it does not fill the glyph lists. The
// flag has to stay raised, or the next draw would still send the quads of "ab".
TEST_F(QvBitmapTextDraw, TileFrameDrawLeavesTheGlyphListsToBeRebuilt) {
    auto cam = camera();
    auto t = text("ab");
    t->set_cameras(std::make_shared<QvCameraList>(QvCameraList{cam}));
    t->draw();
    t->set_text("xyz");
    t->drawFrame();
    ASSERT_TRUE(t->framePixels);
    EXPECT_EQ(t->framePixels->get_width(), 15);
    EXPECT_TRUE(t->pendingTextBitmapChange);
    t->draw();
    EXPECT_EQ(*t->textDrawData, (CharList{'x', 0, 0, 'y', 5, 0, 'z', 10, 0}));
}

TEST_F(QvBitmapTextDraw, GameFontReadBack) {
    useRenderMode(false);
    const std::string manifest = R"({"name": "default", "assets": [
        {"id": "g.fnt", "path": "assets/fonts/glasstown.fnt", "type": "TEXT", "size": 11023},
        {"id": "g.png", "path": "assets/fonts/glasstown.png", "type": "IMAGE", "size": 524}]})";
    // The manifest's asset paths are resolved against the source directory, so the test does not
    // depend on where it is run from.
    kit::utils::Assets::registerLibrary(
        "default", kit::utils::AssetLibrary::parseManifest(manifest, "m.json", QV_SOURCE_DIR));
    const auto font = quorvane::graphics::frames::QvBitmapFont::fromAngelCode("g.png", "g.fnt");
    auto t = QvBitmapText::make(0, 0, "Hi", font);
    texts.push_back(t);
    t->draw();
    const auto& sheet = *font->frame->parent->bitmap;
    const auto& pixels = *t->get_pixels();
    EXPECT_EQ(pixels.get_width(), 5 + 1);  // H advances 5, i ends at its 1-pixel frame
    EXPECT_EQ(pixels.get_height(), 13);
    // H is at (42, 16) on the sheet and i at (48, 32), both 7 high with a y offset of 6.
    for (int y = 0; y < 7; ++y) {
        // H has 4 columns of its own within an advance of 5; the blank fifth column is checked
        // after the loop.
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixels.getPixel32(x, 6 + y), sheet.getPixel32(42 + x, 16 + y)) << "H " << x << "," << y;
        EXPECT_EQ(pixels.getPixel32(5, 6 + y), sheet.getPixel32(48, 32 + y)) << "i " << y;
    }
    EXPECT_EQ(pixels.getPixel32(4, 6), 0u);
    // The library registry outlives the test, so the name is given up for the tests that follow.
    kit::utils::Assets::registerLibrary("default", nullptr);
}

}  // namespace
