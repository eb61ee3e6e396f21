/*
 * Draws seeded random pictures with different renderer settings and compares the bytes, to catch a
 * shortcut that changes a pixel. Separate scenes are drawn at picture scales 4 and 1 and compared
 * when the first was really drawn small; a fixed scene checks the messages about frames that were
 * not. A simulated game then plays the same changes under the reference switches and under each
 * set of switches, compared frame by frame. The order of calls to the generator decides what is
 * drawn, so adding or moving one changes what follows. Settings made on the stage are put back
 * after use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GpuFixture.h"
#include "RendererSwitches.h"
#include "kit/_Vector/FloatVector.h"
#include "kit/_Vector/IntVector.h"
#include "kit/display/Bitmap.h"
#include "kit/display/BlendMode.h"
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
        // A linear congruential step, wrapping modulo 2^32. Both constants are odd, so the lowest
        // bit of the state merely alternates; the shift drops the eight weakest bits and leaves a
        // number below 2^24.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    // Gives 0 to n - 1. n must be above zero: a remainder by zero is undefined, and a negative n
    // would become a huge unsigned divisor.
    int below(int n) { return int(next() % std::uint32_t(n)); }
    // The length comes from the array's type, and a repeated value is simply likelier: {1, 1, 1,
    // 1, 2, -1} gives 1 in about four picks of six.
    template <class T, std::size_t N>
    T pick(const T (&from)[N]) {
        return from[below(int(N))];
    }
};

// 4 × 4 pixels of four colours, some of them half transparent.
std::shared_ptr<BitmapData> sheet() {
    // Colours are ARGB, so 0x8000FF00 is green at about half alpha. Each call makes a new bitmap,
    // so painting into one playfield's sheet does not reach the next run.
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
    // The caller's generator, not a copy: scene 7 depends on the calls made for scenes 0 to 6.
    Random& random;
    std::shared_ptr<BitmapData> texture = sheet();
    std::shared_ptr<Sprite> game = std::make_shared<Sprite>();

    explicit Scene(Random& r) : random(r) {
        auto canvas = std::make_shared<Sprite>();
        // Matches the picture scale of 4 the test sets: one unit in here is one pixel of the small
        // picture, or 4 window pixels. A position of 0.5 lands 2 window pixels in, between two
        // pixels of the small picture.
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
        // Half of the time y repeats x's scale, which is the one way it can become 0.5. Otherwise
        // it is picked by itself, so the two may differ in size or sign.
        o.set_scaleY(random.below(2) ? o.get_scaleX() : random.pick(scales));
        o.set_rotation(rare() ? 30 : random.pick(turns));
        if (random.below(8) == 0) o.set_alpha(0.5);
    }
    void tint(DisplayObject& o) {
        auto shader = std::make_shared<GraphicsShader>(std::nullopt, std::string(gputest::kTintFragment));
        shader->pixelLocal = random.below(5) != 0;  // sometimes undeclared
        o.set_filters(DisplayObject::FilterList{std::make_shared<kit::filters::ShaderFilter>(shader)});
    }
    // Adds one to four children and calls itself for groups. At depth 0 the draw is from 0 to 3,
    // so the default case cannot come up and the recursion ends; starting from 2, groups nest at
    // most two deep.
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
                    // Two rectangles are given, numbered 0 and 1, so index 5 lies past their end
                    // and the scenes cover that input too.
                    const kit::_Vector::IntVector which{0, 1, 5};
                    // Six numbers for each of the three indices: a, b, c, d, then x and y. The
                    // middle matrix, 0, 1, -1, 0, is a quarter turn; the other two only move.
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
                    // The clip is 6 to 9 wide and usually 6 high. A height of 5.5 ends halfway
                    // through a pixel of the small picture, another way off the grid.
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

// A scene that the renderer chose to draw at full size has nothing to be compared with, so it is
// just counted. The counts at the end keep the test from passing because nearly every scene went
// one way.
TEST_F(SmallPictureScenes, GeneratedScenesDrawnSmallAreThePictureDrawnAtFullSize) {
    opengl::GLRenderer& renderer = window->renderer();
    Random random{20261218};
    int small = 0, full = 0;
    for (int n = 0; n < 150; ++n) {
        // The child at index 0 stays; those after it come from the previous scene and must go, or
        // they would be drawn along with this one.
        SCOPED_TRACE("scene " + std::to_string(n));
        while (stage->get_numChildren() > 1) stage->removeChildAt(1);
        Scene scene(random);
        stage->addChild(scene.game);
        stage->__pictureScale = 4;
        std::vector<std::uint8_t> promised = drawn(renderer);
        // Asking for scale 4 does not force it: the renderer reports the scale it really used for
        // the draw just made.
        const bool tookSmallPath = renderer.frameStats().drawScale == 4;
        // Set back before the check below, so that the early continue also leaves the stage at 1,
        // and the reference is drawn at full size.
        stage->__pictureScale = 1;
        if (!tookSmallPath) {
            ++full;
            continue;
        }
        ++small;
        std::vector<std::uint8_t> reference = drawn(renderer);
        // Stops at the first differing pixel, so a broken scene gives one failure and not
        // thousands. Both pictures must have the same length, as the loop checks against the
        // reference's alone.
        for (std::size_t i = 0; i < reference.size(); i += 4)
            if (std::memcmp(&reference[i], &promised[i], 4) != 0) {
                // Rows are counted from the bottom of the buffer and turned over for the message.
                // With W = 20, byte 92 is pixel 23: x is 3, the row is 1, and y is H - 2.
                ADD_FAILURE() << "pixel (" << (i / 4) % W << ", " << H - 1 - int(i / 4 / W) << ") differs";
                break;
            }
    }
    // Both paths are taken often enough for the comparison to mean something.
    EXPECT_GT(small, 30);
    EXPECT_GT(full, 30);
}

// Checks when a message is printed as well as its words: a repeated cause is silent, a new cause
// is told, and an old cause is told again after a frame without one.
TEST_F(SmallPictureScenes, WhatKeepsAFrameAtFullSizeIsNamedOnceForEachChange) {
    opengl::GLRenderer& renderer = window->renderer();
    // A static setting, not tied to this renderer, so it has to be switched off again before the
    // test ends.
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
    // The rotation is about the bitmap's own origin, so the message still places it at (0, 0). The
    // second draw has the same cause and must add nothing.
    bitmap->set_rotation(30);
    drawn(renderer);
    drawn(renderer);
    // The turn is undone in the same step, so smoothing is the single cause left and the text must
    // change.
    bitmap->set_rotation(0);
    bitmap->smoothing = true;
    drawn(renderer);
    bitmap->smoothing = false;
    drawn(renderer);
    // Half a game pixel at scale 4 is 2 window pixels, hence the (2, 0) expected in the last
    // message.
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

// A game as an engine draws one, changed at random frame by frame: a camera (a clipped sprite over
// its background, a zoomed and followed canvas, a flash and a fade over it), a tile map, sprites
// moving, turning, scaling, fading, tinted and blended, a clipped group, a text field, filters
// on a sprite, the camera and the game; now and then a still run of 3 to 17 frames ended by one
// pixel.
struct Playfield {
    Random& random;
    // Whole-number division: a window 80 wide at scale 4 gives a gw of 20. Both gw and gh must be
    // above 4, because the constructor draws sprite positions below gw - 4 and gh - 4.
    const int scale, gw, gh;  // the game's pixels
    // Shared by the tile map and all the sprites, so a single changed pixel must show in each
    // visible draw that uses it.
    std::shared_ptr<BitmapData> texture = sheet();
    std::shared_ptr<Sprite> game = std::make_shared<Sprite>(), camera = std::make_shared<Sprite>(),
                            canvas = std::make_shared<Sprite>(), group = std::make_shared<Sprite>();
    std::shared_ptr<Shape> background = std::make_shared<Shape>(), tiles = std::make_shared<Shape>(),
                           flash = std::make_shared<Shape>(), fade = std::make_shared<Shape>();
    std::shared_ptr<kit::text::TextField> text = std::make_shared<kit::text::TextField>();
    std::vector<std::shared_ptr<Bitmap>> sprites;
    std::vector<int> map;
    std::uint32_t backgroundColour = 0x203040;
    // Zoom, follow and shake reach the screen through placeCanvas(), and the background's values
    // through paintBackground(); changing a field alone has no effect.
    double backgroundAlpha = 1, zoom = 1, followX = 0, followY = 0, shakeX = 0, shakeY = 0;
    int still = 0;  // frames of the still run left

    Playfield(Random& r, int s, int w, int h) : random(r), scale(s), gw(w / s), gh(h / s) {
        game->set_scaleX(scale);
        game->set_scaleY(scale);
        camera->set_scrollRect(kit::geom::Rectangle(0, 0, gw, gh));
        game->addChild(camera);
        // Children are drawn in the order they are added: the background lies under the canvas,
        // and the flash and the fade cover both.
        camera->addChild(background);
        camera->addChild(canvas);
        camera->addChild(flash);
        camera->addChild(fade);
        canvas->addChild(tiles);
        for (int i = 0; i < 6; ++i) {
            auto b = std::make_shared<Bitmap>(texture);
            b->set_x(random.below(gw - 4));
            b->set_y(random.below(gh - 4));
            sprites.push_back(b);
            canvas->addChild(b);
        }
        // These two sit inside the group but are in the same list, so sprite() can pick them too.
        // Their positions count from the group's corner, not the canvas's.
        for (int i = 0; i < 2; ++i) {
            auto b = std::make_shared<Bitmap>(texture);
            b->set_x(2 * i + 1);
            b->set_y(i);
            sprites.push_back(b);
            group->addChild(b);
        }
        group->set_x(gw / 2);
        group->set_y(gh / 2);
        canvas->addChild(group);
        text->set_text("Tibby");
        text->set_textColor(0xFFFFFF);
        text->set_visible(false);
        canvas->addChild(text);
        // Tiles are 2 × 2 pixels. The two extra columns and rows put one tile beyond each edge
        // when the sizes are even: a gw of 20 gives 12 columns, from -2 to 22.
        map.resize(std::size_t(gw / 2 + 2) * std::size_t(gh / 2 + 2));
        for (int& t : map) t = random.below(5);  // 4: no tile
        recordTiles();
        // Both boxes are recorded opaque and then hidden by an alpha of 0, so later changes set
        // the alpha and need not record them again.
        box(*flash, 0xFFFFFF);
        box(*fade, 0x000000);
        flash->set_alpha(0);
        fade->set_alpha(0);
        paintBackground();
        placeCanvas();
    }

    void box(Shape& shape, std::uint32_t colour) {
        Graphics& g = shape.get_graphics();
        g.clear();
        g.beginFill(colour, 1);
        g.drawRect(0, 0, gw, gh);
        g.endFill();
    }
    void paintBackground() {
        Graphics& g = background->get_graphics();
        g.clear();
        g.beginFill(backgroundColour, backgroundAlpha);
        g.drawRect(0, 0, gw, gh);
        g.endFill();
    }
    // Records the whole map afresh, so it must run after each change to it. The four rectangles
    // are the quarters of the sheet, numbered as the map's values 0 to 3.
    void recordTiles() {
        const kit::_Vector::FloatVector rects{0, 0, 2, 2, 2, 0, 2, 2, 0, 2, 2, 2, 2, 2, 2, 2};
        kit::_Vector::IntVector which;
        kit::_Vector::FloatVector at;
        // Has to agree with the width used to size the map in the constructor, or the rows would
        // slant.
        const int columns = gw / 2 + 2;
        for (std::size_t i = 0; i < map.size(); ++i) {
            if (map[i] == 4) continue;
            // The two lists grow together, one index and one x, y pair for each tile. With 12
            // columns, entry 13 is column 1 of row 1 and lands at (0, 0).
            which.push(map[i]);
            at.append({double(int(i) % columns * 2 - 2), double(int(i) / columns * 2 - 2)});
        }
        Graphics& g = tiles->get_graphics();
        g.clear();
        g.beginBitmapFill(texture, nullptr, false, false);
        g.drawQuads(rects, &which, &at);
        g.endFill();
    }
    void placeCanvas() {
        canvas->set_scaleX(zoom);
        canvas->set_scaleY(zoom);
        // Brings the followed point to the left edge, then adds the shake unscaled. With followX
        // 6, zoom 2 and shakeX 1 the canvas goes to -11, and the point 6 is seen at 1.
        canvas->set_x(-followX * zoom + shakeX);
        canvas->set_y(-followY * zoom + shakeY);
    }
    std::shared_ptr<kit::filters::ShaderFilter> filter() {
        auto shader = std::make_shared<GraphicsShader>(std::nullopt, std::string(gputest::kTintFragment));
        shader->pixelLocal = random.below(3) != 0;  // sometimes undeclared
        return std::make_shared<kit::filters::ShaderFilter>(shader);
    }
    void filterOn(DisplayObject& o) {
        // Half of the calls clear the filters, so objects do not stay filtered for the rest of a
        // run. The other half make a new shader and filter.
        if (random.below(2))
            o.set_filters(DisplayObject::FilterList{filter()});
        else
            o.set_filters(DisplayObject::FilterList{});
    }
    Bitmap& sprite() { return *sprites[std::size_t(random.below(int(sprites.size())))]; }
    double half() { return random.below(2) ? 0.5 : 0; }
    // The list must not be empty, since its size is passed to below().
    double any(std::initializer_list<double> values) {
        return values.begin()[random.below(int(values.size()))];
    }
    kit::geom::ColorTransform colour() {
        if (random.below(3) == 0) return {};
        return kit::geom::ColorTransform(any({1, 0.5}), any({1, 0.25}), 1, 1, any({0, 64}), 0, any({0, -32}), 0);
    }

    // Makes one random change. Numbers 0 to 26 have a case each, 27 to 29 tidy up through
    // onGrid(), and 30 and 31 start a still run.
    void change(Stage& stage) {
        static constexpr BlendMode modes[] = {BlendMode::NORMAL,  BlendMode::ADD,       BlendMode::MULTIPLY,
                                              BlendMode::SCREEN,  BlendMode::LIGHTEN,   BlendMode::DARKEN,
                                              BlendMode::OVERLAY, BlendMode::HARDLIGHT, BlendMode::DIFFERENCE,
                                              BlendMode::INVERT,  BlendMode::SUBTRACT};
        switch (random.below(32)) {
            case 0: sprite().set_visible(random.below(3) != 0); break;  // killed, revived
            case 1: { Bitmap& b = sprite(); b.set_x(std::floor(b.get_x()) + random.below(5) - 2); break; }
            case 2: { Bitmap& b = sprite(); b.set_y(b.get_y() + any({0.5, -0.5})); break; }
            case 3: sprite().set_rotation(any({0, 0, 90, 180, 30})); break;
            // Copies the old sign onto the new x scale, so a mirrored sprite stays mirrored when
            // its size changes.
            case 4: { Bitmap& b = sprite(); const double f = any({1, 1, 2, 0.5}); b.set_scaleX(std::copysign(f, b.get_scaleX())); b.set_scaleY(f); break; }
            case 5: sprite().set_alpha(any({1, 0.5, 0.8})); break;
            case 6: sprite().set_colorTransform(colour()); break;
            case 7: sprite().set_blendMode(modes[random.below(int(std::size(modes)))]); break;
            // A negative scale draws to the left of x. The sheet is 4 wide, so an unturned sprite
            // of scale 1 at 10 covers 10 to 14, and mirrored it needs x = 14 to cover the same
            // pixels.
            case 8: { Bitmap& b = sprite(); b.set_scaleX(-b.get_scaleX()); if (b.get_scaleX() < 0) b.set_x(std::floor(b.get_x()) + 4); break; }
            case 9:
                if (random.below(3) == 0)
                    group->set_scrollRect(std::nullopt);
                else
                    group->set_scrollRect(kit::geom::Rectangle(0, 0, 3 + random.below(4), any({4, 4, 3.5})));
                break;
            case 10: tiles->set_x(-random.below(3) - half()); break;  // scrolled
            case 11: map[std::size_t(random.below(int(map.size())))] = random.below(5); recordTiles(); break;
            case 12: tiles->set_visible(!tiles->get_visible()); break;
            case 13: zoom = any({1, 1, 2, 1.5}); placeCanvas(); break;
            // Puts a sprite of the canvas near the middle at zoom 1, without going left of 0. With
            // gw 20 and the sprite at 18, followX is 8 and the sprite is seen at 10.
            case 14: { const Bitmap& b = sprite(); followX = std::max(0.0, std::floor(b.get_x()) - gw / 2); followY = any({0, 1}); placeCanvas(); break; }
            case 15: shakeX = any({0, 0, 1, -1, 0.5}); shakeY = any({0, 0, 1}); placeCanvas(); break;
            case 16: flash->set_alpha(any({0, 0, 0.5, 1})); break;
            case 17: fade->set_alpha(any({0, 0, 0.3, 0.8})); break;
            case 18: camera->set_alpha(any({1, 0.5, 0.8})); break;
            case 19: camera->set_colorTransform(colour()); break;
            case 20: backgroundColour = random.below(2) ? 0x203040 : 0x804010; backgroundAlpha = any({1, 1, 0}); paintBackground(); break;
            case 21: stage.set_color(random.below(2) ? 0x000000 : 0x40A060); break;
            case 22: text->set_visible(random.below(2) == 0); text->set_text(random.below(2) ? "Tibby" : "Post"); break;
            case 23: filterOn(sprite()); break;
            case 24: filterOn(*camera); break;
            case 25: filterOn(*game); break;
            case 26: texture->setPixel32(random.below(4), random.below(4), random.below(2) ? 0xFFFFFF00 : 0x80FF00FF); break;
            case 27:
            case 28:
            case 29: onGrid(); break;
            default: still = 3 + random.below(15); break;
        }
    }
    // Every sprite, the camera and the map back on the game's pixels.
    void onGrid() {
        for (auto& b : sprites) {
            b->set_x(std::floor(b->get_x()));
            b->set_y(std::floor(b->get_y()));
            if (b->get_rotation() == 30) b->set_rotation(0);
            // Testing y is enough, because a size change gives both axes the same size and
            // mirroring alters just the sign of x.
            if (std::abs(b->get_scaleY()) == 0.5) b->set_scaleY(1), b->set_scaleX(std::copysign(1, b->get_scaleX()));
        }
        if (zoom == 1.5) zoom = 1;
        shakeX = std::floor(shakeX);
        tiles->set_x(std::floor(tiles->get_x()));
        placeCanvas();
    }
    // The next frame's changes: one to three, or none in a still run, which one pixel ends.
    void step(Stage& stage) {
        if (still > 0) {
            // A run set to 3 gives two steps that change nothing, and the third sets a sprite's x
            // and ends it.
            if (--still == 0) sprite().set_x(std::floor(sprite().get_x()) + 1);
            return;
        }
        // The check of still stops the loop as soon as a change starts a still run, so no further
        // change is made in that step.
        for (int n = 1 + random.below(3); n > 0 && still == 0; --n) change(stage);
    }
};

class GeneratedFrames : public Gpu {
protected:
    using Switches = gputest::Switches;
    // Every frame of the seeded run under the switches.
    std::vector<std::vector<std::uint8_t>> play(const Switches& s, int scale, int frames, int& small, int& reused) {
        opengl::GLRenderer& renderer = window->renderer();
        renderer.setOptions(s.options);
        std::vector<std::vector<std::uint8_t>> pictures;
        {
            // The seed depends on the scale alone, so runs at one scale make the same changes
            // whatever the switches, and frame k of one can be compared with frame k of another.
            Random random{std::uint32_t(20261219 + scale)};
            Playfield field(random, scale, W, H);
            stage->addChild(field.game);
            stage->__pictureScale = scale;
            for (int k = 0; k < frames; ++k) {
                // Frame 0 shows the playfield as built; changes begin with frame 1.
                if (k > 0) field.step(*stage);
                pictures.push_back(drawnBy(renderer));
                small += renderer.frameStats().drawScale > 1;
                reused += renderer.frameStats().drawsReused > 0;
            }
            // Taken off the stage before the block ends, so that the playfield's objects can be
            // freed before the last draw below.
            stage->removeChild(field.game.get());
        }
        stage->__pictureScale = 1;
        // The playfield may have changed the stage's colour, and the stage outlives it. Left as it
        // was, the colour would show in the first frames of the next run.
        stage->set_color(0x000000);
        drawnBy(renderer);  // what the run kept is let go
        return pictures;
    }
};

TEST_F(GeneratedFrames, EverySwitchDrawsEachFrameOfAChangingGameAsTheRendererWithoutCachesDoes) {
    constexpr int kFrames = 150;
    for (int scale : {4, 1}) {
        int small = 0, none = 0;
        // The reference is played first, once for each scale, and kept for all the switches. Its
        // reuse count is not examined.
        const auto expected = play(gputest::reference(), scale, kFrames, small, none);
        for (const Switches& s : gputest::everySwitch()) {
            SCOPED_TRACE(s.name + ", scale " + std::to_string(scale));
            int drawnSmall = 0, reused = 0;
            const auto pictures = play(s, scale, kFrames, drawnSmall, reused);
            // The paths compared are taken.
            if (scale > 1 && !s.options.drawFullSize) {
                // More than 37 of the 150 frames must have been drawn small, or equal pictures
                // would say little about that path. At scale 1 there is no smaller picture to
                // count.
                EXPECT_GT(drawnSmall, kFrames / 4);
            }
            if (s.options.reuseDraws) {
                EXPECT_GT(reused, kFrames / 4);
            }
            for (std::size_t k = 0; k < pictures.size(); ++k) {
                // An empty string means the two frames are equal. Otherwise it describes the
                // difference and goes into the failure after the frame's number.
                const std::string difference = gputest::firstDifference(pictures[k], expected[k], W, H);
                if (difference.empty()) continue;
                ADD_FAILURE() << "frame " << k << ", " << difference;
                break;  // the frames after follow from it
            }
        }
    }
}

}  // namespace
