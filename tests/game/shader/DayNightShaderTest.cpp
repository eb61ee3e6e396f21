/*
 * Renders bitmaps through DayNightShader, set as a filter on a holder sprite, and checks the
 * pixels read back. The first test compares chosen phases with colours worked out on the CPU, for
 * opaque and for half-transparent white. The second takes the per-pixel tint as its reference and
 * demands the same picture from the per-vertex tint. In both, the phase is set before a frame is
 * drawn, and the filter is taken off the holder at the end.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "game/shader/DayNightShader.h"
#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/ShaderParameter.h"
#include "kit/display/Sprite.h"
#include "kit/display/opengl/GLRenderer.h"
#include "kit/filters/ShaderFilter.h"
#include "tests/kit/gpu/GpuFixture.h"
#include "tests/kit/gpu/RendererSwitches.h"

namespace {

using gputest::near;

using DayNightShaderTest = gputest::Gpu;

// Expected pixel over a black background: the tint is multiplied by alpha, while the result itself
// is opaque. With alpha 1, a red of 0.98 gives 249.9, rounded to 250.
std::uint32_t scaled(double alpha, double r, double g, double b) {
    auto channel = [&](double v) { return static_cast<std::uint32_t>(std::lround(v * alpha * 255)); };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

TEST_F(DayNightShaderTest, TintsByPhaseAndKeepsAlpha) {
    auto shader = std::make_shared<game::shader::DayNightShader>();
    ASSERT_TRUE(shader->uPhase);
    EXPECT_EQ(shader->uPhase->value, std::vector<double>{0});
    auto holder = std::make_shared<kit::display::Sprite>();
    auto white = std::make_shared<kit::display::Bitmap>(
        std::make_shared<kit::display::BitmapData>(8, 8, true, 0xFFFFFFFF));
    holder->addChild(white);
    auto half = std::make_shared<kit::display::Bitmap>(
        std::make_shared<kit::display::BitmapData>(8, 8, true, 0x80FFFFFF));
    // The first square is 8 wide, so this leaves a gap of two pixels; the samples at x 3 and x 13
    // both fall 3 pixels inside their squares.
    half->set_x(10);
    holder->addChild(half);
    holder->set_filters(
        kit::display::DisplayObject::FilterList{std::make_shared<kit::filters::ShaderFilter>(shader)});
    stage->addChild(holder);

    struct Row {
        double phase;
        double r, g, b;  // tint times brightness
    };
    // Phase 0.9999 expects the colours of phase 0, so the day wraps round without a jump. At 0.625
    // red is 0.89 * 0.85 = 0.7565, which is 193 of 255.
    const Row rows[] = {
        {0, 0.98, 0.9506, 0.9016},
        {0.25, 1, 1, 1},
        {0.625, 0.89 * 0.85, 0.855 * 0.85, 0.865 * 0.85},
        {0.875, 0.89 * 0.88, 0.9 * 0.88, 0.935 * 0.88},
        {0.9999, 0.98, 0.9506, 0.9016},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.phase);
        shader->setPhase(row.phase);
        auto f = frame();
        ASSERT_TRUE(f);
        EXPECT_TRUE(near(f->getPixel32(3, 3), scaled(1, row.r, row.g, row.b)));
        // 128 / 255 is the alpha byte 0x80 of the second square; the tolerance leaves room for
        // rounding when colour is multiplied by alpha.
        EXPECT_TRUE(near(f->getPixel32(13, 3), scaled(128.0 / 255, row.r, row.g, row.b), 2));
    }
    holder->set_filters(std::nullopt);
}

// The tint worked out once a vertex gives the picture of the tint worked out at every pixel, also
// where the renderer builds it without GLSL 1.30, at each quarter of the day and between them.
TEST_F(DayNightShaderTest, TheTintOnceAVertexIsTheTintAtEveryPixel) {
    auto colours = std::make_shared<kit::display::BitmapData>(16, 16, true, 0);
    // Rows 0 to 11 are opaque and rows 12 to 15 have alpha 0x4C to 0x4F, so one picture covers
    // both cases with many different colours.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            colours->setPixel32(x, y,
                                std::uint32_t(y < 12 ? 0xFF : 0x40 + y) << 24 | std::uint32_t(x * 17) << 16 |
                                    std::uint32_t(y * 16) << 8 | std::uint32_t((x ^ y) * 17));
    auto holder = std::make_shared<kit::display::Sprite>();
    auto picture = std::make_shared<kit::display::Bitmap>(colours);
    picture->set_scaleX(4);
    picture->set_scaleY(4);
    holder->addChild(picture);
    stage->addChild(holder);
    const double phases[] = {0, 0.1, 0.25, 0.3712, 0.5, 0.625, 0.75, 0.8, 0.9999};
    struct Way {
        bool onceAVertex, refuse;
    };
    // The per-pixel way has to come first, because its pictures become the reference for the other
    // two.
    const Way ways[] = {{false, false}, {true, false}, {true, true}};
    std::vector<std::vector<std::uint8_t>> expected;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.onceAVertex ? (way.refuse ? "once a vertex, GLSL 1.20" : "once a vertex")
                                     : "each pixel");
        auto shader = std::make_shared<game::shader::DayNightShader>(way.onceAVertex);
        holder->set_filters(
            kit::display::DisplayObject::FilterList{std::make_shared<kit::filters::ShaderFilter>(shader)});
        // GL calls act on the current context, so the window's is made current before a renderer
        // exists.
        window->get_platformWindow().makeCurrent();
        auto renderer = std::make_unique<kit::display::opengl::GLRenderer>();
        // Chosen before the first drawing, so that the shader is built under this setting.
        renderer->__refuseGlsl130(way.refuse);
        for (std::size_t i = 0; i < std::size(phases); ++i) {
            SCOPED_TRACE(phases[i]);
            shader->setPhase(phases[i]);
            auto rows = drawnBy(*renderer);
            EXPECT_EQ(renderer->shaderError(*shader), std::nullopt);
            // The first way fills one picture per phase; later ways find index i already there and
            // compare with it.
            if (expected.size() <= i)
                expected.push_back(rows);
            else
                EXPECT_EQ(gputest::firstDifference(rows, expected[i], W, H), "");
        }
        renderer->releaseGL();
    }
    // The phases do tint: the first quarter's start and its end differ.
    EXPECT_NE(gputest::firstDifference(expected[0], expected[2], W, H), "");
    holder->set_filters(std::nullopt);
}

}  // namespace
