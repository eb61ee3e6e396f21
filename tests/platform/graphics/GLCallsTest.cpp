#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/graphics/opengl/GL.h"
#include "platform/graphics/opengl/GLCalls.h"
#include "platform/graphics/opengl/GLThread.h"
#include "tests/support/SwitchSetting.h"

namespace {

namespace gl = platform::graphics::opengl::gl;
using platform::graphics::opengl::GLThread;

struct Upload {
    int rowLength, alignment;
    GLsizei w, h;
    GLenum format, type;
    std::size_t bytes;
};

// Every row but the last is padded to the row length and the alignment; the last ends with its
// pixels. Formats other than 4-byte pixels are not copied (the upload waits instead).
TEST(GLCalls, AnUploadCopiesTheBytesItsUnpackingReads) {
    const Upload cases[] = {
        {0, 4, 3, 2, GL_RGBA, GL_UNSIGNED_BYTE, 24},  // the kit's bitmaps: rows of their own width
        {0, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, 4},
        {0, 8, 3, 2, GL_RGBA, GL_UNSIGNED_BYTE, 16 + 12},
        {0, 1, 3, 3, GL_RGBA, GL_UNSIGNED_BYTE, 36},
        {5, 4, 3, 2, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 20 + 12},  // the kit's drawings: a longer stride
        {7, 4, 7, 3, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 2 * 28 + 28},
        {5, 8, 3, 3, GL_BGRA, GL_UNSIGNED_BYTE, 2 * 24 + 12},
        {0, 4, 0, 5, GL_RGBA, GL_UNSIGNED_BYTE, 0},
        {0, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, 0},
        {0, 4, 2, 2, GL_RGB, GL_UNSIGNED_BYTE, 0},
        {0, 4, 2, 2, GL_RGBA, GL_FLOAT, 0},
    };
    for (const Upload& u : cases) {
        GLThread::Recorded unpacking;
        unpacking.rowLength = u.rowLength;
        unpacking.alignment = u.alignment;
        EXPECT_EQ(gl::detail::pixelBytes(unpacking, u.w, u.h, u.format, u.type), u.bytes)
            << u.w << "x" << u.h << " row length " << u.rowLength << " alignment " << u.alignment;
    }
}

// Each case opens a window on the test's video driver with the calls on a drawing thread or inline.
class GLCallsOnAWindow : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const qvtest::SwitchSetting thread("QV_GL_THREAD", GetParam());
        platform::ui::WindowAttributes a;
        a.title = "GL calls";
        a.width = 32;
        a.height = 32;
        window = app.createWindow(a);
        ASSERT_EQ(GLThread::current()->mode(),
                  std::string(GetParam()) == "1" ? GLThread::Mode::Threaded : GLThread::Mode::Inline);
    }
    static GLint driversFramebuffer() {
        GLint bound = -1;
        gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        return bound;
    }

    platform::app::Application app;
    std::shared_ptr<platform::ui::Window> window;
};

TEST_P(GLCallsOnAWindow, TheRecordedFramebufferIsTheDriversOne) {
    GLuint fbs[2] = {};
    gl::GenFramebuffers(2, fbs);
    EXPECT_EQ(gl::BoundFramebuffer(), 0u);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbs[1]);
    EXPECT_EQ(gl::BoundFramebuffer(), fbs[1]);
    EXPECT_EQ(driversFramebuffer(), GLint(fbs[1]));
    // Deleting another one keeps the binding; deleting the bound one binds the window's.
    gl::DeleteFramebuffers(1, &fbs[0]);
    EXPECT_EQ(gl::BoundFramebuffer(), fbs[1]);
    EXPECT_EQ(driversFramebuffer(), GLint(fbs[1]));
    gl::DeleteFramebuffers(1, &fbs[1]);
    EXPECT_EQ(gl::BoundFramebuffer(), 0u);
    EXPECT_EQ(driversFramebuffer(), 0);
}

// The kit's drawing upload: rows of a longer stride, the unpacking set around it. The texture
// reads back pixel for pixel from a buffer of exactly the bytes the unpacking reads.
TEST_P(GLCallsOnAWindow, AnUploadWithARowLengthArrivesWhole) {
    constexpr int w = 3, h = 2, stride = 5;
    std::vector<std::uint32_t> pixels((h - 1) * stride + w);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | std::uint32_t(i * 0x010203);
    GLuint tex = 0, fb = 0;
    gl::GenTextures(1, &tex);
    gl::BindTexture(GL_TEXTURE_2D, tex);
    gl::PixelStorei(GL_UNPACK_ROW_LENGTH, stride);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    pixels.assign(pixels.size(), 0);  // the upload took its copy already
    gl::GenFramebuffers(1, &fb);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fb);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    ASSERT_EQ(gl::CheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    std::vector<std::uint32_t> back(w * h);
    gl::ReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, back.data());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(back[y * w + x], 0xFF000000u | std::uint32_t((y * stride + x) * 0x010203))
                << x << "," << y;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::DeleteFramebuffers(1, &fb);
    gl::DeleteTextures(1, &tex);
}

// Checked, a GL error is written out with the call and the line that made it, and the context's
// error is still answered once.
TEST_P(GLCallsOnAWindow, ACheckedCallNamesItselfAndItsCallerOnAnError) {
    const bool was = GLThread::checking();
    GLThread::setChecking(true);
    testing::internal::CaptureStderr();
    const int line = __LINE__ + 1;
    gl::Enable(0x1234);
    gl::Disable(GL_BLEND);  // no error
    gl::Finish();
    const std::string told = testing::internal::GetCapturedStderr();
    GLThread::setChecking(was);
    EXPECT_THAT(told, testing::StartsWith("GL error 0x0500 (invalid enum) after gl::Enable, called from "));
    EXPECT_THAT(told, testing::HasSubstr("GLCallsTest.cpp:" + std::to_string(line) + " ("));
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_EQ(platform::graphics::opengl::GL::context.getError(), GL_INVALID_ENUM);
    EXPECT_EQ(platform::graphics::opengl::GL::context.getError(), GL_NO_ERROR);
}

INSTANTIATE_TEST_SUITE_P(ThreadedAndInline, GLCallsOnAWindow, ::testing::Values("1", "0"),
                         [](const auto& info) {
                             return std::string(info.param) == "1" ? "Threaded" : "Inline";
                         });

}  // namespace
