#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GpuFixture.h"
#include "kit/_Vector/FloatVector.h"
#include "kit/_Vector/IntVector.h"
#include "kit/display/Bitmap.h"
#include "kit/display/Graphics.h"
#include "kit/display/GraphicsShader.h"
#include "kit/display/ShaderSource.h"
#include "kit/display/Shape.h"
#include "kit/display/Sprite.h"
#include "kit/display/opengl/GLRenderer.h"
#include "kit/filters/ShaderFilter.h"
#include "runtime/Error.h"

namespace {

using gputest::Gpu;
using namespace kit::display;

// The town's batch shader with values of its own: one for every pixel (`shade`) and one at each
// corner (`alpha`).
constexpr auto kValuedVertex = joinSource(defaultVertexDeclarations, R"(attribute float alpha;
void main(void) {
)",
                                          defaultVertexStatements, R"(    kit_Alphav = kit_Alpha * alpha;
}
)");
constexpr auto kValuedFragment = joinSource(defaultFragmentDeclarations, R"(uniform float shade;
void main(void) {
    vec4 c = texture2D(bitmap, kit_TextureCoordv) * kit_Alphav;
    gl_FragColor = vec4(c.rgb * shade, c.a);
}
)");

// A filtered layer holding a town as a camera draws it: its background (an opaque box cleared, a
// translucent wash), two batches of 8 by 8 tiles from one sheet, all recorded again every frame as a
// game does, then a walker that moves every frame and so is never part of the reused start.
struct Town {
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> view = std::make_shared<Sprite>();  // a camera's
    std::shared_ptr<BitmapData> sheet = std::make_shared<BitmapData>(16, 16, true, 0xFF000000);
    std::shared_ptr<GraphicsShader> shader = std::make_shared<GraphicsShader>();
    // The batches' shaders, and a value of `shade` set for the top batch alone (after the ground's
    // snapshot) when given.
    std::shared_ptr<GraphicsShader> groundShader = shader, topShader = shader;
    std::optional<double> topShade;
    std::shared_ptr<Shape> backdrop = std::make_shared<Shape>();
    std::shared_ptr<Shape> ground = std::make_shared<Shape>(), top = std::make_shared<Shape>();
    std::shared_ptr<Sprite> between = std::make_shared<Sprite>();  // what a case puts between the batches
    std::shared_ptr<Bitmap> walker;
    std::vector<int> tiles = std::vector<int>(12 * 8);
    int topRow = 2;
    bool walking = true;
    int place = 0;  // where the walker stands when it does not walk
    std::uint32_t wash = 0x804020;

    Town() {
        sheet->fillRect(kit::geom::Rectangle(0, 0, 8, 8), 0xFF3080C0);
        sheet->fillRect(kit::geom::Rectangle(8, 0, 8, 8), 0xFF40A040);
        sheet->fillRect(kit::geom::Rectangle(0, 8, 8, 8), 0xC0E0C080);
        sheet->fillRect(kit::geom::Rectangle(8, 8, 8, 8), 0x00000000);
        sheet->setPixel32(3, 3, 0xFFFFFFFF);
        shader->bitmap->input = sheet;
        for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i] = int(i * 7 % 3);
        walker = std::make_shared<Bitmap>(std::make_shared<BitmapData>(6, 6, true, 0xFFFF2020));
        layer->addChild(view);
        view->addChild(backdrop);
        view->addChild(ground);
        view->addChild(between);
        view->addChild(top);
        view->addChild(walker);
        auto tint = std::make_shared<GraphicsShader>(std::nullopt, std::string(gputest::kTintFragment));
        layer->set_filters(DisplayObject::FilterList{std::make_shared<kit::filters::ShaderFilter>(tint)});
    }

    // The ground drawn through a shader of values of its own (kValuedFragment): `shade` at every
    // pixel, `alpha` at each corner, one corner of the second quad's `corner`.
    void valued(std::optional<double> shade, double corner) {
        if (groundShader == shader) {
            groundShader = std::make_shared<GraphicsShader>(std::string(kValuedVertex.data()),
                                                            std::string(kValuedFragment.data()));
            groundShader->bitmap->input = sheet;
        }
        groundShader->floatParameter("shade")->value =
            shade ? std::optional<std::vector<double>>(std::vector<double>{*shade}) : std::nullopt;
        std::vector<double> alphas(tiles.size() * 4, 1.0);
        alphas[5] = corner;
        groundShader->floatParameter("alpha")->value = alphas;
    }

    static void batch(Shape& shape, const std::shared_ptr<GraphicsShader>& shader,
                      const std::vector<int>& which, int columns, int y0) {
        const kit::_Vector::FloatVector rects{0, 0, 8, 8, 8, 0, 8, 8, 0, 8, 8, 8, 8, 8, 8, 8};
        kit::_Vector::IntVector indices;
        kit::_Vector::FloatVector at;
        for (std::size_t i = 0; i < which.size(); ++i) {
            indices.push(which[i]);
            at.append({double(int(i) % columns * 8), double(y0 + int(i) / columns * 8)});
        }
        Graphics& g = shape.get_graphics();
        g.clear();
        g.beginShaderFill(shader);
        g.drawQuads(rects, &indices, &at);
        g.endFill();
    }

    // A frame as the game makes it: everything recorded again.
    void record(int frame) {
        Graphics& g = backdrop->get_graphics();
        g.clear();
        g.beginFill(0x102030, 1);
        g.drawRect(0, 0, 96, 64);
        g.endFill();
        g.beginFill(wash, 0.25);
        g.drawRect(0, 0, 96, 64);
        g.endFill();
        batch(*ground, groundShader, tiles, 12, 0);
        if (topShade) topShader->floatParameter("shade")->value = std::vector<double>{*topShade};
        batch(*top, topShader, std::vector<int>(12 * 6, 2), 12, topRow * 8);
        walker->set_x(10 + 3 * (walking ? frame : place));
        walker->set_y(20);
    }
};

struct TownCase {
    const char* name;
    // Changes the town before frame k is recorded.
    std::function<void(Town&, int)> change;
};

class DrawReuse : public Gpu {
protected:
    struct Run {
        std::vector<std::vector<std::uint8_t>> pictures;
        std::vector<int> reused, draws;
    };

    Run play(const TownCase& c, bool reuse, int frames = 7) {
        opengl::GLRenderer& renderer = window->renderer();
        const opengl::RendererOptions before = renderer.options();
        gputest::changeOptions(renderer, [&](opengl::RendererOptions& o) {
            o.reuseDraws = reuse;
            o.reuseCheck = true;  // every picture given back is checked against its draws
        });
        Run run;
        {
            Town town;
            stage->addChild(town.layer);
            for (int k = 0; k < frames; ++k) {
                if (c.change) c.change(town, k);
                town.record(k);
                try {
                    run.pictures.push_back(drawnBy(renderer));
                } catch (const runtime::Error& e) {  // the check found a picture given back wrong
                    ADD_FAILURE() << "frame " << k << ": " << e.message();
                    run.pictures.emplace_back();
                }
                run.reused.push_back(renderer.frameStats().drawsReused);
                run.draws.push_back(renderer.frameStats().drawCalls);
            }
            stage->removeChild(town.layer);
        }
        drawnBy(renderer);  // the gone town's reuse is let go
        renderer.setOptions(before);
        return run;
    }

    void expectSamePictures(const TownCase& c, const Run& on) {
        const Run off = play(c, false, int(on.pictures.size()));
        for (std::size_t k = 0; k < on.pictures.size(); ++k) {
            SCOPED_TRACE("frame " + std::to_string(k));
            EXPECT_TRUE(on.pictures[k] == off.pictures[k]);
            EXPECT_EQ(off.reused[k], 0);
        }
    }
};

TEST_F(DrawReuse, AStartLikeLastFramesIsGivenBackWithTheSamePicture) {
    const TownCase cases[] = {
        {"still", nullptr},
        {"under a clip of the whole layer",
         [](Town& t, int) { t.view->set_scrollRect(kit::geom::Rectangle(0, 0, W, H)); }},
    };
    for (const TownCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Run on = play(c, true);
        expectSamePictures(c, on);
        // Frame 0 has nothing to compare with, frame 1 takes the picture, then the background and
        // both batches are given back.
        EXPECT_EQ(on.reused, (std::vector<int>{0, 0, 4, 4, 4, 4, 4}));
    }
}

// A layer given back whole is not drawn at all: the filter reads the picture in its place.
TEST_F(DrawReuse, ALayerGivenBackWholeCostsOnlyTheFilter) {
    const TownCase still{"nothing moves", [](Town& t, int) { t.walking = false; }};
    const Run on = play(still, true);
    expectSamePictures(still, on);
    EXPECT_EQ(on.reused, (std::vector<int>{0, 0, 5, 5, 5, 5, 5}));
    EXPECT_EQ(on.draws[6], 1);
    EXPECT_GT(on.draws[0], 4);

    // A mark that blinks: shown two frames, hidden two. Each look's whole layer is kept, the
    // shorter one among the longer one's levels.
    const TownCase blink{"a blinking walker", [](Town& t, int k) {
                             t.walking = false;
                             t.walker->set_visible(k / 2 % 2 == 0);
                         }};
    const Run blinking = play(blink, true, 10);
    expectSamePictures(blink, blinking);
    EXPECT_EQ(blinking.reused, (std::vector<int>{0, 0, 0, 4, 5, 5, 4, 4, 5, 5}));
    for (int k = 3; k < 10; ++k) EXPECT_EQ(blinking.draws[std::size_t(k)], 1) << "frame " << k;

    // A walker that stands two frames at each of its places in turn: six places all stay kept, the
    // second round given back whole; ten are more looks than are kept, and the ones given back
    // longest ago make room, the start they share (the town) still given back.
    for (int places : {6, 10}) {
        const TownCase round{"a round of places", [places](Town& t, int k) {
                                 t.walking = false;
                                 t.place = k / 2 % places;
                             }};
        SCOPED_TRACE(places);
        const Run walk = play(round, true, 4 * places);
        expectSamePictures(round, walk);
        for (int k = 2 * places; k < 4 * places; ++k)
            EXPECT_EQ(walk.reused[std::size_t(k)], places == 6 ? 5 : 4) << "frame " << k;
    }
}

// A pixel-art stage drawn small keeps looks of its small picture too: given back whole, the frame is
// the enlargement alone.
TEST_F(DrawReuse, APixelArtStageGivenBackWholeIsOnlyEnlarged) {
    const TownCase small{"a town drawn small", [](Town& t, int k) {
                             t.layer->set_filters(DisplayObject::FilterList{});
                             t.layer->set_scaleX(4);
                             t.layer->set_scaleY(4);
                             t.walking = false;
                             t.place = k < 4 ? 0 : 1;
                             stage->__pictureScale = 4;
                         }};
    const Run on = play(small, true);
    EXPECT_EQ(window->renderer().frameStats().drawScale, 4);
    expectSamePictures(small, on);
    stage->__pictureScale = 1;
    // The walker steps at frame 4: nothing of that look is kept yet, then the town before it is.
    EXPECT_EQ(on.reused, (std::vector<int>{0, 0, 5, 5, 0, 4, 5}));
    EXPECT_EQ(on.draws[2], 1);
    EXPECT_EQ(on.draws[6], 1);
}

// The small picture starts as the stage's colour: where the stage shows through, a new colour is a
// new picture, though every draw stays the same.
TEST_F(DrawReuse, AStageColourChangedAloneShowsThroughTheSmallPicture) {
    const TownCase through{"a half transparent town over a stage of changing colour", [](Town& t, int k) {
                               t.layer->set_filters(DisplayObject::FilterList{});
                               t.layer->set_scaleX(4);
                               t.layer->set_scaleY(4);
                               t.layer->set_alpha(0.5);
                               t.walking = false;
                               stage->set_color(k < 4 ? 0x000000 : k < 7 ? 0x40C020 : 0x000000);
                               stage->__pictureScale = 4;
                           }};
    const Run on = play(through, true, 9);
    EXPECT_EQ(window->renderer().frameStats().drawScale, 4);
    expectSamePictures(through, on);
    stage->__pictureScale = 1;
    stage->set_color(0x000000);
    EXPECT_TRUE(on.pictures[4] != on.pictures[3]);
    // The colour of frames 0 to 3 is a look of its own, given back again when it comes back.
    EXPECT_EQ(on.reused[3], 5);
    EXPECT_EQ(on.reused[8], 5);
}

// Whatever breaks the start, the picture is the one drawn without reuse.
TEST_F(DrawReuse, AChangedStartIsDrawnAsItComes) {
    auto tile = [](Town& t, int k) {
        if (k == 3) t.tiles[5] = 1;
    };
    auto pixel = [](Town& t, int k) {
        if (k == 3) t.sheet->setPixel32(4, 4, 0xFF00FF00);
    };
    auto second = [](Town& t, int k) { t.topRow = k == 3 ? 3 : 2; };
    // A fill between the batches in frame 3 only: translucent, or opaque (a box cleared).
    auto fillBetween = [](double alpha) {
        return [alpha](Town& t, int k) {
            while (t.between->get_numChildren() > 0) t.between->removeChildAt(0);
            if (k != 3) return;
            auto s = std::make_shared<Shape>();
            s->get_graphics().beginFill(0x2040FF, alpha);
            s->get_graphics().drawRect(20, 10, 30, 20);
            s->get_graphics().endFill();
            t.between->addChild(s);
        };
    };
    auto vectorBetween = [](Town& t, int k) {
        while (t.between->get_numChildren() > 0) t.between->removeChildAt(0);
        if (k != 3) return;
        auto s = std::make_shared<Shape>();
        s->get_graphics().beginFill(0xFFFF00, 0.8);
        s->get_graphics().drawCircle(40, 30, 12);
        t.between->addChild(s);
    };
    auto clippedSecond = [](Town& t, int k) {
        t.top->set_scrollRect(k == 3 ? std::optional<kit::geom::Rectangle>(kit::geom::Rectangle(0, 0, 40, 64))
                                     : std::nullopt);
    };
    auto twice = [](Town& t, int k) { t.topRow = k >= 3 && k < 6 ? 3 : 2; };
    const TownCase cases[] = {
        {"a tile changes and stays", tile},
        {"the sheet's pixels change", pixel},
        {"the second batch moves for one frame", second},
        {"a translucent fill between the batches", fillBetween(0.5)},
        {"an opaque fill between the batches", fillBetween(1)},
        {"a vector shape between the batches", vectorBetween},
        {"a clip on the second batch", clippedSecond},
    };
    for (const TownCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Run on = play(c, true);
        expectSamePictures(c, on);
        EXPECT_EQ(on.reused[2], 4);
        EXPECT_LT(on.reused[3], 4);
        EXPECT_GT(on.reused[6], 0);  // learnt again
    }
    // When the second batch moves, a level is taken before it: the frame after, the background and
    // the ground are still given back; then its new look is kept beside the old one, which is given
    // back whole when the batch moves back.
    const TownCase moves{"the second batch moves at frames 3 and 6", twice};
    const Run on = play(moves, true);
    expectSamePictures(moves, on);
    EXPECT_EQ(on.reused, (std::vector<int>{0, 0, 4, 0, 3, 4, 4}));
}

// Each value a draw's steps send the context is part of its description: one changed alone in a
// layer given back whole (its texture's sampling, a uniform, a per-vertex array, the colour
// transform, the matrix, the blend, a fill's colour) makes the draw another, drawn as it comes.
TEST_F(DrawReuse, AnyValueADrawSendsChangedAloneIsDrawnAsItComes) {
    const TownCase cases[] = {
        {"the sheet smoothed",
         [](Town& t, int k) {
             t.ground->set_scaleX(1.5);  // so that its texels are sampled between their centres
             t.shader->bitmap->filter = k < 3 ? kit::display3D::Context3DTextureFilter::NEAREST
                                              : kit::display3D::Context3DTextureFilter::LINEAR;
         }},
        {"a value of the shader's own", [](Town& t, int k) { t.valued(k < 3 ? 1 : 0.5, 1); }},
        {"a value at one corner", [](Town& t, int k) { t.valued(1, k < 3 ? 1 : 0.25); }},
        {"the ground faded", [](Town& t, int k) { t.ground->set_alpha(k < 3 ? 1 : 0.5); }},
        {"the ground's tint changed",
         [](Town& t, int k) {
             kit::geom::ColorTransform ct;
             ct.redMultiplier = k < 3 ? 0.75 : 0.5;
             t.ground->set_colorTransform(ct);
         }},
        {"the ground tinted",
         [](Town& t, int k) {
             kit::geom::ColorTransform ct;
             ct.blueOffset = k < 3 ? 0 : 40;
             t.ground->set_colorTransform(ct);
         }},
        {"the ground a pixel lower", [](Town& t, int k) { t.ground->set_y(k < 3 ? 0 : 1); }},
        {"the ground added",
         [](Town& t, int k) { t.ground->set_blendMode(k < 3 ? BlendMode::NORMAL : BlendMode::ADD); }},
        {"the wash another colour", [](Town& t, int k) { t.wash = k < 3 ? 0x804020 : 0x802040; }},
    };
    for (const TownCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TownCase still{c.name, [&c](Town& t, int k) {
                                 t.walking = false;
                                 c.change(t, k);
                             }};
        const Run on = play(still, true);
        expectSamePictures(still, on);
        EXPECT_EQ(on.reused[2], 5);
        EXPECT_TRUE(on.pictures[3] != on.pictures[2]) << "the change shows";
        EXPECT_LT(on.reused[3], 5);
        EXPECT_EQ(on.reused[6], 5);  // learnt again
    }
}

// A value left without one keeps what the program had: here the top batch's of the frame before,
// through the same shader. The ground is never given back, though it is recorded alike each frame.
TEST_F(DrawReuse, ADrawThatLeavesAValueAsTheProgramHadItIsNeverGivenBack) {
    const TownCase unset{"the ground's shade left unset", [](Town& t, int k) {
                             t.walking = false;
                             t.valued(std::nullopt, 1);
                             t.topShader = t.groundShader;
                             t.topShade = k < 3 ? 1 : 0.5;
                         }};
    const Run on = play(unset, true);
    expectSamePictures(unset, on);
    EXPECT_TRUE(on.pictures[4] != on.pictures[3]) << "the ground takes the top's new shade a frame late";
    // Before the ground only the backdrop's box and wash, too few vertices to keep a picture of.
    EXPECT_EQ(on.reused, std::vector<int>(on.reused.size(), 0));
}

TEST_F(DrawReuse, ADropOfTheGLObjectsOrTheSwitchMidRunKeepsThePicture) {
    opengl::GLRenderer& renderer = window->renderer();
    const TownCase release{"release", [&](Town&, int k) {
                               if (k == 3) renderer.releaseGL();
                           }};
    const Run on = play(release, true);
    expectSamePictures(release, on);
    EXPECT_EQ(on.reused, (std::vector<int>{0, 0, 4, 0, 0, 4, 4}));

    const TownCase off{"off", [&](Town&, int k) {
                           if (k == 3) gputest::changeOptions(renderer, [](auto& o) { o.reuseDraws = false; });
                       }};
    const Run switched = play(off, true);
    expectSamePictures(off, switched);
    EXPECT_EQ(switched.reused, (std::vector<int>{0, 0, 4, 0, 0, 0, 0}));
}

// The check draws each layer given back as it comes too: a picture wrong by one pixel stops the
// frame, naming the layer, the frame, the pixel and both colours.
TEST_F(DrawReuse, TheCheckFindsAPictureGivenBackThatDiffersFromItsDraws) {
    opengl::GLRenderer& renderer = window->renderer();
    gputest::changeOptions(renderer, [](opengl::RendererOptions& o) { o.reuseDraws = o.reuseCheck = true; });
    std::string error;
    {
        Town town;
        town.layer->name = "town";
        town.walking = false;
        stage->addChild(town.layer);
        for (int k = 0; k < 4 && error.empty(); ++k) {
            if (k == 1) renderer.__spoilNextPicture();  // the picture taken at frame 1
            town.record(k);
            try {
                drawnBy(renderer);
            } catch (const runtime::Error& e) {
                error = e.message();
                EXPECT_EQ(k, 2);  // the first frame it is given back in
            }
        }
        stage->removeChild(town.layer);
    }
    gputest::changeOptions(renderer, [](opengl::RendererOptions& o) { o.reuseCheck = false; });
    drawnBy(renderer);
    EXPECT_THAT(error, ::testing::MatchesRegex("A picture given back differs from its draws: the layer of \"town\", "
                                               "frame [0-9]+, pixel \\(0, 0\\): given back #ff00ffff, drawn "
                                               "#[0-9a-f]{8} \\(premultiplied RGBA\\)"));
    EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr("drawn #ff00ffff")));
}

}  // namespace
