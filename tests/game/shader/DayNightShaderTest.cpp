#include <cmath>
#include <memory>
#include <vector>

#include "game/shader/DayNightShader.h"
#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/ShaderParameter.h"
#include "kit/display/Sprite.h"
#include "kit/filters/ShaderFilter.h"
#include "tests/kit/gpu/GpuFixture.h"

namespace {

using gputest::near;

using DayNightShaderTest = gputest::Gpu;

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
    half->set_x(10);
    holder->addChild(half);
    holder->set_filters(
        kit::display::DisplayObject::FilterList{std::make_shared<kit::filters::ShaderFilter>(shader)});
    stage->addChild(holder);

    struct Row {
        double phase;
        double r, g, b;  // tint times brightness
    };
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
        EXPECT_TRUE(near(f->getPixel32(13, 3), scaled(128.0 / 255, row.r, row.g, row.b), 2));
    }
    holder->set_filters(std::nullopt);
}

}  // namespace
