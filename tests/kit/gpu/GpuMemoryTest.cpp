#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "GpuFixture.h"
#include "kit/display/Bitmap.h"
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

    renderer.setHeapTrim(true);
    pastTheLook();
    const auto first = drawnBy(renderer);  // where growth counts from
    const int before = GLRenderer::heapTrims();
    auto grown = residentMegabytes(24);
    pastTheLook();
    EXPECT_EQ(drawnBy(renderer), first);
    EXPECT_EQ(GLRenderer::heapTrims(), before + 1);

    renderer.setHeapTrim(false);
    EXPECT_FALSE(renderer.heapTrim());
    auto more = residentMegabytes(24);
    pastTheLook();
    EXPECT_EQ(drawnBy(renderer), first);
    EXPECT_EQ(GLRenderer::heapTrims(), before + 1);
    EXPECT_EQ(grown.back() + more.back(), 2);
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
