#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "GpuFixture.h"
#include "kit/display/Bitmap.h"
#include "kit/display/Graphics.h"
#include "kit/display/Sprite.h"
#include "kit/display/GraphicsShader.h"
#include "kit/filters/ShaderFilter.h"
#include "kit/display/opengl/GLRenderer.h"
#include "kit/display/opengl/GLStateCache.h"
#include "kit/display/opengl/RenderTarget.h"
#include "platform/graphics/opengl/GLCalls.h"

namespace {

using gputest::Gpu;
using kit::display::opengl::GLRenderer;
using kit::display::opengl::RenderTarget;
namespace gl = platform::graphics::opengl::gl;

// Memory the process keeps resident: touched, page by page.
std::vector<std::uint8_t> residentMegabytes(std::size_t n) { return std::vector<std::uint8_t>(n << 20, 1); }

// The process trim looks once a second at most: each frame that should look comes after that.
void pastTheLook() { std::this_thread::sleep_for(std::chrono::milliseconds(1100)); }

TEST_F(Gpu, AFrameTrimsTheHeapAfterItGrewAndNotWithTheTrimOff) {
    auto bitmap = std::make_shared<kit::display::Bitmap>(
        std::make_shared<kit::display::BitmapData>(24, 16, true, 0xFF3366CCu));
    bitmap->set_x(10);
    bitmap->set_y(7);
    stage->addChild(bitmap);
    GLRenderer renderer;

    gputest::changeOptions(renderer, [](kit::display::opengl::RendererOptions& o) { o.trimHeap = true; });
    pastTheLook();
    const auto first = drawnBy(renderer);  // where growth counts from
    auto grown = residentMegabytes(24);
    pastTheLook();
    EXPECT_EQ(drawnBy(renderer), first);
    EXPECT_EQ(renderer.frameStats().heapTrims, 1);
    EXPECT_EQ(drawnBy(renderer), first);
    EXPECT_EQ(renderer.frameStats().heapTrims, 0);  // once a second at most

    gputest::changeOptions(renderer, [](kit::display::opengl::RendererOptions& o) { o.trimHeap = false; });
    auto more = residentMegabytes(24);
    pastTheLook();
    EXPECT_EQ(drawnBy(renderer), first);
    EXPECT_EQ(renderer.frameStats().heapTrims, 0);
    EXPECT_EQ(grown.back() + more.back(), 2);
}

// A layer's target has no depth-stencil buffer (as large as its colour under a software driver)
// until a turned clip is drawn in it; then the clip cuts as it does in the window. With the stencil
// made at once, the target has it from the start, and the clip cuts the same.
TEST_F(Gpu, ALayerTakesItsStencilAtItsFirstTurnedClip) {
    for (bool late : {true, false}) {
        SCOPED_TRACE(late ? "made late" : "made at once");
        auto layer = std::make_shared<kit::display::Sprite>();
        auto fill = std::make_shared<kit::display::Sprite>();
        fill->get_graphics().beginFill(0x0000FF);
        fill->get_graphics().drawRect(0, 0, 100, 100);
        fill->get_graphics().endFill();
        layer->addChild(fill);
        auto tint = std::make_shared<kit::display::GraphicsShader>(std::nullopt, std::string(gputest::kTintFragment));
        layer->set_filters(
            kit::display::DisplayObject::FilterList{std::make_shared<kit::filters::ShaderFilter>(tint)});
        stage->addChild(layer);
        GLRenderer renderer;
        gputest::changeOptions(renderer, [&](kit::display::opengl::RendererOptions& o) {
            o.reuseDraws = false;
            o.lateStencil = late;
        });
        auto pixel = [](const std::vector<std::uint8_t>& rows, int x, int y) {  // rows bottom up
            const std::uint8_t* p = &rows[(std::size_t(H - 1 - y) * W + std::size_t(x)) * 4];
            return std::vector<int>{p[0], p[1], p[2], p[3]};
        };
        EXPECT_EQ(pixel(drawnBy(renderer), 50, 50), (std::vector<int>{0, 0, 255, 255}));
        EXPECT_EQ(renderer.__pooledStencils(), late ? 0 : 1);

        // Turned by 45 degrees: the square's corners at (70, 16), (84.1, 30.1), (70, 44.3), (55.9, 30.1).
        fill->set_scrollRect(kit::geom::Rectangle(0, 0, 20, 20));
        fill->set_x(70);
        fill->set_y(16);
        fill->set_rotation(45);
        for (int frame = 0; frame < 2; ++frame) {  // the second in the target the first gave its stencil
            SCOPED_TRACE(frame);
            const auto rows = drawnBy(renderer);
            EXPECT_EQ(pixel(rows, 70, 30), (std::vector<int>{0, 0, 255, 255}));
            EXPECT_EQ(pixel(rows, 80, 30), (std::vector<int>{0, 0, 255, 255}));
            EXPECT_EQ(pixel(rows, 80, 20), (std::vector<int>{0, 0, 0, 255}));
            EXPECT_EQ(pixel(rows, 60, 20), (std::vector<int>{0, 0, 0, 255}));
            EXPECT_EQ(pixel(rows, 70, 46), (std::vector<int>{0, 0, 0, 255}));
            // Made at once, the target of the unclipped frames before has one too.
            EXPECT_EQ(renderer.__pooledStencils(), late ? 1 : 2);
        }
        stage->removeChild(layer);
    }
}

// A picture the reuse keeps is only copied into and read: made without the depth-stencil buffer
// (as large as the colour under a software driver), it still takes a copy of what is drawn.
TEST_F(Gpu, APictureWithoutStencilTakesACopyOfTheWindow) {
    window->get_platformWindow().makeCurrent();
    kit::display::opengl::GLStateCache state;
    RenderTarget layer(8, 4, state);
    RenderTarget picture(8, 4, state, false);
    EXPECT_TRUE(layer.stencil());
    EXPECT_FALSE(picture.stencil());
    ASSERT_NE(picture.framebuffer(), 0u);

    const GLuint before = gl::BoundFramebuffer();
    gl::BindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer());
    gl::ClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    gl::BindTexture(GL_TEXTURE_2D, picture.texture());
    gl::CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 8, 4);
    gl::BindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer());
    std::vector<std::uint8_t> rgba(8 * 4 * 4);
    gl::ReadPixels(0, 0, 8, 4, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl::BindFramebuffer(GL_FRAMEBUFFER, before);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        ASSERT_EQ((std::vector<int>{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]}),
                  (std::vector<int>{0, 255, 0, 255}))
            << "pixel " << i / 4;
}

}  // namespace
