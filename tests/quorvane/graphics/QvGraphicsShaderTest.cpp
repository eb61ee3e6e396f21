#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/_Vector/FloatVector.h"
#include "kit/display/Graphics.h"
#include "kit/display/GraphicsShader.h"
#include "kit/display/Shape.h"
#include "kit/display/opengl/GLRenderer.h"
#include "kit/geom/ColorTransform.h"
#include "quorvane/graphics/tile/QvGraphicsShader.h"
#include "tests/kit/gpu/GpuFixture.h"

namespace {

using gputest::near;
using kit::_Vector::FloatVector;
using kit::display::BitmapData;
using quorvane::graphics::tile::QvGraphicsShader;

class QvGraphicsShaderGpu : public gputest::Gpu {
protected:
    struct Batch {
        double alpha = 1;
        bool transform = true;
        bool coloured = false;
        bool neutral = false;  // the batch program may stand in a leaner twin
        bool opaque = false;   // and, every alpha of the batch being 1, the kit's plain program
        std::vector<double> multiplier{1, 1, 1, 1};
        std::vector<double> offset{0, 0, 0, 0};
    };

    // One 8 × 8 quad of a one-pixel texture at (x, 0) through its own shader; the pixel in its middle.
    std::shared_ptr<kit::display::Shape> quad(std::uint32_t texel, const Batch& b, double x) {
        auto shader = std::make_shared<QvGraphicsShader>();
        shader->bitmap->input = std::make_shared<BitmapData>(1, 1, true, texel);
        shader->alpha->value = std::vector<double>(4, b.alpha);
        shader->hasTransform->value = std::vector<bool>{b.transform};
        shader->hasColorTransform->value = std::vector<bool>{b.coloured};
        std::vector<double> m, o;
        for (int i = 0; i < 4; ++i) {
            m.insert(m.end(), b.multiplier.begin(), b.multiplier.end());
            o.insert(o.end(), b.offset.begin(), b.offset.end());
        }
        shader->colorMultiplier->value = m;
        shader->colorOffset->value = o;
        auto shape = std::make_shared<kit::display::Shape>();
        FloatVector rects{0, 0, 1, 1}, transforms{8, 0, 0, 8, x, 0};
        if (b.neutral) shader->__selectNeutralProgram(b.coloured, b.opaque);
        shape->get_graphics().beginShaderFill(shader);
        shape->get_graphics().drawQuads(rects, nullptr, &transforms);
        shape->get_graphics().endFill();
        shaders.push_back(shader);
        stage->addChild(shape);
        return shape;
    }

    std::vector<std::shared_ptr<QvGraphicsShader>> shaders;
};

TEST_F(QvGraphicsShaderGpu, BatchAlphaAndColourTransform) {
    quad(0xFF336699, {.alpha = 0, .transform = false}, 0);  // no transform at all: the texel as it is
    quad(0xFF336699, {.alpha = 0.5}, 10);
    // An offset of 255 adds a full 1.0; the multiplier's alpha changes nothing.
    quad(0xFF336699, {.coloured = true, .multiplier = {0, 0, 0, 0}, .offset = {255, 0, 0, 0}}, 20);
    // A transparent texel stays transparent black under any transform.
    quad(0x00000000, {.coloured = true, .offset = {255, 255, 255, 255}}, 30);
    // Alpha taken to 0 gives transparent black even with colour offsets.
    quad(0xFFFFFFFF, {.coloured = true, .offset = {0, 255, 0, -255}}, 40);
    quad(0xFF336699, {.alpha = 0.5, .coloured = true, .multiplier = {1, 1, 0, 1}}, 50);

    auto f = frame();
    ASSERT_TRUE(f);
    for (const auto& shader : shaders) EXPECT_EQ(window->renderer().shaderError(*shader), std::nullopt);
    EXPECT_TRUE(near(f->getPixel32(4, 4), 0xFF336699));
    EXPECT_TRUE(near(f->getPixel32(14, 4), 0xFF1A334D));
    EXPECT_TRUE(near(f->getPixel32(24, 4), 0xFFFF0000));
    EXPECT_EQ(f->getPixel32(34, 4), 0xFF000000u);
    EXPECT_EQ(f->getPixel32(44, 4), 0xFF000000u);
    EXPECT_TRUE(near(f->getPixel32(54, 4), 0xFF1A3300));
}

// The batch transform composes with the display object's own, the object's first.
TEST_F(QvGraphicsShaderGpu, ComposesWithTheDisplayObjectsTransform) {
    auto shape =
        quad(0xFF808080, {.coloured = true, .multiplier = {0.5, 1, 1, 1}, .offset = {0, 0, 64, 0}}, 0);
    kit::geom::ColorTransform ct(1, 1, 1, 1, 100, 0, 0, 0);
    shape->get_transform().set_colorTransform(ct);
    auto f = frame();
    ASSERT_TRUE(f);
    // red: 0.502 * 0.5 + 100/255 * 0.5; blue: 0.502 + 64/255
    EXPECT_TRUE(near(f->getPixel32(4, 4), 0xFF7280C0, 2));
}

// The leaner twin of a batch without colour transform draws the batch program's pixels, also under
// the display object's alpha and colour transform; it is offered only for the batch program's texts.
TEST_F(QvGraphicsShaderGpu, ANeutralBatchDrawsTheBatchProgramsPixels) {
    const std::uint32_t texels[] = {0xFF336699, 0x80402010, 0x00000000, 0xFFFFFFFF};
    const double alphas[] = {1, 0.5, 0.25, 0};
    for (int i = 0; i < 4; ++i) {
        quad(texels[i], {.alpha = alphas[i]}, 16.0 * i);
        quad(texels[i], {.alpha = alphas[i], .neutral = true}, 16.0 * i + 8);
    }
    auto full = quad(0xFF808080, {.alpha = 0.5}, 64);
    auto lean = quad(0xFF808080, {.alpha = 0.5, .neutral = true}, 72);
    const kit::geom::ColorTransform ct(0.5, 1, 1, 0.5, 0, 0, 64, 0);
    full->get_transform().set_colorTransform(ct);
    lean->get_transform().set_colorTransform(ct);
    auto faded = quad(0xFF336699, {.neutral = true}, 80);
    faded->set_alpha(0.5);
    ASSERT_NE(shaders[1]->__neutralProgram, nullptr);

    auto f = frame();
    ASSERT_TRUE(f);
    for (int x = 4; x < 80; x += 16) EXPECT_EQ(f->getPixel32(x, 4), f->getPixel32(x + 8, 4)) << x;
    EXPECT_TRUE(near(f->getPixel32(84, 4), 0xFF1A334D));

    QvGraphicsShader coloured;
    coloured.__selectNeutralProgram(true);
    EXPECT_EQ(coloured.__neutralProgram, nullptr);
    QvGraphicsShader own(std::nullopt, std::string(QvGraphicsShader::fragmentSource) + "\n");
    own.__selectNeutralProgram(false);
    EXPECT_EQ(own.__neutralProgram, nullptr);
    shaders[1]->__selectNeutralProgram(true);
    EXPECT_EQ(shaders[1]->__neutralProgram, nullptr);
}

// A batch whose alphas are all 1 draws through the kit's plain program the batch program's pixels,
// as texels at full alpha, and under the display object's alpha and colour transform; a colour
// transform of the batch's or texts of its own keep it off.
TEST_F(QvGraphicsShaderGpu, AnOpaqueBatchDrawsTheBatchProgramsPixelsThroughThePlainProgram) {
    const std::uint32_t texels[] = {0xFF336699, 0x80402010, 0x00000000, 0xFFFFFFFF};
    for (int i = 0; i < 4; ++i) {
        quad(texels[i], {}, 16.0 * i);
        quad(texels[i], {.neutral = true, .opaque = true}, 16.0 * i + 8);
    }
    auto full = quad(0xFF808080, {}, 64);
    auto lean = quad(0xFF808080, {.neutral = true, .opaque = true}, 72);
    const kit::geom::ColorTransform ct(0.5, 1, 1, 0.5, 0, 0, 64, 0);
    full->get_transform().set_colorTransform(ct);
    lean->get_transform().set_colorTransform(ct);
    auto fadedFull = quad(0xFF336699, {}, 80);
    auto fadedLean = quad(0xFF336699, {.neutral = true, .opaque = true}, 88);
    fadedFull->set_alpha(0.5);
    fadedLean->set_alpha(0.5);
    const auto& plain = kit::display::GraphicsShader::__plainProgram();
    ASSERT_EQ(shaders[1]->__neutralProgram, plain);

    auto f = frame();
    ASSERT_TRUE(f);
    EXPECT_GT(window->renderer().frameStats().texelDraws, 0);
    for (int x = 4; x < 96; x += 16) EXPECT_EQ(f->getPixel32(x, 4), f->getPixel32(x + 8, 4)) << x;

    QvGraphicsShader coloured;
    coloured.__selectNeutralProgram(true, true);
    EXPECT_EQ(coloured.__neutralProgram, nullptr);
    QvGraphicsShader own(std::nullopt, std::string(QvGraphicsShader::fragmentSource) + "\n");
    own.__selectNeutralProgram(false, true);
    EXPECT_EQ(own.__neutralProgram, nullptr);
    shaders[1]->__selectNeutralProgram(false, false);
    EXPECT_NE(shaders[1]->__neutralProgram, nullptr);
    EXPECT_NE(shaders[1]->__neutralProgram, plain);
    shaders[1]->__selectNeutralProgram(false, true);
    shaders[1]->__selectNeutralProgram(true);
    EXPECT_EQ(shaders[1]->__neutralProgram, nullptr);
}

TEST(QvGraphicsShader, ProgramTextsAndParameters) {
    QvGraphicsShader batch;
    EXPECT_EQ(*batch.glVertexSource, QvGraphicsShader::vertexSource);
    EXPECT_EQ(*batch.glFragmentSource, QvGraphicsShader::fragmentSource);
    EXPECT_EQ(std::string(QvGraphicsShader::fragmentSource).rfind(QvGraphicsShader::fragmentHeader, 0), 0u);
    EXPECT_TRUE(batch.__isGenerated);
    EXPECT_EQ(batch.data.at("alpha"), batch.alpha);
    EXPECT_EQ(batch.data.at("hasTransform"), batch.hasTransform);

    const std::string own = std::string(QvGraphicsShader::fragmentHeader) +
                            "uniform float uPhase;\nvoid main(void) { gl_FragColor = "
                            "quorvane_texture2D(bitmap, kit_TextureCoordv) * uPhase; }\n";
    QvGraphicsShader tinted(std::nullopt, own);
    EXPECT_EQ(*tinted.glFragmentSource, own);
    EXPECT_EQ(*tinted.glVertexSource, QvGraphicsShader::vertexSource);
    EXPECT_NE(tinted.floatParameter("uPhase"), nullptr);
    EXPECT_NE(tinted.colorOffset, nullptr);
}

}  // namespace
