#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GpuFixture.h"
#include "kit/_Vector/FloatVector.h"
#include "kit/display/Bitmap.h"
#include "kit/display/Graphics.h"
#include "kit/display/GraphicsShader.h"
#include "kit/display/Shape.h"
#include "kit/display/Sprite.h"
#include "kit/display/opengl/GLRenderer.h"
#include "kit/filters/ShaderFilter.h"
#include "platform/graphics/opengl/GLCalls.h"
#include "platform/graphics/opengl/GLThread.h"

namespace {

using gputest::Gpu;
using namespace kit::display;
namespace gl = platform::graphics::opengl::gl;

std::shared_ptr<BitmapData> filled(int w, int h, std::uint32_t argb) {
    return std::make_shared<BitmapData>(w, h, true, argb);
}

constexpr const char* kHalfRed = R"(varying vec2 kit_TextureCoordv;
uniform sampler2D bitmap;
void main(void) {
    vec4 c = texture2D(bitmap, kit_TextureCoordv);
    gl_FragColor = vec4(c.r * 0.5, c.g, c.b, c.a);
}
)";

// Draws that take turns between two textures, three programs, the blend modes GL expresses and one
// it does not, a clip and a filter's layer: each draw changes some of the state the one before set.
struct Busy {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<BitmapData> red = filled(8, 8, 0xFFFF0000), blue = filled(8, 8, 0x800000FF);

    Busy() {
        for (int i = 0; i < 6; ++i) {
            auto b = std::make_shared<Bitmap>(i % 2 ? red : blue);
            b->set_x(4 + i * 9);
            b->set_y(4 + (i % 3) * 5);
            if (i == 2) b->set_blendMode(BlendMode::ADD);
            if (i == 3) b->set_blendMode(BlendMode::MULTIPLY);
            if (i == 4) b->set_colorTransform(kit::geom::ColorTransform(1, 0.5, 1, 1, 0, 60, 0, 0));
            if (i == 5) b->set_blendMode(BlendMode::OVERLAY);
            root->addChild(b);
        }
        auto shape = std::make_shared<Shape>();
        auto shader = std::make_shared<GraphicsShader>();
        shader->bitmap->input = red;
        shape->get_graphics().beginShaderFill(shader);
        const kit::_Vector::FloatVector rect{0, 0, 8, 8};
        const kit::_Vector::FloatVector at{60, 30};
        shape->get_graphics().drawQuads(rect, nullptr, &at);
        shape->get_graphics().endFill();
        shape->get_graphics().beginFill(0x00FF00, 0.5);
        shape->get_graphics().drawRect(2, 40, 30, 10);
        shape->get_graphics().endFill();
        shape->set_scrollRect(kit::geom::Rectangle(0, 0, 80, 46));
        root->addChild(shape);
        auto filtered = std::make_shared<Sprite>();
        filtered->addChild(std::make_shared<Bitmap>(blue));
        filtered->set_x(70);
        filtered->set_y(50);
        auto tint = std::make_shared<GraphicsShader>(std::nullopt, std::string(kHalfRed));
        filtered->set_filters(DisplayObject::FilterList{std::make_shared<kit::filters::ShaderFilter>(tint)});
        root->addChild(filtered);
        auto last = std::make_shared<Bitmap>(red);
        last->set_x(80);
        last->set_y(4);
        root->addChild(last);
    }
};

class StateCache : public Gpu {
protected:
    std::vector<std::uint8_t> drawn(opengl::GLRenderer& renderer) { return drawnBy(renderer); }
    // The GL calls a shown frame sent.
    std::size_t callsOfAFrame(opengl::GLRenderer& renderer) {
        window->get_platformWindow().swap();
        drawn(renderer);
        window->get_platformWindow().swap();
        return platform::graphics::opengl::GLThread::current()->lastFrame().calls;
    }
};

TEST_F(StateCache, TheSamePictureWithTheCacheOnAndOffForFewerCalls) {
    Busy scene;
    stage->addChild(scene.root);
    opengl::GLRenderer& renderer = window->renderer();
    gputest::changeOptions(renderer, [](opengl::RendererOptions& o) { o.stateCache = true; });
    std::vector<std::uint8_t> cached = drawn(renderer);
    const std::size_t fewer = callsOfAFrame(renderer);
    gputest::changeOptions(renderer, [](opengl::RendererOptions& o) { o.stateCache = false; });
    std::vector<std::uint8_t> sent = drawn(renderer);
    const std::size_t all = callsOfAFrame(renderer);
    gputest::changeOptions(renderer, [](opengl::RendererOptions& o) { o.stateCache = true; });
    EXPECT_EQ(cached, sent);
    EXPECT_LT(fewer, all);
    // Back on, with the buffer the uncached draws made at their own sizes.
    EXPECT_EQ(drawn(renderer), sent);
}

TEST_F(StateCache, StateOthersSetBetweenFramesIsSetAgain) {
    Busy scene;
    stage->addChild(scene.root);
    opengl::GLRenderer& renderer = window->renderer();
    std::vector<std::uint8_t> first = drawn(renderer);
    // What another user of the context might leave behind.
    GLuint stray = 0;
    gl::GenTextures(1, &stray);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, stray);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, stray);
    gl::UseProgram(0);
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl::BlendFuncSeparate(GL_ZERO, GL_ONE, GL_ZERO, GL_ONE);
    gl::Disable(GL_BLEND);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(0, 0, 1, 1);
    gl::Enable(GL_STENCIL_TEST);
    gl::StencilFunc(GL_NEVER, 0, 0xFF);
    EXPECT_EQ(drawn(renderer), first);
    gl::DeleteTextures(1, &stray);
}

// Frames whose first draw comes after a clip or a layer, drawn over a frame that filled the window:
// a clear made late must still be of the whole target, under no clip.
TEST_F(StateCache, ClearsMadeLateGiveThePictureOfClearsMadeAtOnce) {
    struct Case {
        const char* name;
        std::shared_ptr<DisplayObject> (*make)();
    };
    const Case cases[] = {
        {"nothing drawn", [] { return std::shared_ptr<DisplayObject>(std::make_shared<Sprite>()); }},
        {"an upright clip first",
         [] {
             auto s = std::make_shared<Sprite>();
             auto b = std::make_shared<Bitmap>(filled(40, 40, 0xFF00FF00));
             s->addChild(b);
             s->set_scrollRect(kit::geom::Rectangle(0, 0, 10, 10));
             s->set_x(5);
             return std::shared_ptr<DisplayObject>(s);
         }},
        {"a turned clip first",
         [] {
             auto s = std::make_shared<Sprite>();
             s->addChild(std::make_shared<Bitmap>(filled(40, 40, 0xFF00FF00)));
             s->set_scrollRect(kit::geom::Rectangle(0, 0, 10, 10));
             s->set_rotation(30);
             s->set_x(30);
             return std::shared_ptr<DisplayObject>(s);
         }},
        {"a layer first",
         [] {
             auto s = std::make_shared<Sprite>();
             s->addChild(std::make_shared<Bitmap>(filled(8, 8, 0x800000FF)));
             s->set_blendMode(BlendMode::MULTIPLY);
             return std::shared_ptr<DisplayObject>(s);
         }},
        {"the busy scene", [] { return std::shared_ptr<DisplayObject>(Busy().root); }},
    };
    opengl::GLRenderer& renderer = window->renderer();
    auto cover = std::make_shared<Bitmap>(filled(W, H, 0xFFFF0000));
    stage->set_color(0x203040);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<DisplayObject> scene = c.make();
        std::vector<std::uint8_t> pictures[2];
        for (bool late : {true, false}) {
            gputest::changeOptions(renderer, [&](opengl::RendererOptions& o) { o.deferClears = late; });
            stage->addChild(cover);
            drawn(renderer);
            stage->removeChild(cover);
            stage->addChild(scene);
            pictures[late] = drawn(renderer);
            stage->removeChild(scene);
        }
        EXPECT_EQ(pictures[1], pictures[0]);
        // The corner no case draws into shows the stage's colour, not the frame before.
        const std::size_t topRight = ((std::size_t(H) - 1) * W + W - 1) * 4;
        EXPECT_EQ(pictures[1][topRight], 0x20);
        EXPECT_EQ(pictures[1][topRight + 2], 0x40);
    }
    stage->set_color(0x000000);
}

// A target's stencil cleared at its first turned clip after the target's clear, not with it: a
// frame that clips nothing turned clears no stencil, and a turned clip cuts as it does with the
// stencil cleared at every clear, over a stencil another user of the context left set.
TEST_F(StateCache, AStencilClearedAtItsFirstTurnedClipCutsAsOneClearedWithItsTarget) {
    struct Case {
        const char* name;
        bool turned, inLayer;
    } const cases[] = {
        {"nothing turned in the window", false, false},
        {"a turned clip in the window", true, false},
        {"nothing turned in a layer", false, true},
        {"a turned clip in a layer", true, true},
    };
    opengl::GLRenderer& renderer = window->renderer();
    gputest::changeOptions(renderer, [](opengl::RendererOptions& o) { o.reuseDraws = false; });  // every clear made
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clipped = std::make_shared<Sprite>();
        clipped->addChild(std::make_shared<Bitmap>(filled(40, 40, 0xFF00FF00)));
        clipped->set_scrollRect(kit::geom::Rectangle(0, 0, 20, 20));
        clipped->set_rotation(c.turned ? 30 : 0);
        clipped->set_x(40);
        clipped->set_y(10);
        auto root = std::make_shared<Sprite>();
        root->addChild(std::make_shared<Bitmap>(filled(8, 8, 0x800000FF)));
        root->addChild(clipped);
        if (c.inLayer) root->set_blendMode(BlendMode::MULTIPLY);
        stage->addChild(root);
        std::vector<std::uint8_t> pictures[2][3];
        int clears[2][3] = {};
        for (bool late : {false, true}) {
            gputest::changeOptions(renderer, [&](opengl::RendererOptions& o) { o.lateStencil = late; });
            for (int frame = 0; frame < 3; ++frame) {
                gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
                gl::ClearStencil(1);
                gl::Clear(GL_STENCIL_BUFFER_BIT);
                gl::ClearStencil(0);
                pictures[late][frame] = drawn(renderer);
                clears[late][frame] = renderer.frameStats().stencilClears;
            }
        }
        stage->removeChild(root);
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            EXPECT_EQ(pictures[1][frame], pictures[0][frame]);
            EXPECT_EQ(clears[1][frame], c.turned ? 1 : 0);
            EXPECT_GE(clears[0][frame], c.inLayer ? 2 : 1);
        }
    }
}

// An opaque box over the whole target before anything is drawn into it takes the place of the
// target's clear (one clear, fewer calls) in the picture the two clears give; a box that leaves
// a pixel out, is not of whole levels or follows a draw is drawn as it comes.
TEST_F(StateCache, AWholeTargetBoxFirstTakesThePlaceOfTheTargetsClear) {
    struct Case {
        const char* name;
        double x, width;
        std::uint32_t colour;
        double alpha;
        bool bitmapFirst;
        bool fewer;
    } cases[] = {
        {"the whole target", 0, W, 0x336699, 1, false, true},
        {"beyond its edges", -3.2, W + 9.9, 0x102030, 1, false, true},
        {"a column short", 1, W - 1, 0x336699, 1, false, false},
        {"not opaque", 0, W, 0x336699, 0.5, false, false},
        {"after a bitmap", 0, W, 0x336699, 1, true, false},
    };
    opengl::GLRenderer& renderer = window->renderer();
    gputest::changeOptions(renderer, [](opengl::RendererOptions& o) { o.reuseDraws = false; });
    stage->set_color(0x203040);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = std::make_shared<Sprite>();
        if (c.bitmapFirst) root->addChild(std::make_shared<Bitmap>(filled(4, 4, 0xFF00FF00)));
        auto box = std::make_shared<Shape>();
        box->get_graphics().beginFill(c.colour, c.alpha);
        box->get_graphics().drawRect(c.x, 0, c.width, H);
        box->get_graphics().endFill();
        root->addChild(box);
        auto over = std::make_shared<Bitmap>(filled(5, 3, 0x80FF0000));
        over->set_x(7);
        root->addChild(over);
        stage->addChild(root);
        std::vector<std::uint8_t> pictures[2];
        std::size_t calls[2];
        for (bool late : {false, true}) {
            gputest::changeOptions(renderer, [&](opengl::RendererOptions& o) { o.deferClears = late; });
            pictures[late] = drawn(renderer);
            calls[late] = callsOfAFrame(renderer);
        }
        EXPECT_EQ(pictures[1], pictures[0]);
        if (c.fewer)
            EXPECT_LT(calls[1], calls[0]);
        else
            EXPECT_GE(calls[1], calls[0]);
        stage->removeChild(root);
    }
    stage->set_color(0x000000);
}

// A clip of the whole target is sent as no scissor test, in the picture the test gives; a clip
// that cuts still cuts.
TEST_F(StateCache, AClipOfTheWholeTargetIsNoScissorTest) {
    opengl::GLRenderer& renderer = window->renderer();
    gputest::changeOptions(renderer, [](opengl::RendererOptions& o) { o.reuseDraws = false; });
    for (double clipWidth : {double(W), W / 2.0 + 0.5}) {
        SCOPED_TRACE(clipWidth);
        auto clipped = std::make_shared<Sprite>();
        auto wide = std::make_shared<Bitmap>(filled(W + 20, H, 0xFF00FF00));
        wide->set_x(-10);
        clipped->addChild(wide);
        clipped->set_scrollRect(kit::geom::Rectangle(0, 0, clipWidth, H));
        stage->addChild(clipped);
        std::vector<std::uint8_t> pictures[2];
        std::size_t calls[2];
        for (bool cached : {false, true}) {
            gputest::changeOptions(renderer, [&](opengl::RendererOptions& o) { o.stateCache = cached; });
            pictures[cached] = drawn(renderer);
            calls[cached] = callsOfAFrame(renderer);
        }
        EXPECT_EQ(pictures[1], pictures[0]);
        EXPECT_LT(calls[1], calls[0]);
        // Green up to the clip's edge, the stage beyond it.
        const std::size_t edge = (std::size_t(clipWidth) - 1) * 4, past = std::size_t(clipWidth) * 4;
        EXPECT_EQ(pictures[1][edge + 1], 0xFF);
        if (clipWidth < W) {
            EXPECT_EQ(pictures[1][past + 1], 0x00);
        }
        stage->removeChild(clipped);
    }
}

TEST_F(StateCache, ATextureNameGivenAgainAfterItsBitmapWentIsBoundAgain) {
    opengl::GLRenderer& renderer = window->renderer();
    auto gone = std::make_shared<Bitmap>(filled(8, 8, 0xFFFF0000));
    stage->addChild(gone);
    drawn(renderer);
    stage->removeChild(gone);
    gone.reset();
    // The renderer lets go of the texture within 60 frames; the driver may then give its name to
    // the next texture made.
    for (int i = 0; i < 61; ++i) drawn(renderer);
    auto green = std::make_shared<Bitmap>(filled(8, 8, 0xFF00FF00));
    stage->addChild(green);
    std::vector<std::uint8_t> rows = drawn(renderer);
    const std::size_t topLeft = (std::size_t(H) - 1) * W * 4;  // rows are bottom up
    EXPECT_EQ(rows[topLeft], 0);
    EXPECT_EQ(rows[topLeft + 1], 255);
}

}  // namespace
