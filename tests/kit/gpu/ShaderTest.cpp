/*
 * Checks how shader fills and shader filters come out on screen by recording drawings, rendering a
 * frame and reading pixels back. A small shader with per-vertex alpha and colour arrays does much
 * of the work: a test sets its parameters, records a fill between beginShaderFill and endFill,
 * adds the shape to the fixture's stage and calls frame(). Expected colours are computed on the
 * CPU or written out by hand, and draw-call counts show how fills were batched. A fill takes
 * parameter values when it is recorded, a filter when it draws, so the order of assignments
 * matters. The last two tests run without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GpuFixture.h"
#include "kit/display/Bitmap.h"
#include "kit/display/Graphics.h"
#include "kit/display/GraphicsShader.h"
#include "kit/display/ShaderSource.h"
#include "kit/display/Shape.h"
#include "kit/display/Sprite.h"
#include "kit/display/opengl/GLRenderer.h"
#include "kit/filters/ShaderFilter.h"
#include "runtime/Trace.h"

namespace {

using gputest::Gpu;
using gputest::near;
using namespace kit::display;
using kit::_Vector::FloatVector;
using kit::_Vector::IntVector;

// A shader of per-vertex arrays on top of the kit's variables: an alpha, and a colour transform
// that stands in for the display object's while `hasColorTransform` is set, over premultiplied
// textures. (The engine's batch shader, which also composes the two transforms, is tested with the
// engine.)
constexpr auto kArraysVertex = joinSource(defaultVertexDeclarations, R"(attribute float alpha;
attribute vec4 colorMultiplier;
attribute vec4 colorOffset;
uniform bool hasColorTransform;
void main(void) {
)",
                                         defaultVertexStatements, R"(    kit_Alphav = kit_Alpha * alpha;
    if (hasColorTransform) {
        kit_ColorMultiplierv = colorMultiplier;
        kit_ColorOffsetv = colorOffset / 255.0;
    }
}
)");

// Texels arrive premultiplied, so a colour transform divides by alpha first, works on the plain
// colour, clamps it and multiplies alpha back in. The first zero test guards that division; the
// second gives transparent black when an offset has taken alpha to 0. The multiplier's alpha part
// is replaced by 1.0, as opacity travels in kit_Alphav. With hasTransform and
// kit_HasColorTransform both false the texel is returned before kit_Alphav is applied, so a test
// that wants its alpha array used sets hasTransform.
constexpr auto kArraysFragment = joinSource(defaultFragmentDeclarations, R"(uniform bool hasTransform;
uniform bool hasColorTransform;
vec4 batchTexture(sampler2D bitmap, vec2 coord) {
    vec4 color = texture2D(bitmap, coord);
    if (!hasTransform && !kit_HasColorTransform) return color;
    if (color.a == 0.0) return vec4(0.0, 0.0, 0.0, 0.0);
    if (kit_HasColorTransform || hasColorTransform) {
        color = vec4(color.rgb / color.a, color.a);
        color = clamp(kit_ColorOffsetv + color * vec4(kit_ColorMultiplierv.rgb, 1.0), 0.0, 1.0);
        if (color.a == 0.0) return vec4(0.0, 0.0, 0.0, 0.0);
        return vec4(color.rgb * color.a * kit_Alphav, color.a * kit_Alphav);
    }
    return color * kit_Alphav;
}
void main(void) { gl_FragColor = batchTexture(bitmap, kit_TextureCoordv); }
)");

class ArraysShader : public GraphicsShader {
public:
    // Each joined text is read from its data pointer up to the terminating zero, so the joined
    // arrays must end in one.
    ArraysShader() : GraphicsShader(std::string(kArraysVertex.data()), std::string(kArraysFragment.data())) {}
};

// A uniform is set like an attribute array, as a vector, here of one element. The parameter is
// dereferenced unchecked, so the name it was looked up by must exist in the shader.
void setBool(const std::shared_ptr<ShaderParameter<bool>>& p, bool v) { p->value = std::vector<bool>{v}; }

// Works out on the CPU the pixel a quad leaves over black. A channel is multiplied, offset,
// clamped to 0..255 and only then scaled by alpha, the same order as in the fragment program. The
// texel has to be opaque, since its alpha byte is not read. A channel of 0x80 with mul 0.5, off 40
// and alpha 0.2 gives 128 × 0.5 + 40 = 104, then 20.8, rounded to 21.
std::uint32_t expectQuad(std::uint32_t texel, double alpha, double mul, double off) {
    auto ch = [&](int shift) {
        double c = ((texel >> shift) & 0xFF) * mul + off;
        c = std::clamp(c, 0.0, 255.0);
        return std::uint32_t(std::floor(c * alpha + 0.5));
    };
    return 0xFF000000u | ch(16) << 16 | ch(8) << 8 | ch(0);
}

// Texel, alpha, multiplier and offset cycle with periods 2, 5, 3 and 7. These share no factor, so
// a combination comes back only after 210 quads, and values read from a neighbour's slot in the
// arrays tend to show as a wrong colour.
TEST_F(Gpu, AThousandQuadsOfOneTextureInOneDrawCall) {
    auto texture = std::make_shared<BitmapData>(2, 1, true, 0xFFFFFFFF);
    texture->setPixel32(1, 0, 0xFF808040);
    auto shader = std::make_shared<ArraysShader>();
    ASSERT_TRUE(shader->bitmap);
    auto alpha = shader->floatParameter("alpha");
    auto mult = shader->floatParameter("colorMultiplier");
    auto offset = shader->floatParameter("colorOffset");
    // The parameters are dereferenced below, so the test stops here if a lookup found nothing.
    ASSERT_TRUE(alpha && mult && offset && shader->boolParameter("hasTransform"));

    constexpr int N = 1000, COLS = 40;
    FloatVector rects, transforms;
    std::vector<double> alphas, mults, offsets;
    for (int q = 0; q < N; ++q) {
        // A rectangle is x, y, width, height in the texture: even quads take the white texel, odd
        // ones the 0xFF808040 beside it.
        for (double v : {double(q % 2), 0.0, 1.0, 1.0}) rects.push(v);
        // Six numbers place a quad: a scale of 2 and a translation. Quad 41 is in column 1 of row
        // 1 and lands at x 10, y 8.
        for (double v : {2.0, 0.0, 0.0, 2.0, 8.0 + 2 * (q % COLS), 6.0 + 2 * (q / COLS)}) transforms.push(v);
        double a = (q % 5 + 1) / 5.0, m = q % 3 == 0 ? 0.5 : 1.0, o = q % 7 == 0 ? 40.0 : 0.0;
        // The arrays hold one entry per vertex, so a value meant for the whole quad is repeated
        // for its four corners. That makes 4000 alphas and 16000 numbers in each four-component
        // array.
        for (int corner = 0; corner < 4; ++corner) {
            alphas.push_back(a);
            mults.insert(mults.end(), {m, 1.0, m, 1.0});
            offsets.insert(offsets.end(), {o, 0.0, 0.0, 0.0});
        }
    }
    shader->bitmap->input = texture;
    alpha->value = alphas;
    mult->value = mults;
    offset->value = offsets;
    setBool(shader->boolParameter("hasTransform"), true);
    setBool(shader->boolParameter("hasColorTransform"), true);

    auto shape = std::make_shared<Shape>();
    shape->get_graphics().beginShaderFill(shader);
    // Without an index list, quad q takes the q-th rectangle and the q-th transform.
    shape->get_graphics().drawQuads(rects, nullptr, &transforms);
    shape->get_graphics().endFill();
    stage->addChild(shape);

    auto f = frame();
    ASSERT_TRUE(f);
    EXPECT_EQ(window->renderer().frameStats().drawCalls, 1);
    int wrong = 0;
    for (int q = 0; q < N; ++q) {
        int x = 8 + 2 * (q % COLS), y = 6 + 2 * (q / COLS);
        std::uint32_t texel = q % 2 ? 0xFF808040u : 0xFFFFFFFFu;
        double a = (q % 5 + 1) / 5.0;
        std::uint32_t red = expectQuad(texel, a, q % 3 == 0 ? 0.5 : 1.0, q % 7 == 0 ? 40.0 : 0.0);
        // The multiplier acts on red and blue and the offset on red alone, so the pixel is put
        // together from three results, each masked to its channel. Quad 21 has texel 0xFF808040,
        // alpha 0.4, multiplier 0.5 and offset 40: red 104 × 0.4 gives 42, green 128 × 0.4 gives
        // 51, blue 32 × 0.4 gives 13, so 0xFF2A330D.
        std::uint32_t expected = (red & 0xFFFF0000u) | (expectQuad(texel, a, 1, 0) & 0xFF00u) |
                                 (expectQuad(texel, a, q % 3 == 0 ? 0.5 : 1.0, 0) & 0xFFu);
        if (!near(f->getPixel32(x + 1, y + 1), expected, 2)) {
            // Only the first four wrong quads are described and the rest just counted, which keeps
            // a broad failure readable.
            if (++wrong < 5)
                ADD_FAILURE() << "quad " << q << ": "
                              << near(f->getPixel32(x + 1, y + 1), expected, 2).message();
        }
    }
    EXPECT_EQ(wrong, 0);
    // The first quad starts at x 8, so the pixel to its left must still be background.
    EXPECT_EQ(f->getPixel32(7, 6), 0xFF000000u);
}

// Arrays holding one value throughout (a batch of one alpha) go as that one value, and draw as the
// arrays do; an array that differs at its last vertex only still goes as an array.
TEST_F(Gpu, ArraysOfOneValueThroughoutDrawAsTheArraysWould) {
    auto texture = std::make_shared<BitmapData>(1, 1, true, 0xFFFFFFFF);
    auto shader = std::make_shared<ArraysShader>();
    constexpr int N = 40;  // across the window
    FloatVector rects{0, 0, 1, 1}, transforms;
    for (int q = 0; q < N; ++q)
        for (double v : {2.0, 0.0, 0.0, 2.0, 2.0 * q, 4.0}) transforms.push(v);
    std::vector<double> alphas(N * 4, 0.6), mults, offsets;
    // Both colour arrays repeat the same four numbers at every vertex, so they can go as one
    // value, unlike the alphas.
    for (int v = 0; v < N * 4; ++v) {
        mults.insert(mults.end(), {0.5, 1.0, 1.0, 1.0});
        offsets.insert(offsets.end(), {0.0, 0.0, 40.0, 0.0});
    }
    // With the odd value at the very end, a comparison that stopped early would take 0.6 for the
    // whole array and draw the last quad too bright.
    alphas.back() = 0.2;  // the last quad's last corner
    shader->bitmap->input = texture;
    shader->floatParameter("alpha")->value = alphas;
    shader->floatParameter("colorMultiplier")->value = mults;
    shader->floatParameter("colorOffset")->value = offsets;
    setBool(shader->boolParameter("hasTransform"), true);
    setBool(shader->boolParameter("hasColorTransform"), true);
    auto shape = std::make_shared<Shape>();
    shape->get_graphics().beginShaderFill(shader);
    // An index of 0 for each quad reuses the single rectangle, while the transforms still advance
    // by one per quad.
    kit::_Vector::IntVector all;
    for (int q = 0; q < N; ++q) all.push(0);
    shape->get_graphics().drawQuads(rects, &all, &transforms);
    shape->get_graphics().endFill();
    stage->addChild(shape);

    // Both frames draw the same recorded shape and only stateCache differs, so a differing pixel
    // points to the way the arrays were sent.
    opengl::GLRenderer& renderer = window->renderer();
    auto once = frame();
    gputest::changeOptions(renderer, [](opengl::RendererOptions& o) { o.stateCache = false; });  // arrays as arrays
    auto arrays = frame();
    ASSERT_TRUE(once && arrays);
    // The strip is 80 pixels wide and 2 high and includes the last quad, where alpha falls from
    // 0.6 towards 0.2 at one corner. The match must be exact.
    for (int x = 0; x < 2 * N; ++x)
        for (int y = 4; y < 6; ++y)
            ASSERT_EQ(once->getPixel32(x, y), arrays->getPixel32(x, y)) << x << ", " << y;
    // Two equal frames could both be wrong, so a pixel of the first quad is also held against
    // computed values. Red is 127.5 × 0.6, rounded to 77; green is 153; blue is 255 + 40, clamped
    // to 255, and so 153 as well.
    EXPECT_TRUE(near(once->getPixel32(1, 5), (expectQuad(0xFFFFFFFF, 0.6, 1, 0) & 0xFF00FF00u) |
                                                 (expectQuad(0xFFFFFFFF, 0.6, 0.5, 0) & 0xFF0000u) |
                                                 (expectQuad(0xFFFFFFFF, 0.6, 1, 40) & 0xFFu),
                     2));
}

TEST_F(Gpu, ShaderFillsDrawWithTheValuesOfTheirCall) {
    auto red = std::make_shared<BitmapData>(1, 1, true, 0xFFFF0000);
    auto green = std::make_shared<BitmapData>(1, 1, true, 0xFF00FF00);
    auto shader = std::make_shared<ArraysShader>();
    auto shape = std::make_shared<Shape>();
    Graphics& g = shape->get_graphics();
    // Records one 8 × 8 quad at x with its own texture, alpha and colour switch. It leaves the
    // colour arrays alone, so what was last put there stays on the shader.
    auto batch = [&](const std::shared_ptr<BitmapData>& tex, double a, bool coloured, double x) {
        shader->bitmap->input = tex;
        shader->floatParameter("alpha")->value = std::vector<double>(4, a);
        setBool(shader->boolParameter("hasTransform"), true);
        setBool(shader->boolParameter("hasColorTransform"), coloured);
        FloatVector rects{0, 0, 1, 1}, transforms{8, 0, 0, 8, x, 0};
        g.beginShaderFill(shader);
        g.drawQuads(rects, nullptr, &transforms);
        g.endFill();
    };
    // The colour arrays of the first batch stay on the shader, the wrong length for the later ones.
    shader->floatParameter("colorMultiplier")->value = std::vector<double>(16, 0.0);
    shader->floatParameter("colorOffset")->value = std::vector<double>(16, 0.0);
    batch(red, 1, true, 0);  // coloured to black by a multiplier of 0
    batch(green, 0.5, false, 10);
    batch(red, 1, false, 20);
    FloatVector two{0, 0, 1, 1, 0, 0, 1, 1}, at{8, 0, 0, 8, 30, 0, 8, 0, 0, 8, 40, 0};
    // The mismatched arrays must not keep this fill from being drawn; the draw-call count at the
    // end includes it.
    g.beginShaderFill(shader);
    g.drawQuads(two, nullptr, &at);  // 8 vertices, stale 4-value alpha and 16-value colours
    g.endFill();
    // Changing the shader now changes nothing that was recorded.
    shader->bitmap->input = green;
    shader->floatParameter("alpha")->value = std::vector<double>(4, 0.0);
    stage->addChild(shape);

    auto f = frame();
    ASSERT_TRUE(f);
    // Had this fill picked up the colour switch of a later one, the plain red texel would show
    // here.
    EXPECT_EQ(f->getPixel32(2, 2), 0xFF000000u);
    EXPECT_TRUE(near(f->getPixel32(12, 2), 0xFF008000));
    EXPECT_EQ(f->getPixel32(22, 2), 0xFFFF0000u);
    // Three single quads, and one call for the pair.
    EXPECT_EQ(window->renderer().frameStats().drawCalls, 4);
}

// The twin draws while the object's colour transform changes no colour, reading the fill's values by
// name; the one the fill was recorded with counts, not the shader's current one.
TEST_F(Gpu, ANeutralProgramStandsInWhileNoColourChanges) {
    auto shader = std::make_shared<ArraysShader>();
    shader->bitmap->input = std::make_shared<BitmapData>(1, 1, true, 0xFFFF0000);
    shader->floatParameter("alpha")->value = std::vector<double>(4, 0.5);
    setBool(shader->boolParameter("hasTransform"), true);
    setBool(shader->boolParameter("hasColorTransform"), false);
    // The twin paints green whatever the texture holds, so a pixel's colour tells which program
    // drew it. It declares alpha under the same name as the main shader, which lets the fill's
    // array reach it.
    shader->__neutralProgram = std::make_shared<GraphicsShader>(
        std::string(
            "attribute float kit_Alpha;\nattribute vec4 kit_Position;\nattribute float alpha;\n"
            "varying float kit_Alphav;\nuniform mat4 kit_Matrix;\n"
            "void main(void) { kit_Alphav = kit_Alpha * alpha; gl_Position = kit_Matrix * kit_Position; }\n"),
        std::string("varying float kit_Alphav;\n"
                    "void main(void) { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0) * kit_Alphav; }\n"));
    // Each call records the same fill on a new shape, so the shapes differ only in position and in
    // what is set on them afterwards.
    auto shape = [&](double x) {
        auto s = std::make_shared<Shape>();
        FloatVector rects{0, 0, 1, 1}, transforms{8, 0, 0, 8, x, 0};
        s->get_graphics().beginShaderFill(shader);
        s->get_graphics().drawQuads(rects, nullptr, &transforms);
        s->get_graphics().endFill();
        stage->addChild(s);
        return s;
    };
    auto faded = shape(0);
    faded->set_alpha(0.5);
    shape(10)->get_transform().set_colorTransform(kit::geom::ColorTransform(0.5, 1, 1, 1, 0, 0, 0, 0));
    // The shader gives up its twin before anything is drawn, so only the recorded fills can still
    // supply it.
    shader->__neutralProgram.reset();

    auto f = frame();
    ASSERT_TRUE(f);
    // The first shape changes opacity only, so the twin draws it: object alpha 0.5 times vertex
    // alpha 0.5 is a quarter, about 0x40 of green. The second halves red, so the main program has
    // to draw it: 0.5 × 0.5 is again a quarter, now of red.
    EXPECT_TRUE(near(f->getPixel32(2, 2), 0xFF004000));
    EXPECT_TRUE(near(f->getPixel32(12, 2), 0xFF400000));
}

TEST_F(Gpu, TrianglesUnderAShaderFillReadValuesPerIndex) {
    auto white = std::make_shared<BitmapData>(1, 1, true, 0xFFFFFFFF);
    auto shader = std::make_shared<ArraysShader>();
    shader->bitmap->input = white;
    // Two triangles of a 20 × 20 square; the first three indices full alpha, the next three half.
    shader->floatParameter("alpha")->value = std::vector<double>{1, 1, 1, 0.5, 0.5, 0.5};
    setBool(shader->boolParameter("hasTransform"), true);
    setBool(shader->boolParameter("hasColorTransform"), false);
    auto shape = std::make_shared<Shape>();
    FloatVector vertices{0, 0, 20, 0, 0, 20, 20, 20};
    // Shader values go with the entries of this list, not with the vertices. Corners 1 and 2
    // belong to both triangles and have alpha 1 in the first and 0.5 in the second, which one
    // value per vertex could not express.
    IntVector indices{0, 1, 2, 1, 3, 2};
    FloatVector uv{0, 0, 1, 0, 0, 1, 1, 1};
    shape->get_graphics().beginShaderFill(shader);
    shape->get_graphics().drawTriangles(vertices, &indices, &uv);
    shape->get_graphics().endFill();
    shape->set_x(10);
    shape->set_y(10);
    stage->addChild(shape);
    auto f = frame();
    ASSERT_TRUE(f);
    // With the shape at 10, 10 the two pixels lie at 3, 3 and 17, 17 in the square, on either side
    // of the diagonal where x + y is 20.
    EXPECT_EQ(f->getPixel32(13, 13), 0xFFFFFFFFu);
    EXPECT_TRUE(near(f->getPixel32(27, 27), 0xFF808080));
}

// On premultiplied colours the inverse of a channel is c.a - c rather than 1 - c, so empty pixels
// stay empty: 0 - 0 is 0. The mix runs from the untouched picture at amount 0 to the full inverse
// at 1.
const char* const kInvertFragment = R"(varying vec2 kit_TextureCoordv;
uniform sampler2D bitmap;
uniform float amount;
void main(void) {
    vec4 c = texture2D(bitmap, kit_TextureCoordv);
    gl_FragColor = mix(c, vec4(c.a - c.r, c.a - c.g, c.a - c.b, c.a), amount);
}
)";

TEST_F(Gpu, ShaderFilterDrawsTheObjectsPictureThroughItsShader) {
    auto shader = std::make_shared<GraphicsShader>(std::nullopt, std::string(kInvertFragment));
    auto amount = shader->floatParameter("amount");
    ASSERT_TRUE(amount);
    amount->value = std::vector<double>{1};
    auto holder = std::make_shared<Sprite>();
    auto bitmap = std::make_shared<Bitmap>(std::make_shared<BitmapData>(8, 8, true, 0xFF3366CC));
    bitmap->set_x(2);
    holder->addChild(bitmap);
    auto half = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, true, 0x80FFFFFF));
    half->set_x(10);
    holder->addChild(half);
    holder->set_x(20);
    holder->set_y(10);
    // The filter sits on the parent, so it works on the picture of both children. On the stage the
    // blue bitmap covers x 22 to 29 and the half-transparent one x 30 to 33, both from y 10 down.
    holder->set_filters(DisplayObject::FilterList{std::make_shared<kit::filters::ShaderFilter>(shader)});
    stage->addChild(holder);

    auto f = frame();
    ASSERT_TRUE(f);
    // Each channel is taken from 0xFF: 33 becomes CC, 66 becomes 99 and CC becomes 33.
    EXPECT_TRUE(near(f->getPixel32(23, 12), 0xFFCC9933));
    EXPECT_TRUE(near(f->getPixel32(31, 11), 0xFF000000));  // white at half alpha inverts to black
    // These pixels lie just left of the blue bitmap and below it, where the picture is empty and
    // the background must stay as it was.
    EXPECT_EQ(f->getPixel32(21, 12), 0xFF000000u);
    EXPECT_EQ(f->getPixel32(23, 19), 0xFF000000u);
    // The filter reads its shader's values when it draws.
    amount->value = std::vector<double>{0};
    f = frame();
    // At amount 0 the picture comes back, and the white at half alpha shows as 0x80 over black.
    EXPECT_TRUE(near(f->getPixel32(23, 12), 0xFF3366CC));
    EXPECT_TRUE(near(f->getPixel32(31, 11), 0xFF808080));
    holder->set_filters(std::nullopt);
    f = frame();
    EXPECT_TRUE(near(f->getPixel32(23, 12), 0xFF3366CC));
}

TEST_F(Gpu, AShaderThatDoesNotCompileIsReportedAndLeftOut) {
    std::vector<std::string> traces;
    runtime::setTraceSink([&](const char*, int, std::string_view m) { traces.emplace_back(m); });
    auto bad = std::make_shared<GraphicsShader>(
        std::nullopt, std::string("uniform sampler2D bitmap;\nvoid main(void) { not glsl; }"));
    bad->bitmap->input = std::make_shared<BitmapData>(1, 1, true, 0xFFFFFFFF);
    auto shape = std::make_shared<Shape>();
    FloatVector rects{0, 0, 1, 1}, transforms{10, 0, 0, 10, 0, 0};
    shape->get_graphics().beginShaderFill(bad);
    shape->get_graphics().drawQuads(rects, nullptr, &transforms);
    shape->get_graphics().endFill();
    stage->addChild(shape);
    auto fine = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, true, 0xFF00FF00));
    fine->set_x(20);
    stage->addChild(fine);
    // A filter whose shader fails passes the picture through unchanged.
    fine->set_filters(DisplayObject::FilterList{std::make_shared<kit::filters::ShaderFilter>(bad)});

    auto f = frame();
    // A second frame is drawn so that a message repeated per frame would show in the count.
    f = frame();
    // The sink writes into a local vector, so it is taken off before the first ASSERT, which would
    // return from the test and leave it set.
    runtime::setTraceSink(nullptr);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getPixel32(5, 5), 0xFF000000u);
    EXPECT_EQ(f->getPixel32(21, 1), 0xFF00FF00u);
    ASSERT_EQ(traces.size(), 1u);  // once, not on every frame
    // rfind from position 0 can match only at the very start, so this checks the prefix and leaves
    // open the compiler's own words after it.
    EXPECT_EQ(traces[0].rfind(
                  "A shader cannot be used, so what it draws is left out: the fragment program does not "
                  "compile: ",
                  0),
              0u)
        << traces[0];
    auto error = window->renderer().shaderError(*bad);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("fragment"), std::string::npos);
}

TEST_F(Gpu, TexturesWrapAndFilterAsTheirInputAsksAndBlendsCanBeOverridden) {
    // A 2 × 1 texture, black then white, over a 40 × 10 quad with u running 0..2: two repeats.
    auto stripes = std::make_shared<BitmapData>(2, 1, true, 0xFF000000);
    stripes->setPixel32(1, 0, 0xFFFFFFFF);
    auto shader = std::make_shared<GraphicsShader>();
    shader->bitmap->input = stripes;
    shader->bitmap->wrap = kit::display3D::Context3DWrapMode::REPEAT;
    shader->bitmap->filter = kit::display3D::Context3DTextureFilter::NEAREST;
    auto shape = std::make_shared<Shape>();
    Graphics& g = shape->get_graphics();
    FloatVector vertices{0, 0, 40, 0, 0, 10, 40, 10};
    IntVector indices{0, 1, 2, 1, 3, 2};
    // One repeat is 20 pixels wide and one texel 10, so pixels 2, 12, 22 and 32 alternate between
    // black and white. If the texture were clamped, pixel 22, where u is about 1.1, would be
    // white.
    FloatVector uv{0, 0, 2, 0, 0, 1, 2, 1};
    g.beginShaderFill(shader);
    g.drawTriangles(vertices, &indices, &uv);
    g.endFill();
    // The same with linear filtering, 20 pixels lower: between texel centres the colour is mixed.
    shader->bitmap->filter = kit::display3D::Context3DTextureFilter::LINEAR;
    // The first fill has to keep NEAREST although the same input now says LINEAR.
    FloatVector lower{0, 20, 40, 20, 0, 30, 40, 30};
    g.beginShaderFill(shader);
    g.drawTriangles(lower, &indices, &uv);
    g.endFill();
    // Red added over the first stripe with the blend override, then back to the object's own blend.
    g.overrideBlendMode(BlendMode::ADD);
    g.beginFill(0x400000);
    g.drawRect(0, 40, 10, 4);
    g.endFill();
    g.overrideBlendMode(std::nullopt);
    g.beginFill(0x400000);
    g.drawRect(10, 40, 10, 4);
    g.endFill();
    auto under = std::make_shared<Bitmap>(std::make_shared<BitmapData>(20, 4, true, 0xFF008000));
    under->set_y(40);
    // The green bitmap is added first so that it lies beneath the shape and ADD has something to
    // add to.
    stage->addChild(under);
    stage->addChild(shape);
    auto f = frame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getPixel32(2, 5), 0xFF000000u);
    EXPECT_EQ(f->getPixel32(12, 5), 0xFFFFFFFFu);
    EXPECT_EQ(f->getPixel32(22, 5), 0xFF000000u);  // repeated
    EXPECT_EQ(f->getPixel32(32, 5), 0xFFFFFFFFu);
    // The centre of pixel 10 is at u 0.525, which is 1.05 texels in. That is 0.55 of the way
    // between the texel centres at 0.5 and 1.5, so about 140 is due; the wide bounds allow for
    // coarse filtering.
    std::uint32_t mixed = f->getPixel32(10, 25) & 0xFF;
    EXPECT_GT(mixed, 0x30u);
    EXPECT_LT(mixed, 0xD0u);
    // Adding 0x400000 to 0x008000 keeps the green, while the normal blend beside it covers the
    // green completely.
    EXPECT_EQ(f->getPixel32(2, 41), 0xFF408000u);
    EXPECT_EQ(f->getPixel32(12, 41), 0xFF400000u);
}

TEST(GraphicsShaderTexts, DefaultsFillOnlyTheTextsNotGiven) {
    GraphicsShader plain;
    EXPECT_TRUE(plain.__isGenerated);
    EXPECT_EQ(plain.glVertexSource, std::string(GraphicsShader::defaultVertexSource));
    EXPECT_EQ(plain.glFragmentSource, std::string(GraphicsShader::defaultFragmentSource));
    for (const char* name : {"kit_Alpha", "kit_ColorMultiplier", "kit_ColorOffset", "kit_Position",
                             "kit_TextureCoord", "kit_Matrix", "kit_HasColorTransform", "kit_TextureSize"})
        EXPECT_TRUE(plain.data.count(name)) << name;
    ASSERT_TRUE(plain.bitmap);
    // The member and the lookup by name must be one object, or a texture set through one would be
    // missed through the other.
    EXPECT_EQ(plain.bitmap, plain.input("bitmap"));
    EXPECT_TRUE(plain.boolParameter("kit_HasColorTransform"));
    EXPECT_TRUE(plain.floatParameter("kit_Matrix"));

    // The vertex text alone declares alpha and colorOffset, and the fragment text alone declares
    // hasTransform, so parameters have to be gathered from both.
    ArraysShader batch;
    EXPECT_EQ(batch.glFragmentSource, std::string(kArraysFragment.data()));
    EXPECT_TRUE(batch.floatParameter("alpha"));
    EXPECT_TRUE(batch.floatParameter("colorOffset"));
    EXPECT_TRUE(batch.boolParameter("hasTransform"));
    GraphicsShader ownFragment(std::nullopt, std::string(kInvertFragment));
    EXPECT_EQ(ownFragment.glVertexSource, std::string(GraphicsShader::defaultVertexSource));
    EXPECT_TRUE(ownFragment.floatParameter("amount"));
}

// Needs no OpenGL context to be current when it runs. Both attempts to render give null, yet the
// reason is traced just once.
TEST(GpuWithoutContext, DrawsNothingAndSaysWhy) {
    std::vector<std::string> traces;
    runtime::setTraceSink([&](const char*, int, std::string_view m) { traces.emplace_back(m); });
    opengl::GLRenderer renderer;
    Sprite sprite;
    EXPECT_FALSE(renderer.usable());
    EXPECT_EQ(renderer.renderToBitmapData(sprite, 4, 4), nullptr);
    EXPECT_EQ(renderer.renderToBitmapData(sprite, 4, 4), nullptr);
    runtime::setTraceSink(nullptr);
    EXPECT_EQ(traces,
              std::vector<std::string>{"No OpenGL context is current: the display list is not drawn"});
}

}  // namespace
