#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GpuFixture.h"
#include "kit/display/Bitmap.h"
#include "kit/display/Graphics.h"
#include "kit/display/GraphicsShader.h"
#include "kit/display/Shape.h"
#include "kit/display/Sprite.h"
#include "kit/display/opengl/GLRenderer.h"
#include "kit/text/Font.h"
#include "kit/text/TextField.h"

namespace {

using gputest::Gpu;
using gputest::near;
using namespace kit::display;
using kit::_Vector::FloatVector;
namespace gl = platform::graphics::opengl::gl;

constexpr std::uint32_t kBackground = 0xFF203040;

// A fill whose alpha comes from an array of its own, so that its draw leaves arrays enabled at
// locations the next program may read as single values.
const char* const kArrayVertex = R"(attribute float kit_Alpha;
attribute vec4 kit_Position;
attribute vec2 kit_TextureCoord;
attribute float fade;
attribute vec4 tint;
varying float kit_Alphav;
varying vec4 tintv;
varying vec2 kit_TextureCoordv;
uniform mat4 kit_Matrix;
void main(void) {
    kit_Alphav = kit_Alpha * fade;
    tintv = tint;
    kit_TextureCoordv = kit_TextureCoord;
    gl_Position = kit_Matrix * kit_Position;
}
)";
const char* const kArrayFragment = R"(varying float kit_Alphav;
varying vec4 tintv;
varying vec2 kit_TextureCoordv;
uniform sampler2D bitmap;
void main(void) { gl_FragColor = texture2D(bitmap, kit_TextureCoordv) * tintv * kit_Alphav; }
)";

std::shared_ptr<BitmapData> gradient(int w, int h, std::uint32_t alpha, int seed) {
    auto b = std::make_shared<BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->setPixel32(x, y,
                          alpha << 24 | std::uint32_t((x * 37 + seed) & 0xFF) << 16 |
                              std::uint32_t((y * 53 + seed * 3) & 0xFF) << 8 |
                              std::uint32_t((x + y) * 29 & 0xFF));
    return b;
}

struct Tree {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    int objects = 0;  // display objects with something to draw
};

// Many bitmaps of three textures at whole pixels, some blended, some coloured, some faded; a text
// field between them; a clipped group.
Tree mixedTree() {
    static std::shared_ptr<kit::text::Font> font = [] {
        auto f = kit::text::Font::fromFile(std::string(QV_TEST_DATA) + "/fonts/DejaVuSansMono.ttf");
        kit::text::Font::registerFont(f);
        return f;
    }();
    const std::shared_ptr<BitmapData> textures[] = {gradient(8, 8, 0xFF, 1), gradient(6, 6, 0xFF, 2),
                                                    gradient(5, 7, 0x80, 3)};
    Tree t;
    auto bitmap = [&](int i, int x, int y) {
        auto b = std::make_shared<Bitmap>(textures[i % 3]);
        b->set_x(x);
        b->set_y(y);
        if (i % 4 == 1) b->set_blendMode(BlendMode::ADD);
        if (i % 4 == 2) b->set_blendMode(BlendMode::MULTIPLY);
        if (i % 7 == 3) b->set_blendMode(BlendMode::SCREEN);
        if (i % 5 == 2) b->set_colorTransform(kit::geom::ColorTransform(0.5, 1, 0.75, 1, 40, -20, 0, 0));
        if (i % 6 == 4) b->set_alpha(0.5);
        ++t.objects;
        return b;
    };
    for (int i = 0; i < 24; ++i) {
        t.root->addChild(bitmap(i, i % 8 * 11, i / 8 * 9));
        if (i == 12) {
            auto field = std::make_shared<kit::text::TextField>();
            field->set_embedFonts(true);
            field->set_defaultTextFormat(kit::text::TextFormat("DejaVu Sans Mono", 10, 0xFFFF80));
            field->set_width(40);
            field->set_height(16);
            field->set_text("Tib 7");
            field->set_x(4);
            field->set_y(28);
            t.root->addChild(field);
            ++t.objects;
        }
    }
    auto clipped = std::make_shared<Sprite>();
    for (int i = 0; i < 6; ++i) clipped->addChild(bitmap(i + 1, i * 6 - 3, i % 2 * 5 - 2));
    clipped->set_scrollRect(kit::geom::Rectangle(0, 0, 30, 14));
    clipped->set_x(50);
    clipped->set_y(44);
    t.root->addChild(clipped);
    return t;
}

int differing(const BitmapData& a, const BitmapData& b, int tolerance, std::string& first) {
    int count = 0;
    for (int y = 0; y < a.get_height(); ++y)
        for (int x = 0; x < a.get_width(); ++x) {
            std::uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            if (tolerance ? near(p, q, tolerance) : p == q) continue;
            if (count++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "first at (%d, %d): 0x%08X against 0x%08X", x, y,
                              unsigned(p), unsigned(q));
                first = text;
            }
        }
    return count;
}

// The tree looks as the CPU draws it, costs one draw call an object, and gives the same bytes when
// another program's arrays were in use just before it.
TEST_F(Gpu, AMixedTreeMatchesTheCpuPictureAndDoesNotDependOnTheDrawBefore) {
    Tree t = mixedTree();
    auto background = std::make_shared<Bitmap>(std::make_shared<BitmapData>(W, H, true, kBackground));
    stage->addChild(background);
    stage->addChild(t.root);
    auto plain = frame();
    ASSERT_TRUE(plain);
    EXPECT_EQ(window->renderer().frameStats().drawCalls, 1 + t.objects);

    BitmapData cpu(W, H, true, kBackground);
    cpu.draw(*t.root);
    std::string first;
    EXPECT_EQ(differing(cpu, *plain, 2, first), 0) << first;
    BitmapData empty(W, H, true, kBackground);
    EXPECT_GT(differing(empty, *plain, 0, first), 1000);

    // Under the opaque background: a fill with per-vertex arrays of its own, drawn first.
    auto shader = std::make_shared<GraphicsShader>(std::string(kArrayVertex), std::string(kArrayFragment));
    shader->bitmap->input = gradient(4, 4, 0xFF, 9);
    shader->floatParameter("fade")->value = std::vector<double>(8, 1.0);
    shader->floatParameter("tint")->value = std::vector<double>(32, 0.5);
    auto under = std::make_shared<Shape>();
    FloatVector rects{0, 0, 4, 4, 0, 0, 4, 4}, at{10, 0, 0, 10, 0, 0, 10, 0, 0, 10, 40, 20};
    under->get_graphics().beginShaderFill(shader);
    under->get_graphics().drawQuads(rects, nullptr, &at);
    under->get_graphics().endFill();
    stage->addChildAt(under, 1);
    auto after = frame();
    ASSERT_TRUE(after);
    EXPECT_EQ(window->renderer().frameStats().drawCalls, 2 + t.objects);
    EXPECT_EQ(differing(*plain, *after, 0, first), 0) << first;

    // And the other way round: the same fill over everything still reads its arrays.
    stage->addChild(under);
    auto over = frame();
    ASSERT_TRUE(over);
    EXPECT_NE(over->getPixel32(45, 25), after->getPixel32(45, 25));
    EXPECT_EQ(over->getPixel32(90, 60), after->getPixel32(90, 60));
}

// Bitmaps without a colour transform take a program without its branches: the bytes are those of
// the default program (reached here through a shader fill with the default sources).
TEST_F(Gpu, BitmapsWithoutAColourTransformDrawAsTheDefaultProgramDoes) {
    auto texture = gradient(7, 5, 0xFF, 4);
    for (int x = 0; x < 7; ++x) {
        texture->setPixel32(x, 1, 0x80000000u | (texture->getPixel32(x, 1) & 0xFFFFFF));
        texture->setPixel32(x, 3, 0);
    }
    auto shape = [&](bool shaderFill) {
        auto s = std::make_shared<Shape>();
        Graphics& g = s->get_graphics();
        if (shaderFill) {
            auto shader = std::make_shared<GraphicsShader>();
            shader->bitmap->input = texture;
            g.beginShaderFill(shader);
        } else {
            g.beginBitmapFill(texture, nullptr, false);
        }
        FloatVector rects{0, 0, 7, 5, 2, 1, 4, 3}, at{3, 0, 0, 3, 1, 2, 2.5, 1, -1, 2.5, 40, 10};
        g.drawQuads(rects, nullptr, &at);
        g.endFill();
        s->set_alpha(0.6);
        return s;
    };
    stage->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(W, H, true, kBackground)));
    auto a = shape(false);
    stage->addChild(a);
    auto plain = frame();
    ASSERT_TRUE(plain);
    stage->removeChild(a.get());
    stage->addChild(shape(true));
    auto general = frame();
    ASSERT_TRUE(general);
    std::string first;
    EXPECT_EQ(differing(*general, *plain, 0, first), 0) << first;
    BitmapData empty(W, H, true, kBackground);
    EXPECT_GT(differing(empty, *plain, 0, first), 200);
}

// Runs of bitmaps that can share a draw call take one; the picture is byte for byte that of the
// same tree drawn one bitmap a draw call (each bitmap with its own copy of the texture), and agrees
// with the CPU picture.
TEST_F(Gpu, RunsOfShareableBitmapsTakeOneDrawCallAndLookTheSame) {
    auto a = gradient(8, 8, 0xFF, 5), b = gradient(6, 6, 0x80, 6);
    auto build = [&](bool copies) {
        auto root = std::make_shared<Sprite>();
        auto add = [&](Sprite& parent, const std::shared_ptr<BitmapData>& t, double x, double y) {
            auto bitmap = std::make_shared<Bitmap>(copies ? t->clone() : t, PixelSnapping::NEVER);
            bitmap->set_x(x);
            bitmap->set_y(y);
            parent.addChild(bitmap);
            return bitmap;
        };
        for (int i = 0; i < 10; ++i) add(*root, a, i * 9, 0);
        add(*root, a, 4, 4)->set_blendMode(BlendMode::ADD);
        add(*root, b, 0, 12);
        add(*root, b, 30.25, 14)->set_scaleX(2);
        add(*root, b, 10, 12)->set_colorTransform(kit::geom::ColorTransform(1, 0.5, 1, 1, 0, 30, 0, 0));
        auto field = std::make_shared<kit::text::TextField>();
        field->set_embedFonts(true);
        field->set_defaultTextFormat(kit::text::TextFormat("DejaVu Sans Mono", 10, 0xFFFF80));
        field->set_width(40);
        field->set_height(16);
        field->set_text("Tib 7");
        field->set_y(20);
        root->addChild(field);
        for (int i = 0; i < 3; ++i) add(*root, b, 20 + i * 7, 30 + i);
        auto clipped = std::make_shared<Sprite>();
        add(*clipped, b, -2, 0);
        add(*clipped, b, 5, 3);
        clipped->set_scrollRect(kit::geom::Rectangle(0, 0, 9, 7));
        clipped->set_x(60);
        clipped->set_y(40);
        root->addChild(clipped);
        add(*root, b, 62, 44);
        return root;
    };
    stage->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(W, H, true, kBackground)));
    auto shared = build(false);
    stage->addChild(shared);
    auto batched = frame();
    ASSERT_TRUE(batched);
    // The background, the ten, the ADD one, two of b, the coloured one, the text, three of b, the two
    // clipped, the last.
    EXPECT_EQ(window->renderer().frameStats().drawCalls, 9);
    stage->removeChild(shared.get());
    stage->addChild(build(true));
    auto single = frame();
    ASSERT_TRUE(single);
    EXPECT_EQ(window->renderer().frameStats().drawCalls, 22);
    std::string first;
    EXPECT_EQ(differing(*single, *batched, 0, first), 0) << first;
    BitmapData cpu(W, H, true, kBackground);
    cpu.draw(*shared);
    EXPECT_EQ(differing(cpu, *batched, 2, first), 0) << first;
}

// A run of quads too long for one piece is drawn in several, in order: three layers of one-pixel
// quads over the whole window (red, then green, then blue), 18,432 quads in one fill (pieces of
// 2,048, 4,096, 8,192 and the 4,096 left), leave every pixel blue. A piece drawn out of order,
// twice or not at all leaves red or green somewhere. The same with the pieces kept behind fences
// and without, and after the renderer let its GL objects go, the fences among them, and made them
// again.
TEST_F(Gpu, ALongRunOfQuadsDrawsEveryQuadInOrder) {
    auto texture = std::make_shared<BitmapData>(3, 1, true, 0);
    texture->setPixel32(0, 0, 0xFFFF0000u);
    texture->setPixel32(1, 0, 0xFF00FF00u);
    texture->setPixel32(2, 0, 0xFF0000FFu);
    FloatVector rects, at;
    for (int layer = 0; layer < 3; ++layer)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                for (double v : {double(layer), 0.0, 1.0, 1.0}) rects.push(v);
                for (double v : {1.0, 0.0, 0.0, 1.0, double(x), double(y)}) at.push(v);
            }
    auto shape = std::make_shared<Shape>();
    shape->get_graphics().beginBitmapFill(texture, nullptr, false);
    shape->get_graphics().drawQuads(rects, nullptr, &at);
    shape->get_graphics().endFill();
    stage->addChild(shape);
    auto& renderer = window->renderer();
    const bool fences = gl::Version() >= 32 || gl::HasExtension("GL_ARB_sync");
    struct LongRun {
        const char* name;
        bool bounded, releaseFirst;
    };
    for (const LongRun& run : {LongRun{"bounded", true, false}, LongRun{"unbounded", false, false},
                               LongRun{"bounded after a release", true, true}}) {
        SCOPED_TRACE(run.name);
        gputest::changeOptions(renderer, [&](kit::display::opengl::RendererOptions& o) { o.boundPieces = run.bounded; });
        if (run.releaseFirst) renderer.releaseGL();
        auto picture = frame();
        ASSERT_TRUE(picture);
        int wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (picture->getPixel32(x, y) != 0xFF0000FFu && wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel at " << x << ", " << y << ": " << std::hex
                                  << picture->getPixel32(x, y);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(renderer.frameStats().drawCalls, 1);
        EXPECT_EQ(renderer.frameStats().piecesBounded, run.bounded && fences ? 4 : 0);
    }
}

// A flushed piece waits for the one two before it: the fences of the last two are kept, and go
// when deleted.
TEST_F(Gpu, FlushedPiecesKeepTheFencesOfTheLastTwo) {
    if (gl::Version() < 32 && !gl::HasExtension("GL_ARB_sync")) GTEST_SKIP() << "the context has no fences";
    gl::PieceFences pieces;
    for (int i = 0; i < 5; ++i) gl::FlushPiece(&pieces);
    gl::Finish();
    EXPECT_EQ(pieces.next, 1);
    for (GLsync fence : pieces.fences) {
        ASSERT_NE(fence, nullptr);
        EXPECT_TRUE(gl::IsSync(fence));
    }
    gl::DeletePieceFences(&pieces);
    for (GLsync fence : pieces.fences) EXPECT_EQ(fence, nullptr);
    EXPECT_EQ(pieces.next, 0);
}

}  // namespace
