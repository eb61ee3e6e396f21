#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "GpuFixture.h"
#include "RendererSwitches.h"
#include "kit/_Vector/FloatVector.h"
#include "kit/display/Bitmap.h"
#include "kit/display/Graphics.h"
#include "kit/display/GraphicsShader.h"
#include "kit/display/Shape.h"
#include "kit/display/Sprite.h"
#include "kit/display/opengl/GLRenderer.h"

namespace {

using gputest::Gpu;
using namespace kit::display;

// Colour and alpha changing from texel to texel, premultiplied as the kit keeps them: a texel
// sampled at another place, or scaled by anything but 1, shows.
std::shared_ptr<BitmapData> changingTexels(int w, int h) {
    auto b = std::make_shared<BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = 40 + std::uint32_t(x * 13 + y * 7) % 216;
            const std::uint32_t r = (std::uint32_t(x) * 37) % 256 * a / 255,
                                g = (std::uint32_t(y) * 53) % 256 * a / 255;
            b->setPixel32(x, y, a << 24 | r << 16 | g << 8 | (a / 2));
        }
    return b;
}

class TexelProgram : public Gpu {};

// Bitmaps at full alpha without a colour transform go through the texel program, drawn alone,
// batched, scaled, turned, smoothed or as quads of a bitmap fill, and give the picture the plain
// program gives them; at any other alpha or with a colour transform they do not go through it.
TEST_F(TexelProgram, FullAlphaBitmapsAreWrittenAsTheirTexelsInThePictureThePlainProgramGives) {
    auto texture = changingTexels(11, 7);
    auto sheet = changingTexels(16, 8);  // texel edges exact in texture coordinates
    auto bitmap = [&](double x, double y, double alpha, bool smooth, double rotation, double scale) {
        auto b = std::make_shared<Bitmap>(texture);
        b->smoothing = smooth;
        b->set_x(x);
        b->set_y(y);
        b->set_alpha(alpha);
        b->set_rotation(rotation);
        b->set_scaleX(scale);
        b->set_scaleY(scale * 0.8);
        return b;
    };
    struct Case {
        const char* name;
        std::function<void(Sprite&)> build;
        bool asTexels;
    } cases[] = {
        {"one bitmap at a fractional place",
         [&](Sprite& s) { s.addChild(bitmap(3.37, 5.61, 1, false, 0, 1)); }, true},
        {"a batch, scaled and turned, smoothed",
         [&](Sprite& s) {
             for (int i = 0; i < 6; ++i)
                 s.addChild(bitmap(10 + i * 13.3, 8 + i * 7.1, 1, true, i * 17.0, 1.7));
         },
         true},
        {"an alpha that is 1 as a float",
         [&](Sprite& s) { s.addChild(bitmap(20.5, 10.25, 1 - 1e-12, true, 30, 2.5)); }, true},
        {"quads of a smoothed bitmap fill",
         [&](Sprite& s) {
             auto shape = std::make_shared<Shape>();
             const kit::_Vector::FloatVector rects{0, 0, 11, 7, 2, 1, 6, 5};
             const kit::_Vector::FloatVector at{1.3, 0.4, -0.4, 1.1, 30.7, 20.2, 0.9, 0, 0, 2.2, 60.1, 33.9};
             shape->get_graphics().beginBitmapFill(texture, nullptr, false, true);
             shape->get_graphics().drawQuads(rects, nullptr, &at);
             shape->get_graphics().endFill();
             s.addChild(shape);
         },
         true},
        {"quads of a shader fill whose stand-in is the plain program",
         [&](Sprite& s) {
             auto shape = std::make_shared<Shape>();
             auto shader = std::make_shared<GraphicsShader>();
             shader->bitmap->input = texture;
             shader->__neutralProgram = GraphicsShader::__plainProgram();
             const kit::_Vector::FloatVector rects{0, 0, 11, 7};
             const kit::_Vector::FloatVector at{1.3, 0.4, -0.4, 1.1, 30.7, 20.2};
             shape->get_graphics().beginShaderFill(shader);
             shape->get_graphics().drawQuads(rects, nullptr, &at);
             shape->get_graphics().endFill();
             s.addChild(shape);
         },
         true},
        // Where a texel's edge falls on a pixel's centre (a texture whose coordinates are exact, a
        // place in eighths, a scale of 3), the least difference in how the coordinate is carried
        // to the pixel takes the texel beside it.
        {"texel edges on pixel centres: moved by eighths, scaled 3",
         [&](Sprite& s) {
             for (int k = 0; k < 16; ++k) {
                 auto b = std::make_shared<Bitmap>(sheet);
                 b->set_x((k % 4) * 24 + k / 8.0);
                 b->set_y((k / 4) * 16 + (k % 4) / 8.0);
                 b->set_scaleX(3);
                 b->set_scaleY(3);
                 s.addChild(b);
             }
         },
         true},
        {"half alpha", [&](Sprite& s) { s.addChild(bitmap(3.37, 5.61, 0.5, true, 20, 1.5)); }, false},
        {"a colour transform",
         [&](Sprite& s) {
             auto b = bitmap(3.37, 5.61, 1, false, 0, 2);
             b->set_colorTransform(kit::geom::ColorTransform(0.5, 1, 1, 1, 0, 20, 0, 0));
             s.addChild(b);
         },
         false},
    };
    opengl::GLRenderer& renderer = window->renderer();
    gputest::changeOptions(renderer, [](opengl::RendererOptions& o) { o.reuseDraws = false; });  // each frame drawn
    const std::vector<std::uint8_t> blank = drawnBy(renderer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = std::make_shared<Sprite>();
        c.build(*root);
        stage->addChild(root);
        gputest::changeOptions(renderer, [](opengl::RendererOptions& o) { o.texelProgram = true; });
        const std::vector<std::uint8_t> texels = drawnBy(renderer);
        const int taken = renderer.frameStats().texelDraws;
        gputest::changeOptions(renderer, [](opengl::RendererOptions& o) { o.texelProgram = false; });
        const std::vector<std::uint8_t> plain = drawnBy(renderer);
        EXPECT_EQ(renderer.frameStats().texelDraws, 0);
        EXPECT_NE(plain, blank);
        EXPECT_TRUE(texels == plain) << gputest::firstDifference(texels, plain, W, H);
        EXPECT_EQ(taken > 0, c.asTexels) << taken;
        stage->removeChild(root);
    }
}

// The program goes with the renderer's GL objects and is made again with them.
TEST_F(TexelProgram, IsMadeAgainAfterTheRendererLetItsGLObjectsGo) {
    auto b = std::make_shared<Bitmap>(changingTexels(9, 9));
    b->set_x(10.5);
    b->set_y(4.25);
    stage->addChild(b);
    opengl::GLRenderer& renderer = window->renderer();
    gputest::changeOptions(renderer, [](opengl::RendererOptions& o) {
        o.reuseDraws = false;
        o.texelProgram = true;
    });
    const std::vector<std::uint8_t> before = drawnBy(renderer);
    ASSERT_EQ(renderer.frameStats().texelDraws, 1);
    renderer.releaseGL();
    EXPECT_EQ(drawnBy(renderer), before);
    EXPECT_EQ(renderer.frameStats().texelDraws, 1);
}

}  // namespace
