#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GpuFixture.h"
#include "kit/_Vector/FloatVector.h"
#include "kit/_Vector/IntVector.h"
#include "kit/display/Bitmap.h"
#include "kit/display/Graphics.h"
#include "kit/display/GraphicsShader.h"
#include "kit/display/Shape.h"
#include "kit/display/Sprite.h"
#include "kit/display/opengl/GLRenderer.h"
#include "kit/filters/ShaderFilter.h"
#include "kit/text/TextField.h"
#include "runtime/Trace.h"

namespace {

using gputest::Gpu;
using namespace kit::display;

// A small generator with a fixed seed: every run draws the same scenes.
struct Random {
    std::uint32_t state;
    std::uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    int below(int n) { return int(next() % std::uint32_t(n)); }
    template <class T, std::size_t N>
    T pick(const T (&from)[N]) {
        return from[below(int(N))];
    }
};

// 4 × 4 pixels of four colours, some of them half transparent.
std::shared_ptr<BitmapData> sheet() {
    auto b = std::make_shared<BitmapData>(4, 4, true, 0);
    b->fillRect({0, 0, 2, 2}, 0xFFFF0000);
    b->fillRect({2, 0, 2, 2}, 0x8000FF00);
    b->fillRect({0, 2, 2, 2}, 0xFF0000FF);
    b->fillRect({2, 2, 2, 2}, 0xFFFFFFFF);
    return b;
}

// A random tree of bitmaps, quads, fills, clips and filters, mostly but not always on the game's
// pixel grid: whole or half positions, whole, half or mirrored scales, quarter turns and others.
struct Scene {
    Random& random;
    std::shared_ptr<BitmapData> texture = sheet();
    std::shared_ptr<Sprite> game = std::make_shared<Sprite>();

    explicit Scene(Random& r) : random(r) {
        auto canvas = std::make_shared<Sprite>();
        canvas->set_scaleX(4);
        canvas->set_scaleY(4);
        game->addChild(canvas);
        fill(*canvas, 2);
        if (random.below(4) == 0) tint(*game);
    }

    // What takes a draw off the grid, now and then.
    bool rare() { return random.below(40) == 0; }
    double position() {
        const double whole[] = {0, 1, 3, 5, 8, 11, -2};
        return random.pick(whole) + (rare() ? 0.5 : 0);
    }
    void place(DisplayObject& o) {
        o.set_x(position());
        o.set_y(position());
        const double scales[] = {1, 1, 1, 1, 2, -1};
        const double turns[] = {0, 0, 0, 0, 90, 180, 270};
        o.set_scaleX(rare() ? 0.5 : random.pick(scales));
        o.set_scaleY(random.below(2) ? o.get_scaleX() : random.pick(scales));
        o.set_rotation(rare() ? 30 : random.pick(turns));
        if (random.below(8) == 0) o.set_alpha(0.5);
    }
    void tint(DisplayObject& o) {
        auto shader = std::make_shared<GraphicsShader>(std::nullopt, std::string(gputest::kTintFragment));
        shader->pixelLocal = random.below(5) != 0;  // sometimes undeclared
        o.set_filters(DisplayObject::FilterList{std::make_shared<kit::filters::ShaderFilter>(shader)});
    }
    void fill(Sprite& parent, int depth) {
        const int children = 1 + random.below(4);
        for (int i = 0; i < children; ++i) {
            switch (random.below(depth > 0 ? 5 : 4)) {
                case 0:
                case 1: {
                    auto b = std::make_shared<Bitmap>(texture);
                    b->smoothing = rare();
                    place(*b);
                    parent.addChild(b);
                    break;
                }
                case 2: {
                    auto shape = std::make_shared<Shape>();
                    Graphics& g = shape->get_graphics();
                    g.beginBitmapFill(texture, nullptr, false, rare());
                    const kit::_Vector::FloatVector rects{0, 0, 4, 4, 2, 0, 2, 2};
                    const kit::_Vector::IntVector which{0, 1, 5};
                    const kit::_Vector::FloatVector at{1, 0, 0, 1, position(), position(), 0, 1, -1, 0,
                                                       position(), position(), 1, 0, 0, 1, 3, 3};
                    g.drawQuads(rects, &which, &at);
                    g.endFill();
                    place(*shape);
                    parent.addChild(shape);
                    break;
                }
                case 3: {
                    auto shape = std::make_shared<Shape>();
                    Graphics& g = shape->get_graphics();
                    g.beginFill(0x336699, random.below(2) ? 1.0 : 0.5);
                    g.drawRect(position(), position(), 1 + random.below(6), 1 + random.below(6));
                    g.endFill();
                    place(*shape);
                    parent.addChild(shape);
                    break;
                }
                default: {
                    auto group = std::make_shared<Sprite>();
                    place(*group);
                    if (random.below(4) == 0)
                        group->set_scrollRect(kit::geom::Rectangle(0, 0, 6 + random.below(4),
                                                                   rare() ? 5.5 : 6));
                    if (random.below(6) == 0) tint(*group);
                    fill(*group, depth - 1);
                    parent.addChild(group);
                }
            }
        }
    }
};

class SmallPictureScenes : public Gpu {
protected:
    std::vector<std::uint8_t> drawn(opengl::GLRenderer& renderer) { return drawnBy(renderer); }
};

TEST_F(SmallPictureScenes, GeneratedScenesDrawnSmallAreThePictureDrawnAtFullSize) {
    opengl::GLRenderer& renderer = window->renderer();
    Random random{20261218};
    int small = 0, full = 0;
    for (int n = 0; n < 150; ++n) {
        SCOPED_TRACE("scene " + std::to_string(n));
        while (stage->get_numChildren() > 1) stage->removeChildAt(1);
        Scene scene(random);
        stage->addChild(scene.game);
        stage->__pictureScale = 4;
        std::vector<std::uint8_t> promised = drawn(renderer);
        const bool tookSmallPath = renderer.lastDrawScale() == 4;
        stage->__pictureScale = 1;
        if (!tookSmallPath) {
            ++full;
            continue;
        }
        ++small;
        std::vector<std::uint8_t> reference = drawn(renderer);
        for (std::size_t i = 0; i < reference.size(); i += 4)
            if (std::memcmp(&reference[i], &promised[i], 4) != 0) {
                ADD_FAILURE() << "pixel (" << (i / 4) % W << ", " << H - 1 - int(i / 4 / W) << ") differs";
                break;
            }
    }
    // Both paths are taken often enough for the comparison to mean something.
    EXPECT_GT(small, 30);
    EXPECT_GT(full, 30);
}

TEST_F(SmallPictureScenes, WhatKeepsAFrameAtFullSizeIsNamedOnceForEachChange) {
    opengl::GLRenderer& renderer = window->renderer();
    opengl::GLRenderer::setExplainFullSize(true);
    auto game = std::make_shared<Sprite>();
    game->set_scaleX(4);
    game->set_scaleY(4);
    auto bitmap = std::make_shared<Bitmap>(sheet());
    bitmap->name = "cat";
    game->addChild(bitmap);
    stage->addChild(game);
    stage->__pictureScale = 4;
    testing::internal::CaptureStdout();
    drawn(renderer);  // on the grid: nothing to say
    bitmap->set_rotation(30);
    drawn(renderer);
    drawn(renderer);
    bitmap->set_rotation(0);
    bitmap->smoothing = true;
    drawn(renderer);
    bitmap->smoothing = false;
    drawn(renderer);
    bitmap->set_x(0.5);
    drawn(renderer);
    const std::string told = testing::internal::GetCapturedStdout();
    stage->__pictureScale = 1;
    opengl::GLRenderer::setExplainFullSize(false);
    // One line each, on standard output, without a source position.
    EXPECT_EQ(told,
              "The stage is drawn at full size: a Bitmap called \"cat\" at (0, 0) of the window has a bitmap off "
              "the grid: place it at whole pixels of the game's picture, scaled by whole numbers\n"
              "The stage is drawn at full size: a Bitmap called \"cat\" at (0, 0) of the window has a smoothed "
              "bitmap: turn its smoothing off\n"
              // Back on the grid between: said again.
              "The stage is drawn at full size: a Bitmap called \"cat\" at (2, 0) of the window has a bitmap off "
              "the grid: place it at whole pixels of the game's picture, scaled by whole numbers\n");
}

}  // namespace
