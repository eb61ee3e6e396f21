#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kit/display/Application.h"
#include "kit/display/BitmapData.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"
#include "kit/display/Window.h"
#include "kit/display/opengl/GLRenderer.h"
#include "platform/graphics/opengl/GLCalls.h"

namespace gputest {

// Mesa's software driver keeps a little memory until the process ends and is unloaded before the
// leak check runs, which then cannot name it for the suppression list: keep it loaded.
inline void pinGraphicsDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.size() > 7 && name.compare(name.size() - 7, 7, "_dri.so") == 0)
                dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// Darkens red and green, reading only its own pixel.
constexpr const char* kTintFragment = R"(varying vec2 kit_TextureCoordv;
uniform sampler2D bitmap;
void main(void) {
    vec4 c = texture2D(bitmap, kit_TextureCoordv);
    gl_FragColor = vec4(c.r * 0.5, c.g * 0.75, c.b, c.a);
}
)";

// Sets the renderer's switches to a copy of them that `change` changed.
template <class F>
void changeOptions(kit::display::opengl::GLRenderer& renderer, F&& change) {
    kit::display::opengl::RendererOptions o = renderer.options();
    change(o);
    renderer.setOptions(o);
}

// A small offscreen window with a black stage, and pixels read back from it.
class Gpu : public ::testing::Test {
protected:
    static constexpr int W = 96;
    static constexpr int H = 64;

    // One application for the whole suite: making GL contexts and compiling programs is slow.
    static void SetUpTestSuite() {
        app = std::make_unique<kit::display::Application>();
        platform::ui::WindowAttributes a;
        a.title = "Test";
        a.width = W;
        a.height = H;
        a.context.background = 0x000000;
        window = app->createWindow(a);
        stage = window->get_stage();
        pinGraphicsDriver();
    }

    static void TearDownTestSuite() {
        stage.reset();
        window.reset();
        app.reset();
    }

    // Each test starts with an empty black stage (the root display object stays its first child).
    void SetUp() override {
        while (stage->get_numChildren() > 0) stage->removeChildAt(0);
        auto root = app->get_current();
        while (root->get_numChildren() > 0) root->removeChildAt(0);
        stage->addChild(root);
        stage->set_quality(kit::display::StageQuality::HIGH);
        stage->catchUncaughtErrors = false;
        stage->onUncaughtError = nullptr;
        // The switches of the window's renderer as it was made, whatever the last test left.
        window->renderer().setOptions(kit::display::opengl::RendererOptions::fromEnvironment());
    }

    // What the renderer's renderStage draws into the window, as rows of RGBA bytes, bottom up.
    static std::vector<std::uint8_t> drawnBy(kit::display::opengl::GLRenderer& renderer, int w = W, int h = H) {
        window->get_platformWindow().makeCurrent();
        renderer.renderStage(*stage, w, h);
        std::vector<std::uint8_t> rows(std::size_t(w) * std::size_t(h) * 4);
        platform::graphics::opengl::gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        return rows;
    }

    std::shared_ptr<kit::display::BitmapData> frame() {
        auto bitmap = window->readPixels();
        if (!bitmap) ADD_FAILURE() << "no frame";
        return bitmap;
    }

    static inline std::unique_ptr<kit::display::Application> app;
    static inline std::shared_ptr<kit::display::Window> window;
    static inline std::shared_ptr<kit::display::Stage> stage;
};

// Colours equal within a tolerance per channel, so GPU rounding does not matter.
inline ::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected, int tolerance = 1) {
    for (int shift = 0; shift < 32; shift += 8) {
        int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%08X, expected 0x%08X", unsigned(actual), unsigned(expected));
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace gputest
