/*
 * Builds small display trees on a shared 96 by 64 stage, draws them on the GPU and checks single
 * pixels, whole pictures and the renderer's counters. The first tests place objects at
 * hand-computed positions and read them back through frame(), as ARGB with the top row first. The
 * later ones, built on PixelArtScreen and SmallPicture, draw one tree at a reduced size and at
 * full size and require identical bytes. The counters in frameStats() describe the latest drawing,
 * so they are read before the next one. SetUp empties the stage and restores the window renderer's
 * options, but not the stage's colour, its __pictureScale or the trace sink, so a test that
 * changes one of these puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GpuFixture.h"
#include "RendererSwitches.h"
#include "kit/_Vector/FloatVector.h"
#include "kit/_Vector/IntVector.h"
#include "kit/display/Bitmap.h"
#include "kit/display/Graphics.h"
#include "kit/display/GraphicsShader.h"
#include "kit/display/PixelOps.h"
#include "kit/display/ShaderSource.h"
#include "kit/display/Shape.h"
#include "kit/display/Sprite.h"
#include "kit/display/opengl/FrameCapture.h"
#include "kit/display/opengl/GLRenderer.h"
#include "kit/filters/ShaderFilter.h"
#include "kit/text/TextField.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/opengl/GLCalls.h"
#include "runtime/Trace.h"
#include "tests/support/SwitchSetting.h"

namespace {

using gputest::Gpu;
using gputest::near;
using namespace kit::display;

// 4 × 4 pixels in four 2 × 2 quarters: red, green / blue, white.
std::shared_ptr<BitmapData> quarters() {
    // Four different colours tell a mirrored, turned or flipped picture from an upright one by a
    // single probe in a corner. Each call makes a new bitmap, so a test may change its pixels
    // without touching another object's picture.
    auto b = std::make_shared<BitmapData>(4, 4, true, 0);
    b->fillRect({0, 0, 2, 2}, 0xFFFF0000);
    b->fillRect({2, 0, 2, 2}, 0xFF00FF00);
    b->fillRect({0, 2, 2, 2}, 0xFF0000FF);
    b->fillRect({2, 2, 2, 2}, 0xFFFFFFFF);
    return b;
}

// Probes sit on both sides of the edges. Scaled by 2 and 3, the 4 × 4 picture at (10, 5) fills
// columns 10 to 17 and rows 5 to 16, and each quarter becomes 4 wide and 6 high: red ends at (13,
// 10), green starts at column 14 and blue at row 11.
TEST_F(Gpu, BitmapIsPlacedByItsTransform) {
    auto scaled = std::make_shared<Bitmap>(quarters());
    scaled->set_x(10);
    scaled->set_y(5);
    scaled->set_scaleX(2);
    scaled->set_scaleY(3);
    stage->addChild(scaled);
    auto turned = std::make_shared<Bitmap>(quarters());
    turned->set_x(60);
    turned->set_y(10);
    turned->set_rotation(90);  // local (u, v) lands at (60 - v, 10 + u)
    stage->addChild(turned);

    auto f = frame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getPixel32(10, 5), 0xFFFF0000u);
    EXPECT_EQ(f->getPixel32(13, 10), 0xFFFF0000u);
    EXPECT_EQ(f->getPixel32(14, 5), 0xFF00FF00u);
    EXPECT_EQ(f->getPixel32(17, 10), 0xFF00FF00u);
    EXPECT_EQ(f->getPixel32(10, 11), 0xFF0000FFu);
    EXPECT_EQ(f->getPixel32(17, 16), 0xFFFFFFFFu);
    EXPECT_EQ(f->getPixel32(18, 16), 0xFF000000u);
    EXPECT_EQ(f->getPixel32(9, 5), 0xFF000000u);
    EXPECT_EQ(f->getPixel32(10, 17), 0xFF000000u);

    // After the quarter turn, local row v fills the column from 60 - v - 1 to 60 - v, so v 0 is
    // seen in column 59 and v 3 in column 56. Column 60, the object's own x, already lies outside.
    EXPECT_EQ(f->getPixel32(59, 10), 0xFFFF0000u);  // u 0, v 0
    EXPECT_EQ(f->getPixel32(59, 13), 0xFF00FF00u);  // u 3, v 0
    EXPECT_EQ(f->getPixel32(56, 10), 0xFF0000FFu);  // u 0, v 3
    EXPECT_EQ(f->getPixel32(60, 10), 0xFF000000u);
}

// The child's transform applies before the parent's alpha. Grey 128 becomes red 128 × 0.5 = 64,
// green 128 + 64 = 192 and blue 128; the parent's alpha then halves these over the black stage to
// 32, 96 and 64, which is 0x206040.
TEST_F(Gpu, ColourTransformsOfObjectAndParentCombine) {
    auto grey = std::make_shared<BitmapData>(8, 8, true, 0xFF808080);
    auto bitmap = std::make_shared<Bitmap>(grey);
    bitmap->set_colorTransform(kit::geom::ColorTransform(0.5, 1, 1, 1, 0, 64, 0, 0));
    auto parent = std::make_shared<Sprite>();
    parent->set_alpha(0.5);
    parent->set_x(4);
    parent->addChild(bitmap);
    stage->addChild(parent);
    auto f = frame();
    ASSERT_TRUE(f);
    // Straight (64, 192, 128) at half alpha over black.
    EXPECT_TRUE(near(f->getPixel32(5, 1), 0xFF206040));
    // An offset-only transform turns a transparent pixel into nothing, not into a colour.
    auto clear = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, true, 0));
    // The alpha offset of 255 would make the pixel opaque white if it were applied to an empty
    // pixel, so a black result shows that alpha 0 is handled apart.
    clear->set_colorTransform(kit::geom::ColorTransform(1, 1, 1, 1, 255, 255, 255, 255));
    clear->set_x(40);
    stage->addChild(clear);
    f = frame();
    EXPECT_EQ(f->getPixel32(41, 1), 0xFF000000u);
}

// An upright clip and a turned one are tested in one frame, so a clip that leaks from the first
// object into the second shows up too. Both contents are 100 × 100, far larger than their clips,
// so anything seen beyond an edge means the clip failed.
TEST_F(Gpu, ScrollRectClipsUprightAndTurned) {
    auto fill = [](double w, double h, std::uint32_t colour) {
        auto s = std::make_shared<Sprite>();
        s->get_graphics().beginFill(colour);
        s->get_graphics().drawRect(0, 0, w, h);
        s->get_graphics().endFill();
        return s;
    };
    // Upright: content 100 × 100 seen through (10, 10, 30, 20), placed at (5, 8).
    auto upright = std::make_shared<Sprite>();
    upright->addChild(fill(100, 100, 0xFF0000));
    auto marker = fill(2, 2, 0x00FF00);
    marker->set_x(10);
    marker->set_y(10);
    upright->addChild(marker);
    // The rectangle's corner (10, 10) lands on the object's position, so the visible part spans
    // columns 5 to 34 and rows 8 to 27. The green marker at local (10, 10) therefore appears at
    // (5, 8), which proves that the content scrolled and was not merely cut.
    upright->set_scrollRect(kit::geom::Rectangle(10, 10, 30, 20));
    upright->set_x(5);
    upright->set_y(8);
    stage->addChild(upright);
    // Turned by 45 degrees: a stencil clip of a 20 × 20 square around (70, 30).
    auto turned = std::make_shared<Sprite>();
    turned->addChild(fill(100, 100, 0x0000FF));
    turned->set_scrollRect(kit::geom::Rectangle(0, 0, 20, 20));
    turned->set_x(70);
    turned->set_y(16);
    turned->set_rotation(45);
    stage->addChild(turned);

    auto f = frame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getPixel32(5, 8), 0xFF00FF00u);  // the marker at the clip's corner
    EXPECT_EQ(f->getPixel32(20, 20), 0xFFFF0000u);
    EXPECT_EQ(f->getPixel32(34, 27), 0xFFFF0000u);
    EXPECT_EQ(f->getPixel32(35, 20), 0xFF000000u);
    EXPECT_EQ(f->getPixel32(20, 28), 0xFF000000u);
    EXPECT_EQ(f->getPixel32(4, 10), 0xFF000000u);

    // The square's corners: (70, 16), (84.1, 30.1), (70, 44.3), (55.9, 30.1).
    EXPECT_EQ(f->getPixel32(70, 30), 0xFF0000FFu);
    EXPECT_EQ(f->getPixel32(80, 30), 0xFF0000FFu);
    // This point and (60, 20) lie inside the turned square's bounding box but outside the square
    // itself. A clip by an upright box would leave them blue.
    EXPECT_EQ(f->getPixel32(80, 20), 0xFF000000u);
    EXPECT_EQ(f->getPixel32(60, 20), 0xFF000000u);
    EXPECT_EQ(f->getPixel32(70, 46), 0xFF000000u);
}

// Each drawing is probed inside and just outside its outline. The line is 2 thick around y 5, so
// it covers rows 4 and 5 and leaves row 8 black. The hidden rectangle would turn (50, 50) white if
// it were drawn.
TEST_F(Gpu, VectorDrawingIsRasterisedAndInvisibleObjectsAreSkipped) {
    auto shape = std::make_shared<Shape>();
    shape->get_graphics().beginFill(0xFFFF00);
    shape->get_graphics().drawCircle(20, 20, 10);
    shape->get_graphics().endFill();
    shape->get_graphics().lineStyle(2, 0x00FFFF);
    shape->get_graphics().moveTo(40, 5);
    shape->get_graphics().lineTo(80, 5);
    stage->addChild(shape);
    auto hidden = std::make_shared<Shape>();
    hidden->get_graphics().beginFill(0xFFFFFF);
    hidden->get_graphics().drawRect(0, 40, 96, 24);
    hidden->get_graphics().endFill();
    hidden->set_visible(false);
    stage->addChild(hidden);

    auto f = frame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getPixel32(20, 20), 0xFFFFFF00u);
    EXPECT_EQ(f->getPixel32(12, 20), 0xFFFFFF00u);
    EXPECT_EQ(f->getPixel32(28, 28), 0xFF000000u);  // outside the circle, inside its box
    EXPECT_EQ(f->getPixel32(60, 5), 0xFF00FFFFu);
    EXPECT_EQ(f->getPixel32(60, 8), 0xFF000000u);
    EXPECT_EQ(f->getPixel32(50, 50), 0xFF000000u);

    // Moving by whole pixels reuses the raster; the picture moves with the object.
    shape->set_x(3);
    f = frame();
    // No upload in this frame means that the raster made for the first frame was drawn again at
    // the new place. The circle's left edge moves from 10 to 13, which is why column 11 must now
    // be black.
    EXPECT_EQ(window->renderer().frameStats().textureUploads, 0);
    EXPECT_EQ(f->getPixel32(23, 20), 0xFFFFFF00u);
    EXPECT_EQ(f->getPixel32(11, 20), 0xFF000000u);  // the circle's old left edge
    EXPECT_EQ(f->getPixel32(63, 5), 0xFF00FFFFu);
    EXPECT_EQ(f->getPixel32(41, 5), 0xFF000000u);
}

// The upload counter shows when pixels travel to the GPU: once for a new bitmap, not at all for an
// unchanged one, and once more after a pixel is written. Drawing also clears the bitmap's dirty
// mark, without which the second frame would have reason to upload again.
TEST_F(Gpu, TexturesAreUploadedOnlyWhenTheBitmapChanged) {
    auto data = quarters();
    stage->addChild(std::make_shared<Bitmap>(data));
    auto f = frame();
    EXPECT_EQ(window->renderer().frameStats().textureUploads, 1);
    EXPECT_FALSE(data->isDirty());
    f = frame();
    EXPECT_EQ(window->renderer().frameStats().textureUploads, 0);
    data->setPixel32(0, 0, 0xFF123456);
    f = frame();
    EXPECT_EQ(window->renderer().frameStats().textureUploads, 1);
    EXPECT_EQ(f->getPixel32(0, 0), 0xFF123456u);
    // Changes made while locked show at unlock.
    data->lock();
    // The write reaches the bitmap's own pixels, yet the next frame must still show 0x123456 from
    // the last upload; only unlock() lets the new colour through.
    data->setPixel32(0, 0, 0xFF654321);
    f = frame();
    EXPECT_EQ(f->getPixel32(0, 0), 0xFF123456u);
    data->unlock();
    f = frame();
    EXPECT_EQ(f->getPixel32(0, 0), 0xFF654321u);
}

// Two pixels, black and white, are stretched to 32 columns, so their border falls at column 16.
// Smoothed, the centre of column 15 lies at 15.5 / 16 = 0.97 of a texel, 0.47 of the way between
// the two texel centres, giving a grey near 0x78. The wide bounds leave room for differences in
// GPU filtering.
TEST_F(Gpu, SmoothingFollowsTheBitmapAndTheStageQuality) {
    auto two = std::make_shared<BitmapData>(2, 1, true, 0xFF000000);
    two->setPixel32(1, 0, 0xFFFFFFFF);
    auto b = std::make_shared<Bitmap>(two, PixelSnapping::NEVER, true);
    b->set_scaleX(16);
    b->set_scaleY(4);
    stage->addChild(b);
    auto f = frame();
    std::uint32_t mid = f->getPixel32(15, 1) & 0xFF;
    EXPECT_GT(mid, 0x20u);
    EXPECT_LT(mid, 0xE0u);
    // Low quality overrides the bitmap's own smoothing flag, which stays set. Each column then
    // takes its nearest texel, so black changes to white exactly between columns 15 and 16.
    stage->set_quality(StageQuality::LOW);
    f = frame();
    EXPECT_EQ(f->getPixel32(15, 1), 0xFF000000u);
    EXPECT_EQ(f->getPixel32(16, 1), 0xFFFFFFFFu);
}

// One pair of colours, as ARGB, to blend. The pairs in the table are opaque, so the results depend
// on the mode's colour formula and not on how alpha is mixed.
struct BlendCase {
    BlendMode mode;
    std::uint32_t backdrop, source;
};

// The CPU's PixelOps::blend serves as the reference for the GPU. Several pairs are chosen to pass
// a channel's range: ADD reaches 0x80 + 0x90 = 0x110 in blue and must stop at 0xFF, and SUBTRACT
// takes 0xE0 from 0xC0 in green and must stop at 0.
TEST_F(Gpu, BlendModesMatchTheBitmapBlends) {
    const BlendCase cases[] = {
        {BlendMode::ADD, 0xFF402080, 0xFF306090},        {BlendMode::MULTIPLY, 0xFF80C040, 0xFF8080FF},
        {BlendMode::SCREEN, 0xFF80C040, 0xFF408020},     {BlendMode::SUBTRACT, 0xFF80C040, 0xFF40E010},
        {BlendMode::LIGHTEN, 0xFF80C040, 0xFF40E050},    {BlendMode::DARKEN, 0xFF80C040, 0xFF40E050},
        {BlendMode::OVERLAY, 0xFF40C080, 0xFF8060A0},    {BlendMode::HARDLIGHT, 0xFF40C080, 0xFF8060A0},
        {BlendMode::DIFFERENCE, 0xFF40C080, 0xFF8060F0},
    };
    int x = 0;
    for (const auto& c : cases) {
        auto back = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, true, c.backdrop));
        back->set_x(x);
        stage->addChild(back);
        auto top = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, true, c.source));
        top->set_x(x);
        top->set_blendMode(c.mode);
        stage->addChild(top);
        // The pairs are 4 wide and 8 apart, so the nine of them end at column 67. The window's 96
        // columns hold twelve such pairs; a thirteenth would fall outside the frame.
        x += 8;
    }
    auto f = frame();
    ASSERT_TRUE(f);
    x = 0;
    for (const auto& c : cases) {
        // The source goes before the backdrop here, the reverse of their order in BlendCase;
        // swapping them would change the asymmetric modes, such as SUBTRACT and OVERLAY. The
        // tolerance of 2 allows for rounding on the GPU.
        EXPECT_TRUE(near(f->getPixel32(x + 1, 1), PixelOps::blend(c.mode, c.source, c.backdrop), 2))
            << toString(c.mode);
        x += 8;
    }
}

// A background colour without text makes the field's whole box visible, so its size can be checked
// exactly: 30 by 12 at (40, 20) ends at column 69 and row 31.
TEST_F(Gpu, TextFieldsShowTheirOwnPicture) {
    auto field = std::make_shared<kit::text::TextField>();
    field->set_background(true);
    field->set_backgroundColor(0x2040C0);
    field->set_width(30);
    field->set_height(12);
    field->set_x(40);
    field->set_y(20);
    stage->addChild(field);
    auto f = frame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getPixel32(41, 21), 0xFF2040C0u);
    EXPECT_EQ(f->getPixel32(69, 31), 0xFF2040C0u);
    EXPECT_EQ(f->getPixel32(70, 31), 0xFF000000u);
    // Nothing about the field changed, so its picture must be used again. The new background
    // colour below then costs exactly one upload.
    f = frame();
    EXPECT_EQ(window->renderer().frameStats().textureUploads, 0);
    field->set_backgroundColor(0xC04020);
    f = frame();
    EXPECT_EQ(window->renderer().frameStats().textureUploads, 1);
    EXPECT_EQ(f->getPixel32(41, 21), 0xFFC04020u);

    // Under a scaled parent the picture is made at that scale, once; moving reuses it.
    stage->removeChild(field.get());
    field->set_x(5);
    field->set_y(5);
    auto holder = std::make_shared<Sprite>();
    holder->addChild(field);
    holder->set_scaleX(2);
    holder->set_scaleY(2);
    stage->addChild(holder);
    f = frame();
    EXPECT_EQ(window->renderer().frameStats().textureUploads, 1);
    EXPECT_EQ(f->getPixel32(69, 33), 0xFFC04020u);  // the 60 x 24 box from (10, 10)
    EXPECT_EQ(f->getPixel32(70, 33), 0xFF000000u);
    EXPECT_EQ(f->getPixel32(69, 34), 0xFF000000u);
    // The field's left edge comes to 5 × 2 - 5.25 = 4.75, which is drawn at column 5. If the
    // fraction were kept, column 4 would show a quarter of the field's colour.
    holder->set_x(-5.25);  // on whole pixels: from (5, 10)
    f = frame();
    EXPECT_EQ(window->renderer().frameStats().textureUploads, 0);
    EXPECT_EQ(f->getPixel32(5, 10), 0xFFC04020u);
    EXPECT_EQ(f->getPixel32(4, 10), 0xFF000000u);
}

// A frame is encoded, decoded again and compared at points of the quarters. Blue at (0, 3) and
// white at (3, 3) also prove that the rows keep their order: in a picture flipped top to bottom,
// row 3 would be plain black stage.
TEST_F(Gpu, FramesBecomePNGFiles) {
    stage->addChild(std::make_shared<Bitmap>(quarters()));
    auto f = frame();
    ASSERT_TRUE(f);
    auto png = opengl::FrameCapture::encodePNG(*f);
    auto image = platform::graphics::Image::fromBytes(png);
    ASSERT_TRUE(image);
    auto back = BitmapData::fromImage(*image);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->get_width(), W);
    EXPECT_EQ(back->getPixel32(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(back->getPixel32(0, 3), 0xFF0000FFu);
    // A folder that does not exist makes the write fail, which must be reported by the return
    // value and not by a crash or an exception.
    EXPECT_FALSE(opengl::FrameCapture::writePNG(*f, "/nonexistent-folder/frame.png"));
}

// Opaque upright fills cover the pixels whose centres they hold, whatever the edges, the clip, the
// layer or the scale, on the window's own rows (bottom up) as in a read-back (top down).
TEST_F(Gpu, OpaqueUprightFillsCoverThePixelsWhoseCentresTheyHold) {
    // The pixels a fill is expected to cover, in whole window pixels from the top left, with its
    // colour as opaque ARGB. The fills themselves take RGB without alpha.
    struct Box {
        int x, y, w, h;
        std::uint32_t colour;
    };
    auto fill = [](double x, double y, double w, double h, std::uint32_t rgb) {
        auto s = std::make_shared<Shape>();
        s->get_graphics().beginFill(rgb);
        s->get_graphics().drawRect(x, y, w, h);
        s->get_graphics().endFill();
        return s;
    };
    stage->addChild(fill(2, 3, 5, 4, 0xFF0000));
    // Fractional edges show the rule. Across, 10.3 to 14.8 holds the centres 10.5 to 14.5, so
    // columns 10 to 14; down, 2.7 to 6.3 holds 3.5 to 5.5, so rows 3 to 5. That gives the box {10,
    // 3, 5, 3}, without any half-covered edge pixels.
    stage->addChild(fill(10.3, 2.7, 4.5, 3.6, 0x00FF00));
    auto clipped = std::make_shared<Sprite>();
    clipped->addChild(fill(-10, -10, 40, 40, 0x0000FF));
    clipped->set_scrollRect(kit::geom::Rectangle(0, 0, 6, 5));
    clipped->set_x(20);
    clipped->set_y(10);
    stage->addChild(clipped);
    auto layer = std::make_shared<Sprite>();
    layer->addChild(fill(0, 0, 4, 3, 0xFFFFFF));
    // This blend mode sends the fill through an offscreen layer first, so the coverage must also
    // survive being drawn there and copied back.
    layer->set_blendMode(BlendMode::LAYER);
    layer->set_x(30);
    layer->set_y(40);
    stage->addChild(layer);
    auto scaled = std::make_shared<Sprite>();
    scaled->addChild(fill(0, 0, 3, 2, 0xFFFF00));
    scaled->set_scaleX(2);
    scaled->set_scaleY(3);
    scaled->set_x(50);
    scaled->set_y(4);
    stage->addChild(scaled);
    const Box boxes[] = {{2, 3, 5, 4, 0xFFFF0000},
                         {10, 3, 5, 3, 0xFF00FF00},
                         {20, 10, 6, 5, 0xFF0000FF},
                         {30, 40, 4, 3, 0xFFFFFFFF},
                         {50, 4, 6, 6, 0xFFFFFF00}};
    // Every box is checked with a border of one pixel around it, so a fill that is too large fails
    // as surely as one that is too small. The boxes stand far enough apart that no border touches
    // a neighbour. A failed ASSERT leaves only this lambda, so the second way of reading is still
    // checked.
    auto check = [&](const char* where, auto pixel) {
        SCOPED_TRACE(where);
        for (const Box& b : boxes)
            for (int y = b.y - 1; y <= b.y + b.h; ++y)
                for (int x = b.x - 1; x <= b.x + b.w; ++x) {
                    bool inside = x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
                    ASSERT_EQ(pixel(x, y), inside ? b.colour : 0xFF000000u) << x << ", " << y;
                }
    };
    auto f = frame();
    ASSERT_TRUE(f);
    check("read back", [&](int x, int y) { return f->getPixel32(x, y); });

    // Here renderStage is called directly and its output is read with plain GL, bypassing the
    // window's readPixels. The window's context must be current first, since GL calls act on
    // whichever context that is.
    window->get_platformWindow().makeCurrent();
    window->renderer().renderStage(*stage, W, H);
    std::vector<std::uint8_t> rows(std::size_t(W) * H * 4);
    platform::graphics::opengl::gl::ReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    check("window", [&](int x, int y) {
        // GL hands out the bottom row first, so y 0 is found in row 63 of the buffer. The RGBA
        // bytes are then packed into ARGB, the form in which the boxes hold their colours.
        const std::uint8_t* p = &rows[(std::size_t(H - 1 - y) * W + std::size_t(x)) * 4];
        return std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    });
}

// ---- a pixel-art stage drawn at its own size

namespace gl = platform::graphics::opengl::gl;

// Mixes each pixel with the one to its right: a different picture when drawn smaller.
constexpr const char* kSmear = R"(varying vec2 kit_TextureCoordv;
uniform vec2 kit_TextureSize;
uniform sampler2D bitmap;
void main(void) {
    vec2 right = kit_TextureCoordv + vec2(1.0 / kit_TextureSize.x, 0.0);
    gl_FragColor = 0.5 * (texture2D(bitmap, kit_TextureCoordv) + texture2D(bitmap, right));
}
)";

// A pixel-art screen of 24 × 16 game pixels shown 4 times larger, in the window of 96 × 64.
struct PixelArtScreen {
    // The members are the parts that the test cases change. The zoom sits on the canvas and the
    // filter on the game around it, so a case can add an object at window resolution to the game
    // that still passes through the filter.
    std::shared_ptr<Sprite> game = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> canvas = std::make_shared<Sprite>();
    std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(quarters());
    std::shared_ptr<Sprite> clipped = std::make_shared<Sprite>();

    // Everything built here lies on whole game pixels, so each edge falls on a multiple of 4 in
    // the window. The tests start from that state and break it one object at a time; an addition
    // off the grid would make every case fall back to full size.
    PixelArtScreen() {
        canvas->set_scaleX(4);
        canvas->set_scaleY(4);
        game->addChild(canvas);
        Graphics& g = canvas->get_graphics();
        g.beginFill(0x336699);
        g.drawRect(0, 0, 24, 16);
        g.endFill();
        // Tiles: upright, mirrored and a quarter turn, through the bitmap and through a shader.
        g.beginBitmapFill(quarters(), nullptr, false, false);
        // The first rectangle is the whole picture, the second its green quarter. Each quad takes
        // six matrix numbers: the first stands upright at (3, 5), the second is mirrored and fills
        // columns 10 and 11 from x 12 leftwards, and the third is turned, filling columns 16 to 19
        // and rows 9 to 12.
        const kit::_Vector::FloatVector rects{0, 0, 4, 4, 2, 0, 2, 2};
        const kit::_Vector::IntVector which{0, 1, 0};
        const kit::_Vector::FloatVector at{1, 0, 0, 1, 3, 5, -1, 0, 0, 1, 12, 2, 0, 1, -1, 0, 20, 9};
        g.drawQuads(rects, &which, &at);
        g.endFill();
        auto shader = std::make_shared<GraphicsShader>();
        shader->bitmap->input = quarters();
        g.beginShaderFill(shader);
        const kit::_Vector::FloatVector whole{0, 0, 4, 4};
        const kit::_Vector::IntVector twice{0, 0};
        // Two quads with four numbers give each just a position and no matrix: the whole picture
        // at (7, 11) and at (15, 1).
        const kit::_Vector::FloatVector places{7, 11, 15, 1};
        g.drawQuads(whole, &twice, &places);
        g.endFill();

        bitmap->set_x(2);
        bitmap->set_y(2);
        bitmap->set_alpha(0.6);
        bitmap->set_colorTransform(kit::geom::ColorTransform(1, 0.5, 1, 0.6, 0, 40, 0, 0));
        canvas->addChild(bitmap);
        auto added = std::make_shared<Bitmap>(quarters());
        added->set_blendMode(BlendMode::ADD);
        added->set_x(9);
        added->set_y(9);
        canvas->addChild(added);
        // A clip of (1, 1)-(21, 13) over a larger fill.
        clipped->get_graphics().beginFill(0xFF8800, 0.5);
        clipped->get_graphics().drawRect(-5, -5, 40, 40);
        clipped->get_graphics().endFill();
        clipped->set_scrollRect(kit::geom::Rectangle(0, 0, 20, 12));
        clipped->set_x(1);
        clipped->set_y(1);
        canvas->addChild(clipped);

        auto tint = std::make_shared<GraphicsShader>(std::nullopt, std::string(gputest::kTintFragment));
        // The shader's promise that it reads no pixel but its own. It holds for the tint, whose
        // result is therefore the same whether it runs before or after enlarging; kSmear reads a
        // neighbour and is used without the promise.
        tint->pixelLocal = true;
        game->set_filters(DisplayObject::FilterList{std::make_shared<kit::filters::ShaderFilter>(tint)});
    }
};

// Compares ways of drawing the same stage byte by byte. The value in __pictureScale is a promise
// that the picture consists of squares of that many window pixels; the renderer may draw it that
// much smaller and enlarge it, or decline and draw at scale 1.
class SmallPicture : public Gpu {
protected:
    // What renderStage draws into the window, as rows of RGBA bytes.
    std::vector<std::uint8_t> drawn(opengl::GLRenderer& renderer, int w = W, int h = H) {
        return drawnBy(renderer, w, h);
    }

    // Draws the stage with the promise of `scale` and without it: answers the scale the renderer
    // drew at, and fails where the two pictures differ.
    int drawnAt(int scale, int w = W, int h = H) {
        opengl::GLRenderer& renderer = window->renderer();
        stage->__pictureScale = scale;
        std::vector<std::uint8_t> small = drawn(renderer, w, h);
        // Must be read before the full-size drawing below, which replaces the counters with its
        // own.
        int used = renderer.frameStats().drawScale;
        stage->__pictureScale = 1;
        std::vector<std::uint8_t> full = drawn(renderer, w, h);
        EXPECT_EQ(renderer.frameStats().drawScale, 1);
        for (std::size_t i = 0; i < full.size(); i += 4)
            if (full[i] != small[i] || full[i + 1] != small[i + 1] || full[i + 2] != small[i + 2] ||
                full[i + 3] != small[i + 3]) {
                // Rows come bottom up, so the row number is turned over for the message: byte 0 is
                // reported as (0, 63) in a window 64 high. Only the first difference is reported,
                // as a shifted picture would otherwise fail thousands of times.
                ADD_FAILURE() << "pixel (" << (i / 4) % std::size_t(w) << ", " << h - 1 - int(i / 4 / w)
                              << ") differs";
                break;
            }
        return used;
    }
};

// Each case makes one change to a screen that is on the grid, then promises a scale of 4. A zoom
// of 2 puts edges on multiples of 8, which still fit; a zoom of 1.5 makes a game pixel 6 wide, and
// a sprite at 2.5 starts at window column 10, so neither fits. Whatever scale is used, drawnAt
// also requires the same picture.
TEST_F(SmallPicture, DrawnSmallOnlyWhenEveryDrawLandsOnTheGridAndAlwaysTheSamePicture) {
    struct Case {
        const char* name;
        std::function<void(PixelArtScreen&)> change;
        // The scale the renderer must report: 4 when it can keep the promise, 1 when it has to
        // decline.
        int scale;
    };
    const Case cases[] = {
        {"on the grid", [](PixelArtScreen&) {}, 4},
        {"a quarter turn", [](PixelArtScreen& s) { s.bitmap->set_rotation(90); }, 4},
        {"a zoom of 2", [](PixelArtScreen& s) { s.canvas->set_scaleX(8), s.canvas->set_scaleY(8); }, 4},
        {"a sprite turned", [](PixelArtScreen& s) { s.bitmap->set_rotation(30); }, 1},
        {"a sprite between game pixels", [](PixelArtScreen& s) { s.bitmap->set_x(2.5); }, 1},
        {"a camera between game pixels", [](PixelArtScreen& s) { s.canvas->set_x(2); }, 1},
        {"a zoom of 1.5", [](PixelArtScreen& s) { s.canvas->set_scaleX(6), s.canvas->set_scaleY(6); }, 1},
        {"a smoothed sprite", [](PixelArtScreen& s) { s.bitmap->smoothing = true; }, 1},
        {"a clip between game pixels", [](PixelArtScreen& s) { s.clipped->set_y(1.25); }, 1},
        {"a filter that reads its neighbours",
         [](PixelArtScreen& s) {
             // In the small picture the pixel to the right is four window pixels away, at full
             // size only one, so this filter would give two different pictures. It does not claim
             // to be pixel-local, and the renderer must go back to full size.
             auto smear = std::make_shared<GraphicsShader>(std::nullopt, std::string(kSmear));
             s.game->set_filters(
                 DisplayObject::FilterList{std::make_shared<kit::filters::ShaderFilter>(smear)});
         },
         1},
        {"a text field",
         [](PixelArtScreen& s) {
             auto text = std::make_shared<kit::text::TextField>();
             text->set_text("Hi");
             // Added to the game and not to the canvas, so the letters are drawn in window pixels,
             // finer than the grid of 4.
             s.game->addChild(text);
         },
         1},
        {"a vector drawing",
         [](PixelArtScreen& s) {
             auto shape = std::make_shared<Shape>();
             shape->get_graphics().beginFill(0xFFFFFF);
             // The round edge crosses the squares of the grid, so a smaller drawing enlarged by 4
             // would show it in coarse steps.
             shape->get_graphics().drawCircle(40, 30, 7);
             s.game->addChild(shape);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (stage->get_numChildren() > 1) stage->removeChildAt(1);
        // A new screen for each case keeps one case's change out of the next. The loop above
        // spares child 0, the root display object that SetUp put back.
        PixelArtScreen screen;
        c.change(screen);
        stage->addChild(screen.game);
        EXPECT_EQ(drawnAt(4), c.scale);
    }
}

// In a window of 94 by 61 the small picture still needs 24 columns and 16 rows, since 94 / 4 and
// 61 / 4 are rounded up; the last column then shows 2 of its 4 pixels and the last row 1.
TEST_F(SmallPicture, AResizedWindowOrAScaleItDoesNotDivideKeepsThePicture) {
    PixelArtScreen screen;
    stage->addChild(screen.game);
    // The last column and row of the small picture are cut by the window's edge.
    EXPECT_EQ(drawnAt(4, W - 2, H - 3), 4);
    EXPECT_EQ(drawnAt(4), 4);
    // Art on multiples of 4 also lies on multiples of 2, so a more modest promise is kept as well.
    // For 8 and 3 it does not hold: the clip starts at window column 4, a multiple of neither.
    EXPECT_EQ(drawnAt(2), 2);
    // A promise the tree does not keep changes nothing.
    EXPECT_EQ(drawnAt(8), 1);
    EXPECT_EQ(drawnAt(3), 1);
}

TEST_F(SmallPicture, ATargetThatCannotBeMadeDrawsAtFullSizeAndSaysSoOnce) {
    PixelArtScreen screen;
    stage->addChild(screen.game);
    std::vector<std::string> traces;
    runtime::setTraceSink([&](const char*, int, std::string_view m) { traces.emplace_back(m); });
    // Makes the renderer behave as if offscreen targets could not be created. The drawing must
    // fall back without changing the picture, and must try again once targets are allowed, which
    // the scale of 4 below shows.
    window->renderer().__refuseTargets(true);
    EXPECT_EQ(drawnAt(4), 1);
    EXPECT_EQ(drawnAt(4), 1);
    window->renderer().__refuseTargets(false);
    EXPECT_EQ(drawnAt(4), 4);
    // The sink writes into the local `traces`, so it has to be removed before that vector goes out
    // of scope.
    runtime::setTraceSink(nullptr);
    int told = 0;
    for (const auto& t : traces)
        told += t == "Cannot make an offscreen picture of 24 by 16 pixels: the stage is drawn at full size";
    EXPECT_EQ(told, 1);
}

// A pixel-local filter that drops what is nearly transparent.
constexpr const char* kCutout = R"(varying vec2 kit_TextureCoordv;
uniform sampler2D bitmap;
void main(void) {
    vec4 c = texture2D(bitmap, kit_TextureCoordv);
    if (c.a < 0.9) discard;
    gl_FragColor = c;
}
)";

// The last filter can run while the small picture is enlarged, which saves a separate pass over
// it. That gives the right picture only if the filtered layer is all there is to enlarge, so each
// case either keeps that condition or breaks it, and filtersEnlarged tells which way was taken.
TEST_F(SmallPicture, ALastFilterGoesIntoTheEnlargementOnlyWhereItIsAllTheSmallPictureHolds) {
    struct Case {
        const char* name;
        std::function<void(PixelArtScreen&, Stage&, opengl::GLRenderer&)> change;
        int enlarged;
    };
    const Case cases[] = {
        {"the tint over the screen", [](PixelArtScreen&, Stage&, opengl::GLRenderer&) {}, 1},
        {"the tint's version line first",
         [](PixelArtScreen& s, Stage&, opengl::GLRenderer&) {
             // A #version directive must stay ahead of all other code in GLSL, so building the
             // filter into the enlarging program has to cope with a source that brings its own.
             auto tint = std::make_shared<GraphicsShader>(std::nullopt,
                                                          "#version 120\n" + std::string(gputest::kTintFragment));
             tint->pixelLocal = true;
             s.game->set_filters(DisplayObject::FilterList{std::make_shared<kit::filters::ShaderFilter>(tint)});
         },
         1},
        // The black stage shows through the layer's half-transparent pixels.
        {"half transparent", [](PixelArtScreen& s, Stage&, opengl::GLRenderer&) { s.canvas->set_alpha(0.5); }, 1},
        {"a sprite drawn over the game",
         [](PixelArtScreen&, Stage& stage, opengl::GLRenderer&) {
             auto over = std::make_shared<Bitmap>(quarters());
             over->set_scaleX(4);
             over->set_scaleY(4);
             over->set_x(8);
             // The sprite is drawn after the filtered game, so a filter applied during enlargement
             // would tint it as well.
             stage.addChild(over);
         },
         0},
        {"a stage of another colour",
         [](PixelArtScreen& s, Stage& stage, opengl::GLRenderer&) {
             // Behind a half-transparent layer, black adds nothing to the colours, but this blue
             // does. The filter would then work on the mixed colour instead of the layer's own.
             stage.set_color(0x204080);
             s.canvas->set_alpha(0.5);
         },
         0},
        {"the game over part of the window", [](PixelArtScreen& s, Stage&, opengl::GLRenderer&) { s.game->set_x(8); },
         0},
        {"a filter that discards",
         [](PixelArtScreen& s, Stage&, opengl::GLRenderer&) {
             // At alpha 0.5 the game's pixels fall below the filter's limit of 0.9 and are
             // discarded. During enlargement a discarded pixel writes nothing, so the window would
             // keep what it held before instead of showing the stage.
             s.canvas->set_alpha(0.5);
             auto cut = std::make_shared<GraphicsShader>(std::nullopt, std::string(kCutout));
             cut->pixelLocal = true;
             s.game->set_filters(DisplayObject::FilterList{std::make_shared<kit::filters::ShaderFilter>(cut)});
         },
         0},
        {"the switch off", [](PixelArtScreen&, Stage&, opengl::GLRenderer& r) {
             gputest::changeOptions(r, [](opengl::RendererOptions& o) { o.filterInEnlargement = false; });
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (stage->get_numChildren() > 1) stage->removeChildAt(1);
        PixelArtScreen screen;
        stage->addChild(screen.game);
        opengl::GLRenderer& renderer = window->renderer();
        // Switched on before the case's change runs, so that the case which turns it off has the
        // last word and leaves nothing behind for cases after it.
        gputest::changeOptions(renderer, [](opengl::RendererOptions& o) { o.filterInEnlargement = true; });
        // Runs once the game is on the stage, so that a sprite added by a case ends up above it.
        c.change(screen, *stage, renderer);
        stage->__pictureScale = 4;
        // The layer drawn, then given back.
        for (int k = 0; k < 2; ++k) {
            drawn(renderer);
            EXPECT_EQ(renderer.frameStats().filtersEnlarged, c.enlarged);
            EXPECT_EQ(renderer.frameStats().drawScale, 4);
        }
        const std::vector<std::uint8_t> enlarged = drawn(renderer);
        // Keeps the case's own switches, so that after the comparison without the enlarging
        // filter, the check against full size runs with them again.
        const opengl::RendererOptions as = renderer.options();
        gputest::changeOptions(renderer, [](opengl::RendererOptions& o) { o.filterInEnlargement = false; });
        EXPECT_EQ(gputest::firstDifference(enlarged, drawn(renderer), W, H), "");  // the small picture's
        renderer.setOptions(as);
        EXPECT_EQ(drawnAt(4), 4);  // and from the picture drawn at full size
        // The colour outlives the case, and the cases that expect a filter in the enlargement rely
        // on a black stage.
        stage->set_color(0x000000);
    }
    stage->__pictureScale = 1;
}

// A shade the same at every corner, worked out once a vertex and handed to the pixels flat.
std::string flatShadeVertex() {
    // The macro renames the default source's main to kit_defaultMain, so the new main can call it
    // for position and texture coordinates and then add the shade. Without the #undef the new main
    // would be renamed too, and the program would have no entry point. A flat output is taken from
    // one corner without interpolation; as all corners agree, it does not matter which.
    return std::string("#version 130\n#define main kit_defaultMain\n") + GraphicsShader::defaultVertexSource +
           "#undef main\nuniform float level;\nflat out vec3 shade;\n"
           "void main(void) {\n    kit_defaultMain();\n    shade = vec3(level * 0.5, level * 0.75, "
           "level);\n}\n";
}
std::string flatShadeFragment(const char* body) {
    // The body is a parameter, so a working main and a deliberately broken one share the same
    // declarations. Its flat input must match the vertex shader's output in name and type, or the
    // program will not link.
    return std::string("#version 130\n") + kit::display::defaultFragmentDeclarations +
           "flat in vec3 shade;\n" + body;
}
constexpr const char* kShade = R"(void main(void) {
    vec4 c = texture2D(bitmap, kit_TextureCoordv);
    gl_FragColor = vec4(c.rgb * shade, c.a);
}
)";

// The same shade worked out at every pixel, in GLSL 1.20.
std::string pixelShadeFragment() {
    return std::string("#version 120\n") + kit::display::defaultFragmentDeclarations +
           "uniform float level;\nvoid main(void) {\n    vec3 shade = vec3(level * 0.5, level * 0.75, "
           "level);\n" +
           "    vec4 c = texture2D(bitmap, kit_TextureCoordv);\n    gl_FragColor = vec4(c.rgb * shade, "
           "c.a);\n}\n";
}

// The first case, with the shade computed at each pixel, sets the reference picture. The others
// move the work to the vertices, force the GLSL 1.20 form, or keep the filter out of the
// enlargement, and must all match it byte for byte.
TEST_F(SmallPicture, AShaderOfGlsl130IsBuiltAs120WhereNeededAndDrawsTheSameInTheEnlargementOrNot) {
    struct Case {
        const char* name;
        bool flat, refuse, enlarge;
    };
    const Case cases[] = {
        {"worked out at each pixel", false, false, true},
        {"flat, enlarged", true, false, true},
        {"flat as GLSL 1.20, enlarged", true, true, true},
        {"flat, in the small picture", true, false, false},
        {"flat as GLSL 1.20, in the small picture", true, true, false},
    };
    std::vector<std::uint8_t> first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelArtScreen screen;
        auto shade = c.flat ? std::make_shared<GraphicsShader>(flatShadeVertex(), flatShadeFragment(kShade))
                            : std::make_shared<GraphicsShader>(std::nullopt, pixelShadeFragment());
        shade->pixelLocal = true;
        // Asserted because the next statement writes through the result; a source without that
        // uniform would end the test here and not in a crash.
        ASSERT_TRUE(shade->floatParameter("level"));
        // Gives a shade of (0.4, 0.6, 0.8), so white becomes (102, 153, 204). With three different
        // factors, swapped channels would show.
        shade->floatParameter("level")->value = std::vector<double>{0.8};
        screen.game->set_filters(
            DisplayObject::FilterList{std::make_shared<kit::filters::ShaderFilter>(shade)});
        stage->addChild(screen.game);
        stage->__pictureScale = 4;
        window->get_platformWindow().makeCurrent();
        auto renderer = std::make_unique<opengl::GLRenderer>();
        // Set before the first drawing, when the programs are built; the new renderer for each
        // case has none left from another form.
        renderer->__refuseGlsl130(c.refuse);
        gputest::changeOptions(*renderer, [&](opengl::RendererOptions& o) { o.filterInEnlargement = c.enlarge; });
        const std::vector<std::uint8_t> picture = drawn(*renderer);
        // Falling back to GLSL 1.20 does not count as an error: one is reported only when the
        // shader cannot be used at all.
        EXPECT_EQ(renderer->shaderError(*shade), std::nullopt);
        EXPECT_EQ(renderer->frameStats().filtersEnlarged, c.enlarge ? 1 : 0);
        EXPECT_EQ(renderer->frameStats().drawScale, 4);
        if (first.empty())
            first = picture;
        else
            EXPECT_EQ(gputest::firstDifference(first, picture, W, H), "");
        renderer->releaseGL();
        stage->removeChild(screen.game);
    }
    stage->__pictureScale = 1;
}

// The name `missing` is declared nowhere, so the fragment shader fails in GLSL 1.30 and again in
// the 1.20 form. The error must carry both messages, joined by the text searched for below.
TEST_F(SmallPicture, AShaderOfGlsl130ThatBuildsInNeitherFormIsReportedOnceWithBothReasonsAndLeftOut) {
    std::vector<std::string> traces;
    runtime::setTraceSink([&](const char*, int, std::string_view m) { traces.emplace_back(m); });
    auto broken = std::make_shared<GraphicsShader>(
        flatShadeVertex(),
        flatShadeFragment("void main(void) {\n    gl_FragColor = vec4(shade, missing);\n}\n"));
    broken->bitmap->input = std::make_shared<BitmapData>(1, 1, true, 0xFFFFFFFF);
    auto box = std::make_shared<Shape>();
    // A single texel scaled by 20, so the box would cover the stage's top left 20 by 20 pixels.
    const kit::_Vector::FloatVector rects{0, 0, 1, 1}, transforms{20, 0, 0, 20, 0, 0};
    box->get_graphics().beginShaderFill(broken);
    box->get_graphics().drawQuads(rects, nullptr, &transforms);
    box->get_graphics().endFill();
    stage->addChild(box);
    window->get_platformWindow().makeCurrent();
    auto renderer = std::make_unique<opengl::GLRenderer>();
    const std::vector<std::uint8_t> picture = drawn(*renderer);
    // Drawn a second time only to show that a shader already known to be broken is not reported
    // again.
    drawn(*renderer);
    // Removed before the ASSERT below, which returns from the test on failure and would otherwise
    // leave a sink writing into a destroyed vector.
    runtime::setTraceSink(nullptr);
    const auto error = renderer->shaderError(*broken);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("; as GLSL 1.20: "), std::string::npos) << *error;
    int told = 0;
    for (const auto& t : traces)
        told += t.rfind("A shader cannot be used, so what it draws is left out: ", 0) == 0;
    EXPECT_EQ(told, 1);
    // Rows are bottom up: row 64 - 10 = 54 is row 9 from the top, so with column 10 the probe
    // falls in the middle of where the box would be. Only the red byte is checked.
    EXPECT_EQ(picture[(std::size_t(H - 10) * W + 10) * 4], 0);  // the black stage where the box would be
    renderer->releaseGL();
    stage->removeChild(box);
}

// A renderer takes its starting options from the environment when it is made, so the variable is
// set first and a new renderer is built for each value; the window's own already exists.
TEST_F(SmallPicture, TheEnvironmentOrTheSettingCanTurnItOff) {
    PixelArtScreen screen;
    stage->addChild(screen.game);
    stage->__pictureScale = 4;
    for (const char* value : {"1", "0"}) {
        SCOPED_TRACE(value);
        const qvtest::SwitchSetting fullSize("KIT_DRAW_FULL_SIZE", value);
        window->get_platformWindow().makeCurrent();
        auto renderer = std::make_unique<opengl::GLRenderer>();
        drawn(*renderer);
        EXPECT_EQ(renderer->frameStats().drawScale, value[0] == '1' ? 1 : 4);
        // The variable only sets where the renderer starts.
        gputest::changeOptions(*renderer, [&](opengl::RendererOptions& o) { o.drawFullSize = value[0] != '1'; });
        drawn(*renderer);
        EXPECT_EQ(renderer->frameStats().drawScale, value[0] == '1' ? 4 : 1);
    }
    stage->__pictureScale = 1;
}

}  // namespace
