/*
 * Records drawings in Graphics, plays them in software into a BitmapData with draw, and compares
 * pixels, recorded commands and bounds with expected values. Pixels are packed as ARGB, and most
 * targets start out transparent, so an untouched pixel reads 0. A fill applies to what is drawn up
 * to endFill, and shader values count as they stand when a call is recorded, which is why the
 * shader tests change them between calls. Later tests compare two ways of reaching the same
 * result, such as bounds read late or after every call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/Graphics.h"
#include "kit/display/Shader.h"
#include "kit/display/Shape.h"
#include "kit/display/Sprite.h"

using namespace kit::display;
using kit::_Vector::FloatVector;
using kit::_Vector::IntVector;
using kit::geom::ColorTransform;
using kit::geom::Matrix;
using kit::geom::Rectangle;

namespace {

// Alpha is the top byte, so the shift leaves a value from 0 to 255.
std::uint32_t alphaAt(const BitmapData& b, int x, int y) { return b.getPixel32(x, y) >> 24; }

TEST(GraphicsDraw, FilledShapesCoverTheirPixels) {
    Sprite s;
    auto& g = s.get_graphics();
    g.beginFill(0xFF0000);
    g.drawRect(2, 2, 4, 3);
    g.endFill();
    g.beginFill(0x0000FF, 1);
    g.drawCircle(15, 15, 4);
    g.endFill();
    BitmapData target(20, 20, true, 0);
    target.draw(s);
    // The rectangle covers columns 2 to 5 and rows 2 to 4; its right edge at 6 and bottom edge at
    // 5 belong to the next pixels, which must stay empty.
    EXPECT_EQ(target.getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(5, 4), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(6, 4), 0u);
    EXPECT_EQ(target.getPixel32(5, 5), 0u);
    EXPECT_EQ(target.getPixel32(15, 15), 0xFF0000FFu);  // centre of the circle
    EXPECT_EQ(target.getPixel32(15, 12), 0xFF0000FFu);  // just inside the top
    EXPECT_EQ(target.getPixel32(11, 11), 0u);           // the square's corner, outside the circle
    // The pixel spans 12 to 13 both ways. Its inner corner is about 2.8 from the centre (15, 15)
    // and its outer one about 4.2, so a radius of 4 cuts through it and gives partial alpha.
    std::uint32_t edge = alphaAt(target, 12, 12);       // straddles the edge
    EXPECT_GT(edge, 0u);
    EXPECT_LT(edge, 255u);
    EXPECT_EQ(target.getPixel(12, 12), 0x0000FFu);  // partly covered, colour still pure
}

TEST(GraphicsDraw, LinesAndTranslucentFill) {
    Shape shape;
    auto& g = shape.get_graphics();
    // A thickness of 2 centred on y = 4 covers 3 to 5, that is rows 3 and 4 in full and nothing of
    // rows 2 and 5.
    g.lineStyle(2, 0x00FF00);
    g.moveTo(0, 4);
    g.lineTo(8, 4);
    // Without arguments this switches the line off, so the rectangle below gets no outline.
    g.lineStyle();
    g.beginFill(0xFFFFFF, 0.5);
    g.drawRect(0, 8, 2, 2);
    g.endFill();
    BitmapData target(10, 10, false, 0xFF000000);
    target.draw(shape);
    EXPECT_EQ(target.getPixel32(4, 3), 0xFF00FF00u);
    EXPECT_EQ(target.getPixel32(4, 4), 0xFF00FF00u);
    EXPECT_EQ(target.getPixel32(4, 2), 0xFF000000u);
    EXPECT_EQ(target.getPixel32(4, 5), 0xFF000000u);
    // Half of white over black is 127.5, so rounding either way is accepted.
    std::uint32_t grey = target.getPixel(1, 9) & 0xFF;
    EXPECT_GE(grey, 127u);
    EXPECT_LE(grey, 128u);
}

TEST(GraphicsDraw, EvenOddFillLeavesAHole) {
    Sprite s;
    s.get_graphics().beginFill(0xFFFFFF);
    s.get_graphics().drawRect(0, 0, 6, 6);
    // Drawn before endFill, so both rectangles belong to one fill. A point in the inner one is
    // enclosed twice, an even count, and stays empty.
    s.get_graphics().drawRect(2, 2, 2, 2);
    s.get_graphics().endFill();
    BitmapData target(6, 6, true, 0);
    target.draw(s);
    EXPECT_EQ(target.getPixel32(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(target.getPixel32(2, 2), 0u);
}

// Red and green on top, blue and half-transparent white below. With four different pixels a
// flipped or swapped axis shows up, and the last one shows whether alpha survives.
std::shared_ptr<BitmapData> fourColours() {
    auto tex = std::make_shared<BitmapData>(2, 2, true, 0);
    tex->setPixel32(0, 0, 0xFFFF0000);
    tex->setPixel32(1, 0, 0xFF00FF00);
    tex->setPixel32(0, 1, 0xFF0000FF);
    tex->setPixel32(1, 1, 0x80FFFFFF);
    return tex;
}

TEST(GraphicsDraw, TrianglesUnderABitmapFillAreTextured) {
    Sprite s;
    auto& g = s.get_graphics();
    g.beginBitmapFill(fourColours(), nullptr, false, false);
    FloatVector vertices{0, 0, 4, 0, 0, 4, 4, 4};
    // Two triangles that share the edge from vertex 1 to vertex 2 make up the 4 by 4 square.
    IntVector indices{0, 1, 2, 1, 3, 2};
    // Texture coordinates run from 0 to 1 over the whole picture, so the border between its pixels
    // falls at x = 2 and y = 2.
    FloatVector uv{0, 0, 1, 0, 0, 1, 1, 1};
    g.drawTriangles(vertices, &indices, &uv);
    g.endFill();
    BitmapData target(4, 4, true, 0);
    target.draw(s);
    // Each texture pixel becomes a 2 by 2 block with hard borders, and the diagonal where the
    // triangles meet must leave no gap.
    const std::uint32_t expected[4][4] = {{0xFFFF0000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF00FF00u},
                                          {0xFFFF0000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF00FF00u},
                                          {0xFF0000FFu, 0xFF0000FFu, 0x80FFFFFFu, 0x80FFFFFFu},
                                          {0xFF0000FFu, 0xFF0000FFu, 0x80FFFFFFu, 0x80FFFFFFu}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(target.getPixel32(x, y), expected[y][x]) << x << "," << y;
}

TEST(GraphicsDraw, QuadsPlaceRectanglesOfTheTexture) {
    Sprite s;
    auto& g = s.get_graphics();
    g.beginBitmapFill(fourColours());
    // Four numbers a quad: x, y, width and height within the texture. The first picks the green
    // pixel at (1, 0), the second the blue one at (0, 1).
    FloatVector rects{1, 0, 1, 1, 0, 1, 1, 1};
    // Six numbers a quad, in the order a, b, c, d, tx, ty. The first matrix only moves its quad to
    // (3, 3).
    FloatVector transforms{1, 0, 0, 1, 3, 3, 2, 0, 0, 2, 0, 0};  // second quad doubled at the origin
    g.drawQuads(rects, nullptr, &transforms);
    g.endFill();
    BitmapData target(5, 5, true, 0);
    target.draw(s);
    EXPECT_EQ(target.getPixel32(3, 3), 0xFF00FF00u);
    EXPECT_EQ(target.getPixel32(1, 1), 0xFF0000FFu);
    // The doubled blue quad ends at 2 and the green one starts at 3, so this pixel lies between
    // them.
    EXPECT_EQ(target.getPixel32(2, 2), 0u);
    // The union of a 2 by 2 quad at the origin and a 1 by 1 quad at (3, 3) reaches 4 both ways.
    EXPECT_EQ(s.getBounds(&s), Rectangle(0, 0, 4, 4));
}

// A red and a blue pixel, and a canvas whose shader fills draw one quad of each side by side.
struct TwoPictures {
    std::shared_ptr<BitmapData> red = std::make_shared<BitmapData>(1, 1, true, 0xFFFF0000);
    std::shared_ptr<BitmapData> blue = std::make_shared<BitmapData>(1, 1, true, 0xFF0000FF);
    Sprite canvas;
    FloatVector rect{0, 0, 1, 1};
    // Two numbers a quad are a plain offset; at1 puts its quad one pixel to the right of at0's.
    FloatVector at0{0, 0}, at1{1, 0};

    void expectRedThenBlue() {
        BitmapData target(2, 1, true, 0);
        target.draw(canvas);
        EXPECT_EQ(target.getPixel32(0, 0), 0xFFFF0000u);
        EXPECT_EQ(target.getPixel32(1, 0), 0xFF0000FFu);
    }
};

TEST(GraphicsDraw, ShaderFillsKeepTheValuesOfTheirCall) {
    auto shader = std::make_shared<Shader>();
    // The two sources mix forms the reader has to cope with: directives, both kinds of comment,
    // several names in one declaration, an array, precision qualifiers and a global with a
    // starting value.
    shader->glVertexSource =
        "#version 120\nattribute float alpha; // per vertex\nattribute vec4 colorMultiplier;\n";
    shader->glFragmentSource =
        "uniform sampler2D bitmap;\n/* uniform float hidden; */\nuniform bool hasTransform, "
        "hasColorTransform;\n"
        "uniform mat4 kit_Matrix;\nuniform float weights[3];\n  #ifdef GL_ES\nprecision mediump float;\n  #endif\n"
        "uniform highp vec2 size; float half = 1.0 / 2.0; // uniform int hiddenToo;\n"
        "void main() { gl_FragColor = vec4(half / 1.0); }\n";
    // Reads the declarations from the sources and creates the parameter objects looked up below.
    shader->__initGL();
    auto alpha = shader->floatParameter("alpha");
    ASSERT_TRUE(alpha);
    // Declared as an attribute, so it is not a uniform.
    EXPECT_FALSE(alpha->uniform);
    EXPECT_TRUE(shader->boolParameter("hasColorTransform"));
    EXPECT_TRUE(shader->floatParameter("weights"));
    EXPECT_EQ(shader->floatParameter("kit_Matrix")->type, ShaderParameterType::MATRIX4X4);
    // A declaration inside a comment must not create a parameter, whichever comment style hides
    // it.
    EXPECT_FALSE(shader->data.count("hidden"));
    EXPECT_FALSE(shader->data.count("hiddenToo"));
    EXPECT_EQ(shader->floatParameter("size")->type, ShaderParameterType::FLOAT2);
    // alpha, colorMultiplier, bitmap, hasTransform, hasColorTransform, kit_Matrix, weights and
    // size. The global half is no parameter, and the two commented-out names do not count.
    EXPECT_EQ(shader->data.size(), 8u);
    shader->__initGL();  // reading again keeps the objects
    EXPECT_EQ(shader->floatParameter("alpha"), alpha);

    TwoPictures pictures;
    // The names refer to the members of pictures, so drawing on canvas here is what
    // expectRedThenBlue plays later.
    auto& [red, blue, canvas, rect, at0, at1] = pictures;
    auto& g = canvas.get_graphics();

    shader->input("bitmap")->input = red;
    alpha->value = std::vector<double>{1, 1, 1, 1};
    shader->boolParameter("hasTransform")->value = std::vector<bool>{true};
    // The fill takes a copy of the values at this moment; the changes made below for the second
    // fill must not reach it.
    g.beginShaderFill(shader);
    g.drawQuads(rect, nullptr, &at0);
    g.endFill();

    shader->input("bitmap")->input = blue;
    shader->input("bitmap")->filter = kit::display3D::Context3DTextureFilter::LINEAR;
    alpha->value = std::vector<double>{0.5, 0.5, 0.5, 0.5};
    shader->boolParameter("hasTransform")->value = std::vector<bool>{false};
    g.beginShaderFill(shader);
    g.drawQuads(rect, nullptr, &at1);
    g.endFill();

    // Each draw's shader still holds its fill's values, so it plays with the fill's snapshot.
    EXPECT_FALSE(std::get<GraphicsDrawQuads>(g.__commands()[1]).shaderParameters);
    // The commands run fill, quads, end, fill, quads, end, so the fills are at 0 and 3 and the
    // draws at 1 and 4.
    EXPECT_FALSE(std::get<GraphicsDrawQuads>(g.__commands()[4]).shaderParameters);
    const auto& first = std::get<GraphicsBeginShaderFill>(g.__commands()[0]).parameters;
    EXPECT_EQ(first.input("bitmap")->bitmap, red);
    // The first fill was recorded before the filter became LINEAR, so it keeps NEAREST.
    EXPECT_EQ(first.input("bitmap")->filter, kit::display3D::Context3DTextureFilter::NEAREST);
    EXPECT_EQ(**first.floatValue("alpha"), (std::vector<double>{1, 1, 1, 1}));
    EXPECT_EQ(**first.boolValue("hasTransform"), std::vector<bool>{true});
    const auto& second = std::get<GraphicsBeginShaderFill>(g.__commands()[3]).parameters;
    EXPECT_EQ(second.input("bitmap")->bitmap, blue);

    pictures.expectRedThenBlue();  // software drawing shows each quad's own texture
}

// A shader changed between the fill and a draw gives the draw its own snapshot; a drawing recorded
// again after clear reuses the lists of the one before.
TEST(GraphicsDraw, DrawsUnderAChangedShaderKeepTheirOwnValues) {
    auto shader = std::make_shared<Shader>();
    shader->glVertexSource = "#version 120\nattribute float alpha;\n";
    shader->glFragmentSource = "uniform sampler2D bitmap;\nvoid main() { gl_FragColor = vec4(1.0); }\n";
    shader->__initGL();
    auto alpha = shader->floatParameter("alpha");
    TwoPictures pictures;
    auto& [red, blue, canvas, rect, at0, at1] = pictures;
    auto& g = canvas.get_graphics();
    // Where each list kept its values in the frame before.
    const double* rectsBefore = nullptr;
    const double* fillAlphaBefore = nullptr;
    const double* drawAlphaBefore = nullptr;
    // The first round notes where the lists live, and the second checks that they live there
    // still.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        g.clear();
        shader->input("bitmap")->input = red;
        alpha->value = std::vector<double>{1, 1, 1, 1};
        g.beginShaderFill(shader);
        // Nothing has changed since the fill, so this draw stores no values and plays with the
        // fill's.
        g.drawQuads(rect, nullptr, &at0);
        shader->input("bitmap")->input = blue;
        alpha->value = std::vector<double>{0.5, 0.5, 0.5, 0.5};
        // Picture and alpha now differ from the fill's, so this draw has to store a snapshot.
        // Without it the second quad would come out red as well.
        g.drawQuads(rect, nullptr, &at1);
        g.endFill();

        const auto& fill = std::get<GraphicsBeginShaderFill>(g.__commands()[0]);
        const auto& mine = std::get<GraphicsDrawQuads>(g.__commands()[1]);
        const auto& changed = std::get<GraphicsDrawQuads>(g.__commands()[2]);
        EXPECT_FALSE(mine.shaderParameters);
        // Asserted rather than expected, because the lines below dereference it.
        ASSERT_TRUE(changed.shaderParameters);
        EXPECT_EQ(fill.parameters.input("bitmap")->bitmap, red);
        EXPECT_EQ(changed.shaderParameters->input("bitmap")->bitmap, blue);
        EXPECT_EQ(**changed.shaderParameters->floatValue("alpha"), (std::vector<double>{0.5, 0.5, 0.5, 0.5}));
        const double* fillAlpha = (*fill.parameters.floatValue("alpha"))->data();
        const double* drawAlpha = (*changed.shaderParameters->floatValue("alpha"))->data();
        if (frame == 1) {
            // The same address means that the storage was kept over clear and filled again. Equal
            // values alone could not show that.
            EXPECT_EQ(mine.rects.data(), rectsBefore);
            EXPECT_EQ(fillAlpha, fillAlphaBefore);
            EXPECT_EQ(drawAlpha, drawAlphaBefore);
        }
        // These addresses are only compared in the next round, never read through.
        rectsBefore = mine.rects.data();
        fillAlphaBefore = fillAlpha;
        drawAlphaBefore = drawAlpha;

        // Checked in both rounds, so that reused lists are shown to draw correctly too.
        pictures.expectRedThenBlue();
    }
}

TEST(GraphicsDraw, ChildrenCarryTheirTransformAlphaColourAndScroll) {
    auto tex = std::make_shared<BitmapData>(4, 4, true, 0xFFFFFFFF);
    Sprite root;
    root.set_x(100);  // the root's own placement is left out
    auto bmp = std::make_shared<Bitmap>(tex);
    bmp->set_x(2);
    bmp->set_alpha(0.5);
    // The alpha multiplier here takes the place of the alpha set just before and is not multiplied
    // with it: the pixel below has 0x80, while 0.5 · 0.5 would give 0x40.
    bmp->set_colorTransform(ColorTransform(1, 0, 0, 0.5));
    root.addChild(bmp);
    auto clipped = std::make_shared<Sprite>();
    clipped->get_graphics().beginFill(0x00FF00);
    clipped->get_graphics().drawRect(0, 0, 10, 10);
    clipped->set_y(6);
    // Cuts the 10 by 10 square to 3 by 2. With y = 6 and the shift by 1 it shows in columns 1 to 3
    // and rows 6 and 7.
    clipped->set_scrollRect(Rectangle(0, 0, 3, 2));
    root.addChild(clipped);

    BitmapData target(10, 10, true, 0);
    Matrix shift(1, 0, 0, 1, 1, 0);
    // The matrix places bmp at x = 2 + 1 = 3. If the root's x of 100 counted as well, everything
    // would fall outside the 10-pixel target.
    target.draw(root, &shift);
    EXPECT_EQ(target.getPixel32(3, 0), 0x80FF0000u);  // white tinted red at half alpha
    EXPECT_EQ(target.getPixel32(2, 0), 0u);
    EXPECT_EQ(target.getPixel32(1, 6), 0xFF00FF00u);
    EXPECT_EQ(target.getPixel32(3, 7), 0xFF00FF00u);
    EXPECT_EQ(target.getPixel32(4, 7), 0u);  // cut by the scroll rectangle
    EXPECT_EQ(target.getPixel32(1, 8), 0u);

    BitmapData clippedTarget(10, 10, true, 0);
    // The clip is in the target's coordinates and ends at y = 7: row 6 stays, row 7 goes.
    Rectangle clip(0, 0, 10, 7);
    clippedTarget.draw(root, &shift, nullptr, BlendMode::NORMAL, &clip);
    EXPECT_EQ(clippedTarget.getPixel32(1, 6), 0xFF00FF00u);
    EXPECT_EQ(clippedTarget.getPixel32(1, 7), 0u);

    bmp->set_visible(false);
    BitmapData hidden(10, 10, true, 0);
    hidden.draw(root, &shift);
    EXPECT_EQ(hidden.getPixel32(3, 0), 0u);
}

TEST(GraphicsDraw, BlendOverridesMixWithTheTargetUnlessTheCallBlends) {
    Sprite root;
    auto& g = root.get_graphics();
    // An override holds for the shapes recorded after it, until the next override; nullopt goes
    // back to plain drawing.
    g.overrideBlendMode(BlendMode::SUBTRACT);
    g.beginFill(0x102030);
    g.drawRect(0, 0, 2, 1);
    g.endFill();
    g.overrideBlendMode(BlendMode::INVERT);
    g.beginFill(0xFFFFFF);
    g.drawRect(2, 0, 1, 1);
    g.endFill();
    g.overrideBlendMode(std::nullopt);
    g.beginFill(0x00FF00);
    g.drawRect(3, 0, 1, 1);
    g.endFill();

    BitmapData onto(5, 1, true, 0xFF406080);
    onto.draw(root);
    // Subtracting channel by channel: 0x40 - 0x10 = 0x30, 0x60 - 0x20 = 0x40, 0x80 - 0x30 = 0x50.
    // Inverting takes each channel from 0xFF, so 0x40 becomes 0xBF. The green covers its pixel,
    // and the last pixel is never drawn on.
    EXPECT_EQ(onto.getVector(onto.get_rect()),
              (std::vector<std::uint32_t>{0xFF304050u, 0xFF304050u, 0xFFBF9F7Fu, 0xFF00FF00u, 0xFF406080u}));
    // With a blend mode of its own the call draws the tree apart, where there is nothing to
    // subtract from or invert, and puts that picture down.
    BitmapData apart(5, 1, true, 0xFF406080);
    apart.draw(root, nullptr, nullptr, BlendMode::ADD);
    // Only the green rectangle leaves a mark: 0x60 + 0xFF stops at 0xFF, while red and blue gain
    // nothing.
    EXPECT_EQ(apart.getVector(apart.get_rect()),
              (std::vector<std::uint32_t>{0xFF406080u, 0xFF406080u, 0xFF406080u, 0xFF40FF80u, 0xFF406080u}));
}

}  // namespace

namespace {

// Bounds exactly as recorded: the same bits, not merely near.
std::string boundsText(const std::optional<Rectangle>& r) {
    if (!r) return "none";
    char text[160];
    // The hexadecimal form writes a double without rounding, so a difference in the last bit shows
    // in the text. Each number takes about 24 characters at most, so four of them fit the buffer.
    std::snprintf(text, sizeof text, "%a %a %a %a", r->x, r->y, r->width, r->height);
    return text;
}

}  // namespace

// The quads' corners widen the bounds late, when they are read or before anything else widens
// them, and the bounds come out bit for bit as when each drawQuads widened them at once: as when
// they are read after every call.
TEST(GraphicsDraw, QuadBoundsWorkedOutLateAreTheSame) {
    const FloatVector rects{0.1, 0, 3.3, 1.7, 2, 2, 5.25, 0.5};
    // Six numbers a quad make a full matrix, here one for each of the two rectangles; the pairs in
    // the next list are offsets.
    const FloatVector turned{0.8, 0.6, -0.6, 0.8, 10.3, -4.1, 1.5, 0, 0.2, 0.7, -3.3, 9.9};
    const FloatVector moved{1.1, 2.2, -7.7, 0.3};
    // The first quad gets an x offset that is not a number, the second is moved so far that its
    // size is lost in rounding.
    const FloatVector broken{1, 0, 0, 1, std::nan(""), 0, 2, 0, 0, 2, 1e300, -1e300};
    // There are two rectangles, so 5 and -1 point outside the list. The late and the immediate
    // bounds must agree on such picks too.
    const IntVector picks{1, 5, -1, 0};
    struct Case {
        const char* name;
        // The bounds read along the way; `then` runs after every call.
        std::function<std::string(Graphics&, const std::function<void()>& then)> draw;
    } cases[] = {
        {"turned quads, then a rectangle with a line",
         [&](Graphics& g, const std::function<void()>& then) {
             // The comma operator runs `then` straight after the drawing call, before the next
             // statement.
             g.drawQuads(rects, nullptr, &turned), then();
             g.lineStyle(3), then();
             g.drawRect(-0.3, 1.1, 2.2, 40.7), then();
             return std::string();
         }},
        {"moved and picked quads between lines",
         [&](Graphics& g, const std::function<void()>& then) {
             g.lineStyle(1.5), then();
             g.moveTo(0.7, 0.9), then();
             g.lineTo(4.1, -2.3), then();
             g.drawQuads(rects, &picks, &moved), then();
             g.curveTo(9.1, 3.3, 0.2, 7.7), then();
             g.drawQuads(rects, nullptr, nullptr), then();
             return std::string();
         }},
        {"read between the quads",
         [&](Graphics& g, const std::function<void()>& then) {
             g.drawQuads(rects, nullptr, &turned), then();
             // This read happens in both runs, so even the late one works out its bounds halfway
             // and has to widen them again for the quads that follow.
             std::string read = boundsText(g.__bounds());
             g.drawQuads(rects, nullptr, &moved), then();
             g.drawTriangles(FloatVector{-1.5, 0.25, 30, 2, 4, 4}), then();
             return read;
         }},
        {"corners that are not finite",
         [&](Graphics& g, const std::function<void()>& then) {
             g.drawQuads(rects, nullptr, &broken), then();
             return std::string();
         }},
        {"cleared after quads",
         [&](Graphics& g, const std::function<void()>& then) {
             g.drawQuads(rects, nullptr, &turned), then();
             // Clearing must also drop corners not yet worked out, or the late run would bring
             // back the old quads at the next read.
             g.clear(), then();
             std::string read = boundsText(g.__bounds());
             g.drawRect(1, 2, 3, 4), then();
             return read;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string seen[2];
        // The flag doubles as the index into seen: entry 0 comes from reading after every call,
        // entry 1 from leaving the bounds until they are needed.
        for (bool late : {false, true}) {
            Graphics g;
            // The end's bounds in a statement of their own: the operands of a + are worked out in
            // either order, and GCC's read them before anything was drawn.
            std::string along = c.draw(g, [&] { if (!late) g.__bounds(); });
            std::string end = boundsText(g.__bounds());
            // Without this the two runs could agree merely because neither had recorded any
            // bounds.
            EXPECT_NE(end, "none");
            seen[late] = along + " / " + end;
        }
        EXPECT_EQ(seen[1], seen[0]);
    }
}

// A fill vouched for by a caller that draws once right after: that draw records no values of its
// own, the next one compares them again; a fill of beginShaderFill vouches for no draw.
TEST(GraphicsDraw, AFillForOneDrawPlaysThatDrawWithItsValues) {
    auto shader = std::make_shared<Shader>();
    shader->glVertexSource = "#version 120\nattribute float alpha;\n";
    shader->glFragmentSource = "uniform sampler2D bitmap;\nvoid main() { gl_FragColor = vec4(1.0); }\n";
    shader->__initGL();
    auto alpha = shader->floatParameter("alpha");
    const FloatVector rect{0, 0, 1, 1}, at{0, 0};
    for (bool vouched : {true, false}) {
        SCOPED_TRACE(vouched);
        Graphics g;
        // These are the values the fill copies. They are set again in each round because the round
        // before left 0.5 behind.
        alpha->value = std::vector<double>{1, 1, 1, 1};
        if (vouched)
            g.__beginShaderFillForOneDraw(shader);
        else
            g.beginShaderFill(shader);
        alpha->value = std::vector<double>{0.5, 0.5, 0.5, 0.5};  // against the promise: shows unless vouched
        g.drawQuads(rect, nullptr, &at);
        g.drawQuads(rect, nullptr, &at);  // the values changed since the fill: compared, its own
        g.endFill();
        const auto& fill = std::get<GraphicsBeginShaderFill>(g.__commands()[0]);
        const auto& first = std::get<GraphicsDrawQuads>(g.__commands()[1]);
        const auto& second = std::get<GraphicsDrawQuads>(g.__commands()[2]);
        // The fill copied its values before the change, so both ways of beginning it keep the
        // ones.
        EXPECT_EQ(**fill.parameters.floatValue("alpha"), (std::vector<double>{1, 1, 1, 1}));
        // A vouched fill makes the first draw skip the comparison and store nothing. Otherwise the
        // draw finds 0.5 against the fill's 1 and stores its own values.
        EXPECT_EQ(first.shaderParameters.has_value(), !vouched);
        // The promise covers a single draw, so in both rounds the second one compares again and
        // stores the changed values.
        ASSERT_TRUE(second.shaderParameters);
        EXPECT_EQ(**second.shaderParameters->floatValue("alpha"), (std::vector<double>{0.5, 0.5, 0.5, 0.5}));
    }
}
