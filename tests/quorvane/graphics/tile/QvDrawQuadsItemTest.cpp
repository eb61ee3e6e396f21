/*
 * Queues quads in a batch, renders them through a fixture camera and reads back the commands
 * recorded on its canvas. Each quad adds to parallel arrays of rectangles, matrices, alphas and,
 * in a coloured batch, colour values, so the tests check lengths as well as contents. A render
 * leaves four commands in a fixed order (blend mode, shader fill, quads, end of fill), and the
 * tests pick them out by position. The draw-call counter is static and outlives a test, so it is
 * compared with a value taken beforehand. The last two tests check static helpers of the base item
 * and need no camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/display/Graphics.h"
#include "kit/display/GraphicsShader.h"
#include "kit/display/Sprite.h"
#include "kit/geom/ColorTransform.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/graphics/tile/QvGraphicsShader.h"
#include "quorvane/math/QvMatrix.h"
#include "runtime/Error.h"
#include "tests/quorvane/support/DrawFixture.h"

namespace quorvane::graphics::tile {
namespace {

using kit::display::GraphicsBeginShaderFill;
using kit::display::GraphicsDrawQuads;
using kit::display3D::Context3DTextureFilter;

class QvDrawQuadsItemTest : public quorvane::testbed::DrawFixture {};

// A batch stores alphas and colours four times per quad, so {10, 20, 30, -40} becomes the 16
// numbers expected for one quad.
std::vector<double> repeat4(std::vector<double> values) {
    std::vector<double> out;
    for (int i = 0; i < 4; ++i) out.insert(out.end(), values.begin(), values.end());
    return out;
}

TEST_F(QvDrawQuadsItemTest, AddQuadAppendsPerQuadValues) {
    auto g = graphic("g");
    auto f = frame(*g, 2, 4, 16, 8);
    // The frame's rectangle and this matrix are stored apart: the doubled height and the shift by
    // (10, 20) show up in transforms and leave rects at 2, 4, 16, 8.
    const math::QvMatrix m(1, 0, 0, 2, 10, 20);
    // Only the multiplier 0.7 moves to the alphas, with a 1 left in its place. The alpha offset of
    // -40 stays among the offsets.
    const kit::geom::ColorTransform tinted(0.5, 0.25, 1, 0.7, 10, 20, 30, -40);
    struct Row {
        const char* name;
        bool colored;
        const kit::geom::ColorTransform* transform;
        std::vector<double> alphas;
        // Unset means that the uncoloured batch holds no colour array at all, which the comparison
        // tells apart from an empty one.
        std::optional<std::vector<double>> multipliers, offsets;
    };
    const std::vector<Row> rows = {
        {"plain", false, nullptr, {1, 1, 1, 1}, std::nullopt, std::nullopt},
        // The alpha multiplier goes only to the alphas.
        {"tinted",
         true,
         &tinted,
         {0.7, 0.7, 0.7, 0.7},
         repeat4({0.5, 0.25, 1, 1}),
         repeat4({10, 20, 30, -40})},
        {"coloured batch, no transform",
         true,
         nullptr,
         {1, 1, 1, 1},
         repeat4({1, 1, 1, 1}),
         repeat4({0, 0, 0, 0})},
    };
    for (const Row& row : rows) {
        QvDrawQuadsItem batch;
        // Set before the quad is added, because addQuad reads it. A coloured batch writes neutral
        // values, multipliers of 1 and offsets of 0, even for a quad without a transform, which
        // keeps the colour arrays in step with the quads.
        batch.colored = row.colored;
        batch.addQuad(*f, m, row.transform);
        EXPECT_EQ(batch.rects->values(), (std::vector<double>{2, 4, 16, 8})) << row.name;
        EXPECT_EQ(batch.transforms->values(), (std::vector<double>{1, 0, 0, 2, 10, 20})) << row.name;
        EXPECT_EQ(*batch.alphas, row.alphas) << row.name;
        EXPECT_EQ(batch.colorMultipliers, row.multipliers) << row.name;
        EXPECT_EQ(batch.colorOffsets, row.offsets) << row.name;
    }
}

TEST_F(QvDrawQuadsItemTest, OneDrawCallPerNonEmptyBatch) {
    auto camera = make();
    auto g = graphic("g");
    auto f = frame(*g, 0, 0, 8, 8);
    QvDrawQuadsItem batch;
    batch.graphics = g;
    batch.blend = kit::display::BlendMode::ADD;
    const int before = QvDrawBaseItem::drawCalls;
    // With no quads queued, render must neither count a draw call nor record a command, not even
    // the blend mode.
    batch.render(*camera);
    EXPECT_EQ(QvDrawBaseItem::drawCalls, before);
    EXPECT_TRUE(camera->canvas->get_graphics().__commands().empty());

    const math::QvMatrix identity;
    // A thousand quads still make one draw call. At four rectangle values, six matrix values and
    // four alphas each, they give the 4000, 6000 and 4000 checked below.
    for (int i = 0; i < 1000; ++i) batch.addQuad(*f, identity, nullptr);
    batch.render(*camera);
    EXPECT_EQ(QvDrawBaseItem::drawCalls, before + 1);
    const auto& commands = camera->canvas->get_graphics().__commands();
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(std::get<kit::display::GraphicsOverrideBlendMode>(commands[0]).blendMode,
              kit::display::BlendMode::ADD);
    const auto& fill = std::get<GraphicsBeginShaderFill>(commands[1]);
    EXPECT_EQ(fill.shader, g->shader);
    EXPECT_FALSE(fill.matrix);
    const auto& quads = std::get<GraphicsDrawQuads>(commands[2]);
    EXPECT_EQ(quads.rects.size(), 4000u);
    // Without indices the rectangles are drawn in the order they were added.
    EXPECT_FALSE(quads.indices);
    ASSERT_TRUE(quads.transforms);
    EXPECT_EQ(quads.transforms->size(), 6000u);
    EXPECT_TRUE(std::holds_alternative<kit::display::GraphicsEndFill>(commands[3]));

    const auto& snapshot = fill.parameters;
    ASSERT_TRUE(snapshot.input("bitmap"));
    EXPECT_EQ(snapshot.input("bitmap")->bitmap, g->bitmap);
    EXPECT_EQ(snapshot.floatValue("alpha")->value().size(), 4000u);
    // The flag is set even though each quad used the identity matrix, so it does not depend on the
    // matrix values.
    EXPECT_EQ(*snapshot.boolValue("hasTransform"), std::vector<bool>{true});
    EXPECT_EQ(*snapshot.boolValue("hasColorTransform"), std::vector<bool>{false});
}

// The fill's stand-in program: the kit's plain one while every quad's alpha is 1, the batch's
// leaner one when any is not, none with a colour transform.
TEST_F(QvDrawQuadsItemTest, AnOpaqueBatchFillsWithThePlainProgram) {
    auto camera = make();
    auto g = graphic("g");
    auto f = frame(*g, 0, 0, 8, 8);
    // The transform named red keeps alpha at 1 and halves the green, so no alpha below 1 plays a
    // part in the coloured row.
    const kit::geom::ColorTransform half(1, 1, 1, 0.5), red(1, 0.5, 1, 1);
    const auto& plain = kit::display::GraphicsShader::__plainProgram();
    struct Row {
        const char* name;
        const kit::geom::ColorTransform* second;  // the second quad's transform, the first has none
        bool colored;
        int expected;  // 0: none, 1: the batch's leaner program, 2: the plain one
    } rows[] = {{"all at alpha 1", nullptr, false, 2},
                {"one at half alpha", &half, false, 1},
                {"coloured", &red, true, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one camera. Without this the commands of earlier rows would stay in front
        // and position 1 would show the first row's fill.
        camera->canvas->get_graphics().clear();
        QvDrawQuadsItem batch;
        batch.graphics = g;
        batch.colored = row.colored;
        const math::QvMatrix identity;
        // The first quad is opaque in each row, so the second one decides. With half, the alphas
        // are four times 1 and four times 0.5, and that one quad is enough to rule out the plain
        // program for the whole batch.
        batch.addQuad(*f, identity, nullptr);
        batch.addQuad(*f, identity, row.second);
        batch.render(*camera);
        const auto& commands = camera->canvas->get_graphics().__commands();
        ASSERT_EQ(commands.size(), 4u);
        const auto& chosen = std::get<GraphicsBeginShaderFill>(commands[1]).parameters.neutralProgram;
        // The plain program is recognised by identity, as the shared one fetched above. Whatever
        // else is not null counts as the leaner program.
        EXPECT_EQ(chosen == nullptr ? 0 : chosen == plain ? 2 : 1, row.expected);
        // Choosing the plain program does not drop the alphas: two quads keep their eight values
        // in each row.
        EXPECT_EQ(batch.alphas->size(), 8u);
    }
}

TEST_F(QvDrawQuadsItemTest, TextureFilterFollowsEitherSmoothingFlag) {
    auto g = graphic("g");
    auto f = frame(*g, 0, 0, 8, 8);
    struct Row {
        bool cameraSmooth, batchSmooth;
        Context3DTextureFilter filter;
    };
    const Row rows[] = {{false, false, Context3DTextureFilter::NEAREST},
                        {true, false, Context3DTextureFilter::LINEAR},
                        {false, true, Context3DTextureFilter::LINEAR},
                        {true, true, Context3DTextureFilter::LINEAR}};
    for (const Row& row : rows) {
        // A new camera for each row starts with an empty canvas, so position 1 is this row's fill.
        auto camera = make();
        camera->set_antialiasing(row.cameraSmooth);
        QvDrawQuadsItem batch;
        batch.graphics = g;
        batch.antialiasing = row.batchSmooth;
        batch.addQuad(*f, math::QvMatrix(), nullptr);
        batch.render(*camera);
        const auto& fill = std::get<GraphicsBeginShaderFill>(camera->canvas->get_graphics().__commands()[1]);
        // On a failure the two flags are printed as digits, for example 10 for a smooth camera
        // with a plain batch.
        EXPECT_EQ(fill.parameters.input("bitmap")->filter, row.filter) << row.cameraSmooth << row.batchSmooth;
    }
}

TEST_F(QvDrawQuadsItemTest, ColouredBatchHandsItsColourArraysToTheShader) {
    auto camera = make();
    auto g = graphic("g");
    auto f = frame(*g, 0, 0, 8, 8);
    QvDrawQuadsItem batch;
    batch.graphics = g;
    // This flag alone turns on both colour arrays; colored is left untouched. The multipliers are
    // filled too, with 1, because the shader is handed both arrays together.
    batch.hasColorOffsets = true;
    const kit::geom::ColorTransform offsets(1, 1, 1, 1, 0, 0, 0, 255);
    batch.addQuad(*f, math::QvMatrix(), &offsets);
    batch.render(*camera);
    const auto& snapshot =
        std::get<GraphicsBeginShaderFill>(camera->canvas->get_graphics().__commands()[1]).parameters;
    EXPECT_EQ(*snapshot.boolValue("hasColorTransform"), std::vector<bool>{true});
    EXPECT_EQ(*snapshot.floatValue("colorOffset"), repeat4({0, 0, 0, 255}));
    EXPECT_EQ(*snapshot.floatValue("colorMultiplier"), repeat4({1, 1, 1, 1}));
}

TEST_F(QvDrawQuadsItemTest, NoShaderThrows) {
    auto camera = make();
    auto g = graphic("g");
    auto f = frame(*g, 0, 0, 8, 8);
    QvDrawQuadsItem batch;
    batch.graphics = g;
    batch.addQuad(*f, math::QvMatrix(), nullptr);
    // Taken away only after the quad is queued, so the error has to come from render, which looks
    // up the shader at draw time: the batch's own or the graphic's.
    g->shader = nullptr;
    try {
        batch.render(*camera);
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Attempted to render an invalid QvDrawItem, did you destroy a cached sprite?");
    }
    // Its own shader serves instead.
    batch.shader = std::make_shared<QvGraphicsShader>();
    EXPECT_NO_THROW(batch.render(*camera));
}

TEST_F(QvDrawQuadsItemTest, ResetEmptiesBuffersAndKeepsSettings) {
    auto g = graphic("g");
    auto f = frame(*g, 0, 0, 8, 8);
    QvDrawQuadsItem batch;
    auto shader = std::make_shared<QvGraphicsShader>();
    batch.graphics = g;
    batch.shader = shader;
    batch.colored = true;
    batch.antialiasing = true;
    batch.blend = kit::display::BlendMode::SCREEN;
    for (int i = 0; i < 50; ++i) batch.addQuad(*f, math::QvMatrix(), nullptr);
    // The address and capacity are noted while the buffers hold 50 quads, to tell emptying a
    // buffer from replacing it.
    const double* storage = batch.rects->data();
    const std::size_t capacity = batch.colorMultipliers->capacity();
    batch.reset();
    EXPECT_TRUE(batch.rects->empty());
    EXPECT_TRUE(batch.transforms->empty());
    EXPECT_TRUE(batch.alphas->empty());
    EXPECT_TRUE(batch.colorMultipliers->empty());
    EXPECT_EQ(batch.colorMultipliers->capacity(), capacity);
    // Reset lets go of the graphic and turns smoothing off, while the shader, the colour flag, the
    // blend mode and the type carry over to the next use.
    EXPECT_FALSE(batch.graphics);
    EXPECT_FALSE(batch.antialiasing);
    EXPECT_EQ(batch.shader, shader);
    EXPECT_TRUE(batch.colored);
    EXPECT_EQ(batch.blend, kit::display::BlendMode::SCREEN);
    EXPECT_EQ(batch.type, QvDrawItemType::TILES);
    batch.addQuad(*f, math::QvMatrix(), nullptr);
    // One quad fits in the storage grown for 50, so an unchanged address shows that the buffer was
    // reused.
    EXPECT_EQ(batch.rects->data(), storage);

    batch.dispose();
    // Unlike reset, dispose gives up the buffers themselves and the type, so a null check is
    // needed before they are touched. The shader survives this as well.
    EXPECT_FALSE(batch.rects);
    EXPECT_FALSE(batch.type);
    EXPECT_EQ(batch.shader, shader);
    batch.addQuad(*f, math::QvMatrix(), nullptr);  // disposed: nothing, no crash
}

TEST(QvDrawBaseItem, BlendToIntIsAlwaysZero) {
    EXPECT_EQ(QvDrawBaseItem::blendToInt(std::nullopt), 0);
    // Walks the modes by number from 0 up to SUBTRACT; a mode numbered above it would not be
    // covered.
    for (int mode = 0; mode <= int(kit::display::BlendMode::SUBTRACT); ++mode)
        EXPECT_EQ(QvDrawBaseItem::blendToInt(kit::display::BlendMode(mode)), 0) << mode;
}

TEST(QvDrawBaseItem, SetParameterValueSetsTheFirstElement) {
    kit::display::ShaderParameter<bool> p("flag", kit::display::ShaderParameterType::BOOL, true);
    // On the newly made parameter this results in an array of one element. On {true, true} the
    // second call changes index 0 only and leaves the rest of the array alone.
    QvDrawBaseItem::setParameterValue(p, true);
    EXPECT_EQ(*p.value, std::vector<bool>{true});
    p.value = std::vector<bool>{true, true};
    QvDrawBaseItem::setParameterValue(p, false);
    EXPECT_EQ(*p.value, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace quorvane::graphics::tile
