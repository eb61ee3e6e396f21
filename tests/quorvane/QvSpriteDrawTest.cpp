/*
 * Draws sprites into cameras made for each test and checks where their pixels land, then asks
 * sprites for bounds and pixel colours. After setBlit(true) a draw leaves its pixels in the
 * camera's buffer, which the tests read back; otherwise it queues batches on the camera, and the
 * tests inspect the head of that stack. Cameras made through the fixture are collected so that
 * TearDown can destroy them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SpriteFixture.h"
#include "kit/display/BitmapData.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvSprite.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"

using quorvane::QvCamera;
using quorvane::QvSprite;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;

namespace {

// Opaque red with alpha in the top byte. It is unsigned to compare with what getPixel32 returns,
// and is cast to int where makeGraphic takes it.
constexpr unsigned RED = 0xFFFF0000u;

class QvSpriteDrawTest : public SpriteFixture {
protected:
    // The cameras are destroyed before the base fixture takes down its own state.
    void TearDown() override {
        for (auto& c : cameras) c->destroy();
        SpriteFixture::TearDown();
    }
    // The extra reference in the list lets TearDown reach the camera after the test's own pointer
    // has gone.
    std::shared_ptr<QvCamera> camera(int width = 64, int height = 64) {
        auto c = std::make_shared<QvCamera>(0, 0, width, height, 1);
        cameras.push_back(c);
        return c;
    }
    // A red sprite drawn only into the given camera, placed by whole and fractional pixels alike.
    std::shared_ptr<QvSprite> redSprite(double x, double y, int w, int h,
                                        const std::shared_ptr<QvCamera>& cam) {
        auto s = sprite(x, y);
        s->makeGraphic(w, h, int(RED), true);
        s->pixelPerfectPosition = false;
        s->set_cameras(std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{cam}));
        return s;
    }
    // The quad transforms of the camera's first batch.
    static std::vector<double> firstQuad(QvCamera& cam) {
        // Gives an empty vector when nothing was queued, when the head is not a batch of quads, or
        // when it holds fewer than six numbers, so a caller must check the size before indexing.
        auto* batch = dynamic_cast<quorvane::graphics::tile::QvDrawQuadsItem*>(cam._headOfDrawStack);
        if (!batch || !batch->transforms || batch->transforms->size() < 6) return {};
        return std::vector<double>(batch->transforms->begin(), batch->transforms->begin() + 6);
    }
    std::vector<std::shared_ptr<QvCamera>> cameras;
};

TEST_F(QvSpriteDrawTest, BlitCopyRoundsToWholePixels) {
    setBlit(true);
    struct Row {
        double x, y;
        int leftColumn, topRow;
    };
    // Halves round upwards: 10.5 gives 11 and -10.5 gives -10, while 20.49 falls to 20. The sprite
    // is 12 wide, so it covers columns 11 to 22 in the first row and -10 to 1 in the second, with
    // 23 and 2 the first columns past it.
    for (const Row& row : {Row{10.5, 20.49, 11, 20}, Row{-10.5, 20, -10, 20}}) {
        SCOPED_TRACE(std::to_string(row.x));
        auto cam = camera();
        cam->pixelPerfectRender = true;
        auto s = redSprite(row.x, row.y, 12, 2, cam);
        s->draw();
        auto& buffer = *cam->buffer;
        // A left edge at -10 lies outside the buffer, so column 0 is probed instead, and the check
        // of the column before the edge is left out.
        int inside = std::max(row.leftColumn, 0);
        EXPECT_EQ(buffer.getPixel32(inside, row.topRow), RED);
        EXPECT_NE(buffer.getPixel32(row.leftColumn + 12, row.topRow), RED);
        if (row.leftColumn > 0) {
            EXPECT_NE(buffer.getPixel32(row.leftColumn - 1, row.topRow), RED);
        }
        EXPECT_NE(buffer.getPixel32(inside, row.topRow - 1), RED);
    }
}

TEST_F(QvSpriteDrawTest, BlitScaledSpritesTakeTheMatrix) {
    setBlit(true);
    auto cam = camera();
    cam->pixelPerfectRender = true;
    auto s = redSprite(10, 20, 2, 2, cam);
    s->scale->set(2, 2);  // about the centre (1, 1): covers 9..12 and 19..22
    s->draw();
    // Red at both corners shows growth in both directions from the centre at (11, 21); scaling
    // from the top left would leave (9, 19) untouched.
    EXPECT_EQ(cam->buffer->getPixel32(9, 19), RED);
    EXPECT_EQ(cam->buffer->getPixel32(12, 22), RED);
    EXPECT_NE(cam->buffer->getPixel32(13, 22), RED);
}

TEST_F(QvSpriteDrawTest, TileModeRoundsOnlyTheTranslation) {
    struct Row {
        double x;
        double tx;
    };
    // -0.5 must become 0; rounding halves away from zero would give -1.
    for (const Row& row : {Row{10.5, 11}, Row{-0.5, 0}}) {
        SCOPED_TRACE(std::to_string(row.x));
        auto cam = camera();
        cam->pixelPerfectRender = true;
        auto s = redSprite(row.x, 5, 2, 2, cam);
        // With x unscaled, the origin adds no shift to the x translation, which is then just the
        // rounded position. The 1.5 in y would show up as 2 if the whole matrix were rounded.
        s->scale->set(1, 1.5);
        s->draw();
        auto quad = firstQuad(*cam);
        // Stops the test here if no quad was queued, before the entries are indexed.
        ASSERT_EQ(quad.size(), 6u);
        EXPECT_EQ(quad[3], 1.5);  // the scale is left as it is
        EXPECT_EQ(quad[4], row.tx);
        cam->clearDrawStack();
    }
}

TEST_F(QvSpriteDrawTest, ScreenBounds) {
    auto cam = camera(320, 240);
    auto s = sprite(100, 50);
    s->makeGraphic(16, 16);
    s->pixelPerfectPosition = false;
    s->scale->set(2, 2);
    cam->scroll->set(10, 0);
    struct Row {
        const char* name;
        double angle, scrollX, factorX;
        double x, y;
    };
    // The 16 pixel square at (100, 50) has its centre at (108, 58) and doubles to 32, so it starts
    // at (92, 42) before scrolling. Scroll 10 gives x 82; scroll 15 at factor 0.5 is 7.5, cut to
    // 7, which gives 85.
    const Row rows[] = {
        {"scaled about the centre", 0, 10, 1, 82, 42},
        {"a square turned 90", 90, 10, 1, 82, 42},
        {"scroll term truncated: trunc(7.5)", 0, 15, 0.5, 85, 42},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        s->set_angle(row.angle);
        cam->scroll->set(row.scrollX, 0);
        s->scrollFactor->set(row.factorX, 1);
        // With null passed, the rectangle comes from the call, and the test gives it back with
        // put() once it has been read.
        QvRect* r = s->getScreenBounds(nullptr, cam.get());
        EXPECT_NEAR(r->x, row.x, 1e-9);
        EXPECT_NEAR(r->y, row.y, 1e-9);
        EXPECT_NEAR(r->width, 32, 1e-9);
        EXPECT_NEAR(r->height, 32, 1e-9);
        r->put();
    }
}

TEST_F(QvSpriteDrawTest, DrawingSkipsWhatIsNotShownAndLoadsThePlaceholder) {
    auto cam = camera();
    // The placeholder as the asset front end would give it.
    auto placeholder = quorvane::QvG::bitmap->add(sheet(8, 8), false, QvSprite::DEFAULT_GRAPHIC);
    placeholder->persist = true;
    auto invisible = sprite(5, 5);
    invisible->set_cameras(std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{cam}));
    invisible->set_alpha(0);
    invisible->draw();
    EXPECT_EQ(cam->_headOfDrawStack, nullptr);
    ASSERT_TRUE(invisible->graphic);  // the placeholder, although nothing was drawn
    EXPECT_EQ(invisible->graphic->key, std::optional<std::string>(QvSprite::DEFAULT_GRAPHIC));

    // After frames = null the old copy is not drawn: the placeholder is, and the hitbox stays.
    auto dropped = redSprite(5, 5, 4, 4, cam);
    // 7 is neither the old graphic's width (4) nor the placeholder's (8), so a hitbox reset by
    // either would be noticed.
    dropped->set_width(7);
    dropped->set_frames(nullptr);
    dropped->draw();
    ASSERT_TRUE(dropped->graphic);
    EXPECT_EQ(dropped->graphic->key, std::optional<std::string>(QvSprite::DEFAULT_GRAPHIC));
    EXPECT_EQ(dropped->get_width(), 7);

    auto destroyed = redSprite(5, 5, 4, 4, cam);
    destroyed->graphic->destroy();
    destroyed->draw();
    // The whole list is compared, so the two draws before this one must not have reported an
    // error.
    EXPECT_EQ(errors.messages,
              (std::vector<std::string>{
                  "Cannot render a destroyed graphic, the placeholder image will be used instead"}));
    EXPECT_EQ(destroyed->get_width(), 4);
    placeholder->persist = false;
}

// The placeholder is the engine's embedded image, found by the asset lookups like any asset.
TEST_F(QvSpriteDrawTest, TheEmbeddedPlaceholderIsFoundByTheAssetLookups) {
    // An entry already cached under this key, such as the 8 by 8 sheet of the test above, would
    // hide the embedded image; the width of 16 expected below tells the two apart.
    quorvane::QvG::bitmap->removeByKey(QvSprite::DEFAULT_GRAPHIC);
    auto cam = camera();
    auto bare = sprite(5, 5);
    bare->set_cameras(std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{cam}));
    bare->draw();
    ASSERT_TRUE(bare->frame);
    ASSERT_TRUE(bare->graphic);
    EXPECT_EQ(bare->graphic->key, std::optional<std::string>(QvSprite::DEFAULT_GRAPHIC));
    EXPECT_EQ(bare->get_width(), 16);

    auto named = QvSprite::make(0, 0, QvSprite::Asset(QvSprite::DEFAULT_GRAPHIC));
    ASSERT_TRUE(named->graphic);
    // Same object, not just same key: both sprites share the one cached graphic.
    EXPECT_EQ(named->graphic, bare->graphic);
    EXPECT_EQ(named->frameHeight, 16);
    // Made without the fixture's sprite(), so the test destroys it itself.
    named->destroy();
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(QvSpriteDrawTest, OwnCamerasOnly) {
    auto mine = camera();
    auto other = camera();
    // The default list names the other camera, so a draw that ignored the sprite's own list would
    // leave a batch there.
    QvCamera::_defaultCameras = std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{other});
    auto s = redSprite(5, 5, 4, 4, mine);
    s->draw();
    // The default list is static and would carry over into later tests, so it is cleared before
    // the checks.
    QvCamera::_defaultCameras = nullptr;
    EXPECT_NE(mine->_headOfDrawStack, nullptr);
    EXPECT_EQ(other->_headOfDrawStack, nullptr);
}

// ---- pixel queries

TEST_F(QvSpriteDrawTest, PixelAtMapsWorldPointsAndStaysInsideTheFrame) {
    auto cam = camera(320, 240);
    auto s = sprite(100, 50);
    s->loadGraphic(sheet(64, 32), true, 32, 32);
    s->animation->set_frameIndex(1);  // frame 1 starts at column 32
    s->origin->set(0, 0);
    struct Row {
        const char* name;
        double wx, wy;
        std::optional<unsigned> color;
    };
    // The expected colours hold the sheet column in the green byte and the row in the blue. World
    // (110, 60) is (10, 10) in the frame, which is column 42 and row 10 of the sheet. 99.5 is -0.5
    // in the frame: cutting it to 0 before the range test would wrongly count it as inside.
    const Row rows[] = {
        {"inside", 110, 60, 0xFF000000u | (42u << 8) | 10u},
        {"last column", 131, 50, 0xFF000000u | (63u << 8)},
        {"one past the last column", 132, 50, std::nullopt},
        {"one past the last row", 100, 82, std::nullopt},
        {"left of the frame", 99.5, 60, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = s->getPixelAt(QvPoint::weak(row.wx, row.wy), cam.get());
        if (row.color) {
            ASSERT_TRUE(c);
            EXPECT_EQ(unsigned(*c), *row.color);
        } else {
            EXPECT_FALSE(c);
        }
    }
    QvRect* clip = QvRect::get(0, 0, 10, 10);
    s->set_clipRect(clip);
    EXPECT_FALSE(s->getPixelAt(QvPoint::weak(110, 50), cam.get()));  // x 10 is the clip's edge
    EXPECT_TRUE(s->getPixelAt(QvPoint::weak(109, 50), cam.get()));
    EXPECT_TRUE(s->getPixelAtScreen(QvPoint::weak(110, 50), cam.get()));  // no clip test
    // The sprite lets go of the rectangle before it is put back.
    s->set_clipRect(nullptr);
    clip->put();
    EXPECT_FALSE(sprite()->getPixelAt(QvPoint::weak(0, 0), cam.get()));  // no frame
}

TEST_F(QvSpriteDrawTest, OverlapTestAppliesAlphaOnce) {
    auto cam = camera(320, 240);
    auto s = sprite(0, 0);
    s->makeGraphic(8, 8, int(0xFFFFFFFFu), true);
    EXPECT_TRUE(s->pixelsOverlapPoint(QvPoint::weak(2, 2), 0xFF, cam.get()));
    s->set_alpha(0.5);
    auto c = s->getPixelAt(QvPoint::weak(2, 2), cam.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(unsigned(*c) >> 24, 0x80u);
    // The screen query returns the stored colour without the sprite's alpha.
    EXPECT_EQ(unsigned(*s->getPixelAtScreen(QvPoint::weak(2, 2), cam.get())), 0xFFFFFFFFu);
    // 255 x 0.5 is 127.5, not the 128 that getPixelAt rounds to.
    EXPECT_FALSE(s->pixelsOverlapPoint(QvPoint::weak(2, 2), 0xFF, cam.get()));
    // 127.5 reaches a mask of 127 but not one of 128. Alpha applied twice would leave about 64 and
    // miss both.
    EXPECT_TRUE(s->pixelsOverlapPoint(QvPoint::weak(2, 2), 0x7F, cam.get()));
    EXPECT_FALSE(s->pixelsOverlapPoint(QvPoint::weak(2, 2), 0x80, cam.get()));

    // The mouse's test (mask 1) at alpha 0.5: a pixel of alpha 1 is no hit, one of alpha 2 is.
    const struct {
        // Alpha 1 halves to 0.5, below the mask of 1, and alpha 2 halves to exactly 1. Opaque
        // black is a hit because only alpha counts, not colour.
        unsigned pixel;
        bool hit;
    } faint[] = {{0x00FFFFFFu, false}, {0x01FFFFFFu, false}, {0x02FFFFFFu, true}, {0xFF000000u, true}};
    for (const auto& row : faint) {
        // The rows rely on the sprite's alpha of 0.5 outlasting the new graphic; at full alpha the
        // 0x01 pixel would be a hit.
        s->makeGraphic(8, 8, int(row.pixel), true);
        EXPECT_EQ(s->pixelsOverlapPoint(QvPoint::weak(2, 2), 1, cam.get()), row.hit) << std::hex << row.pixel;
    }
}

}  // namespace
