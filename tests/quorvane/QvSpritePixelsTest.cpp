/*
 * Checks the bitmaps behind a sprite: the private frame pixels, colour replacement, stamping and
 * baked rotation sheets. The fixture's sheet paints each pixel from its position, so one colour
 * read tells which column and row of the source ended up there. Blit mode draws from framePixels,
 * while tile mode builds them only on request, which is why tests set the mode before making the
 * sprite. The rotation tests follow a sheet from its size and cache key to the frame chosen by
 * angle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SpriteFixture.h"
#include "kit/display/BitmapData.h"
#include "quorvane/QvSprite.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Error.h"

using quorvane::QvG;
using quorvane::QvSprite;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;

namespace {

class QvSpritePixelsTest : public SpriteFixture {};

TEST_F(QvSpritePixelsTest, FramePixelsKeepTheirBitmapWhileTheSizeStays) {
    setBlit(true);
    auto s = strip(3);
    auto first = s->framePixels;
    ASSERT_TRUE(first);
    s->animation->set_frameIndex(2);
    s->updateFramePixels();
    EXPECT_EQ(s->framePixels, first);
    // Green holds the sheet's column and blue its row, so 0x20 in green is column 32, where frame
    // 2 of the 16-pixel frames starts.
    EXPECT_EQ(s->framePixels->getPixel32(0, 0), 0xFF002000u);  // column 32 of the sheet
    s->loadGraphic(sheet(8, 8));
    EXPECT_NE(s->framePixels, first);
    EXPECT_EQ(s->framePixels->get_width(), 8);
}

TEST_F(QvSpritePixelsTest, BlitFramePixelsAreFlippedAndTinted) {
    setBlit(true);
    auto s = strip(2);
    s->set_flipX(true);
    s->drawFrame();
    EXPECT_EQ(s->framePixels->getPixel32(0, 0), 0xFF000F00u);  // the frame's last column
    // The animation flips too: the two flips cancel.
    s->animation->add("flipped", std::make_shared<std::vector<int>>(std::vector<int>{0}), 10, true, true);
    s->animation->play("flipped");
    s->drawFrame();
    EXPECT_EQ(s->framePixels->getPixel32(0, 0), 0xFF000000u);
    s->set_alpha(0.5);
    s->drawFrame();
    // The shift leaves just the alpha byte: 255 * 0.5 = 127.5, which ends up as 0x80.
    EXPECT_EQ(s->framePixels->getPixel32(1, 0) >> 24, 0x80u);
}

TEST_F(QvSpritePixelsTest, TileModeRepaintsOnlyWhenAsked) {
    auto s = strip(2);
    EXPECT_FALSE(s->useFramePixels);
    s->calcFrame(s->useFramePixels);  // what draw does: no repaint
    EXPECT_EQ(s->framePixels, nullptr);
    EXPECT_TRUE(s->dirty);
    s->drawFrame();  // tile mode forces it
    EXPECT_TRUE(s->framePixels);
    EXPECT_FALSE(s->dirty);

    auto t = strip(2);
    t->set_useFramePixels(true);
    ASSERT_TRUE(t->_frameGraphic);
    EXPECT_EQ(t->_frame->parent, t->_frameGraphic.get());
    // Holding the old graphic keeps it alive, so the new one built below cannot reuse its address
    // and make the inequality check meaningless.
    auto privateGraphic = t->_frameGraphic;
    t->set_flipX(true);  // dirty, but the private graphic stands: only the flag clears
    t->calcFrame(t->useFramePixels);
    EXPECT_FALSE(t->dirty);
    EXPECT_EQ(t->_frameGraphic, privateGraphic);
    // Column 0 is still on the left although flipX is set: the standing private graphic was not
    // repainted, and the flip is left to the drawing.
    EXPECT_EQ(t->framePixels->getPixel32(0, 0), 0xFF000000u);
    t->animation->set_frameIndex(1);  // a frame change drops it; the next redraw builds a fresh one
    EXPECT_EQ(t->_frameGraphic, nullptr);
    t->calcFrame(t->useFramePixels);
    ASSERT_TRUE(t->_frameGraphic);
    EXPECT_NE(t->_frameGraphic, privateGraphic);
    EXPECT_EQ(t->framePixels->getPixel32(0, 0), 0xFF001F00u);  // frame 1 flipped: column 31
}

TEST_F(QvSpritePixelsTest, ReplaceColorAndPixels) {
    auto s = sprite();
    EXPECT_EQ(s->replaceColor(0, 1), std::nullopt);  // no graphic
    auto bitmap = sheet(4, 4);
    EXPECT_EQ(s->set_pixels(nullptr), nullptr);
    EXPECT_EQ(s->graphic, nullptr);
    s->set_pixels(bitmap);
    ASSERT_TRUE(s->graphic);
    EXPECT_EQ(s->graphic->bitmap, bitmap);
    auto again = sprite();
    again->set_pixels(bitmap);
    EXPECT_EQ(again->graphic, s->graphic);

    s->dirty = false;
    EXPECT_EQ(s->replaceColor(0x12345678, 1), std::nullopt);
    EXPECT_FALSE(s->dirty);
    // Asking for positions changes the outcome of a miss: the caller gets an empty list instead of
    // none, and dirty is set although no pixel changed.
    auto none = s->replaceColor(0x12345678, 1, true);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_TRUE(s->dirty);
    // The sought colour is the pixel at column 1, row 2. The points in the list belong to the
    // caller, who must put them back.
    auto hit = s->replaceColor(int(0xFF000102u), int(0xFFFFFFFFu), true);
    ASSERT_TRUE(hit);
    ASSERT_EQ(hit->size(), 1u);
    EXPECT_EQ((*hit)[0]->x, 1);
    EXPECT_EQ((*hit)[0]->y, 2);
    for (auto* p : *hit) p->put();
    EXPECT_EQ(bitmap->getPixel32(1, 2), 0xFFFFFFFFu);
}

TEST_F(QvSpritePixelsTest, StampLandsAtTheFramePlusTheOffsetOnBothPaths) {
    for (bool simple : {true, false}) {
        SCOPED_TRACE(simple ? "copy" : "matrix");
        auto target = strip(4);
        target->animation->set_frameIndex(2);  // the frame starts at (32, 0)
        if (simple) target->set_pixelPerfectRender(true);
        auto brush = sprite();
        brush->makeGraphic(4, 4, int(0xFFFF0000u), true);
        target->stamp(*brush, 5, 7);
        auto& pixels = *target->graphic->bitmap;
        // The frame starts at 32, so the 4 x 4 brush covers x 32 + 5 = 37 to 40 and y 7 to 10. The
        // pixels at 36 and 41 prove the edges; the sheet's own colours have no red and cannot be
        // mistaken for the brush.
        EXPECT_EQ(pixels.getPixel32(37, 7), 0xFFFF0000u);
        EXPECT_EQ(pixels.getPixel32(40, 10), 0xFFFF0000u);
        EXPECT_NE(pixels.getPixel32(36, 7), 0xFFFF0000u);
        EXPECT_NE(pixels.getPixel32(41, 11), 0xFFFF0000u);
    }
    auto empty = sprite();
    auto brush = strip(1);
    try {
        empty->stamp(*brush);
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Cannot stamp to or from a QvSprite with no graphics.");
    }
}

TEST_F(QvSpritePixelsTest, RotatedSheets) {
    struct Row {
        const char* name;
        int w, h, rotations;
        bool buffer;
        int sheetW, sheetH, frames;
        double width, height, offsetX, offsetY;
    };
    // Cells are square and laid out in int(sqrt(n)) rows: 10 turns give 3 rows of 4, so 12 frames
    // exist though each step stays 360 / 10 = 36 degrees. Unbuffered, the longer side sets the
    // cell: 4 * 32 = 128. Buffered, the cell is 48 and the hitbox stays 32 x 16, so the offsets
    // are (48 - 32) / 2 = 8 and (48 - 16) / 2 = 16.
    const Row rows[] = {
        {"32x16, 16 turns", 32, 16, 16, false, 128, 128, 16, 32, 32, 0, 0},
        {"32x16, 16 turns, buffered", 32, 16, 16, true, 192, 192, 16, 32, 16, 8, 16},
        {"10 turns: 3 rows of 4", 16, 16, 10, false, 64, 48, 12, 16, 16, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto s = sprite();
        s->loadRotatedGraphic(sheet(row.w, row.h), row.rotations, -1, false, row.buffer);
        EXPECT_EQ(s->graphic->width, row.sheetW);
        EXPECT_EQ(s->graphic->height, row.sheetH);
        EXPECT_EQ(s->get_numFrames(), row.frames);
        EXPECT_EQ(s->bakedRotationAngle, 360.0 / row.rotations);
        EXPECT_EQ(s->get_width(), row.width);
        EXPECT_EQ(s->get_height(), row.height);
        EXPECT_EQ(s->offset->x, row.offsetX);
        EXPECT_EQ(s->offset->y, row.offsetY);
    }
}

TEST_F(QvSpritePixelsTest, RotatedSheetKeysAndStripFrames) {
    QvG::bitmap->add(sheet(64, 16), false, std::string("rot-strip"));
    auto s = sprite();
    s->loadRotatedGraphic("rot-strip", 16);
    // The key is built from the source key, the frame if one is given, the number of rotations and
    // the buffer flag. Whatever is left out of it cannot tell two sheets apart.
    EXPECT_EQ(s->graphic->key, std::optional<std::string>("rot-strip:16:false"));
    s->loadRotatedGraphic("rot-strip", 16, 3, false, true);
    EXPECT_EQ(s->graphic->key, std::optional<std::string>("rot-strip:3:16:true"));
    s->loadRotatedGraphic("rot-strip", 4, 5);  // four square frames: 5 wraps to 1
    EXPECT_EQ(s->graphic->key, std::optional<std::string>("rot-strip:1:4:false"));
    // Cell 0 holds the unturned square (16, 0, 16, 16) of the strip.
    EXPECT_EQ(s->graphic->bitmap->getPixel32(0, 0), 0xFF001000u);
    auto shared = sprite();
    shared->loadRotatedGraphic("rot-strip", 4, 5, true);  // other smoothing, same sheet
    EXPECT_EQ(shared->graphic, s->graphic);
}

TEST_F(QvSpritePixelsTest, RotatedSheetsPickTheirFrameByAngle) {
    auto s = sprite();
    s->loadRotatedGraphic(sheet(16, 16), 16);
    struct Row {
        double angle;
        int frame;
    };
    // Each frame covers 22.5 degrees and the nearest one wins: 100 / 22.5 = 4.44 gives 4. 349 /
    // 22.5 = 15.51 rounds to 16, which wraps to 0, and -10 is likewise nearest to the unturned
    // frame.
    for (const Row& row : {Row{100, 4}, Row{-10, 0}, Row{349, 0}, Row{45, 2}}) {
        SCOPED_TRACE(row.angle);
        s->set_angle(row.angle);
        EXPECT_EQ(s->animation->frameIndex, row.frame);
    }
}

TEST_F(QvSpritePixelsTest, RotatedSheetsRefuseBadCounts) {
    auto s = strip(2);
    auto frames = s->frames;
    for (int count : {0, -3}) {
        SCOPED_TRACE(count);
        EXPECT_THROW(s->loadRotatedGraphic(sheet(16, 16), count), runtime::Error);
        // The count is refused before the sprite is touched, so it keeps the frames it had.
        EXPECT_EQ(s->frames, frames);
    }
    try {
        // 100000 rotations make int(316.2) = 316 rows and, rounded up, 317 columns: 317 * 64 =
        // 20288 by 316 * 64 = 20224 pixels.
        s->loadRotatedGraphic(sheet(64, 64), 100000);
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(
            e.what(),
            "Cannot make a rotation sheet of 20288 x 20224 pixels for 100000 rotations: each side must be "
            "at most 16384");
    }
    EXPECT_EQ(s->frames, frames);
    // A strip 0 pixels high has no frames to number, and nothing divides by its height.
    auto flat = sprite();
    EXPECT_NO_THROW(flat->loadRotatedGraphic(std::make_shared<kit::display::BitmapData>(8, 0), 4, 2));
}

}  // namespace
