#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GpuFixture.h"
#include "kit/display/Bitmap.h"
#include "kit/display/Graphics.h"
#include "kit/display/Shape.h"
#include "kit/display/Sprite.h"
#include "kit/text/Font.h"
#include "kit/text/TextField.h"

namespace {

using gputest::Gpu;
using gputest::near;
using namespace kit::display;

std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t rgb,
                            std::optional<BlendMode> blend = std::nullopt) {
    auto s = std::make_shared<Shape>();
    s->get_graphics().beginFill(rgb);
    s->get_graphics().drawRect(x, y, w, h);
    s->get_graphics().endFill();
    s->set_blendMode(blend);
    return s;
}

std::shared_ptr<Sprite> holding(std::shared_ptr<DisplayObject> child) {
    auto s = std::make_shared<Sprite>();
    s->addChild(std::move(child));
    return s;
}

std::shared_ptr<Bitmap> redSquareAt(double x, double y, PixelSnapping snapping) {
    auto b = std::make_shared<Bitmap>(std::make_shared<BitmapData>(8, 8, true, 0xFFFF0000), snapping);
    b->set_x(x);
    b->set_y(y);
    return b;
}

// Red and blue squares overlapping by half, in a container at half alpha.
std::shared_ptr<Sprite> fadedPair(std::optional<BlendMode> blend) {
    auto group = std::make_shared<Sprite>();
    group->addChild(rect(0, 0, 12, 12, 0xFF0000));
    group->addChild(rect(6, 0, 12, 12, 0x0000FF));
    group->set_alpha(0.5);
    group->set_blendMode(blend);
    return holding(group);
}

std::shared_ptr<Sprite> textAtThree() {
    static std::shared_ptr<kit::text::Font> font = [] {
        auto f = kit::text::Font::fromFile(std::string(QV_TEST_DATA) + "/fonts/DejaVuSansMono.ttf");
        kit::text::Font::registerFont(f);
        return f;
    }();
    auto field = std::make_shared<kit::text::TextField>();
    field->set_embedFonts(true);
    field->set_defaultTextFormat(kit::text::TextFormat("DejaVu Sans Mono", 10, 0xFFFFFF));
    field->set_width(30);
    field->set_height(16);
    field->set_text("Tib@");
    auto scaled = holding(field);
    scaled->set_scaleX(3);
    scaled->set_scaleY(3);
    return holding(scaled);
}

struct Expect {
    int x, y;
    std::uint32_t colour;
};

struct Case {
    const char* name;
    std::uint32_t background;  // opaque, under the tree on both sides
    std::function<std::shared_ptr<Sprite>()> tree;
    std::vector<Expect> exact;  // colours both sides must give, to a unit of rounding
    int tolerance = 2;
    // Pixels allowed to differ more: Cairo places edges on a 1/256 pixel grid, so a pixel centre
    // that close to a turned edge may fall either way.
    int edgePixels = 0;
    int drawn = 0;  // pixels at least that differ from the background on the GPU side
};

// Pixels where the two pictures differ by more than the tolerance in some channel, beyond the
// allowance.
std::string differences(const BitmapData& cpu, const BitmapData& gpu, int tolerance, int allowed) {
    int count = 0;
    std::string first;
    for (int y = 0; y < cpu.get_height(); ++y)
        for (int x = 0; x < cpu.get_width(); ++x) {
            std::uint32_t c = cpu.getPixel32(x, y), g = gpu.getPixel32(x, y);
            if (near(c, g, tolerance)) continue;
            if (count++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "first at (%d, %d): CPU 0x%08X, GPU 0x%08X", x, y,
                              unsigned(c), unsigned(g));
                first = text;
            }
        }
    return count > allowed ? std::to_string(count) + " pixels differ, " + first : "";
}

// Each tree is drawn over a bitmap of one colour: on the GPU as the stage shows it, on the CPU by
// BitmapData::draw into a copy of that bitmap.
TEST_F(Gpu, CpuAndGpuPicturesOfOneTreeAgree) {
    const Case cases[] = {
        // The child blends with what the bitmap already holds.
        {"ADD child",
         0xFF203040,
         [] { return holding(rect(4, 4, 16, 16, 0x404040, BlendMode::ADD)); },
         {{10, 10, 0xFF607080}, {30, 10, 0xFF203040}}},
        {"SUBTRACT child",
         0xFF406080,
         [] { return holding(rect(4, 4, 16, 16, 0x102030, BlendMode::SUBTRACT)); },
         {{10, 10, 0xFF304050}}},
        {"INVERT child",
         0xFF406080,
         [] { return holding(rect(4, 4, 16, 16, 0xFFFFFF, BlendMode::INVERT)); },
         {{10, 10, 0xFFBF9F7F}}},
        // Eight columns whatever the half pixel: snapped to whole pixels, or by pixel centres.
        {"half-pixel bitmaps",
         0xFF000000,
         [] {
             auto s = std::make_shared<Sprite>();
             s->addChild(redSquareAt(0.5, 0, PixelSnapping::AUTO));
             s->addChild(redSquareAt(1.5, 10, PixelSnapping::AUTO));
             s->addChild(redSquareAt(0.5, 20, PixelSnapping::NEVER));
             return s;
         },
         {{0, 2, 0xFF000000},
          {1, 2, 0xFFFF0000},
          {8, 2, 0xFFFF0000},
          {9, 2, 0xFF000000},
          {1, 12, 0xFF000000},
          {2, 12, 0xFFFF0000},
          {9, 12, 0xFFFF0000},
          {10, 12, 0xFF000000},
          {0, 22, 0xFFFF0000},
          {7, 22, 0xFFFF0000},
          {8, 22, 0xFF000000}}},
        // Smoothing clamps at the edges: the end pixels stay opaque.
        {"smoothed bitmap at x2",
         0xFF0000FF,
         [] {
             auto two = std::make_shared<BitmapData>(2, 1, true, 0xFF000000);
             two->setPixel32(1, 0, 0xFFFFFFFF);
             auto b = std::make_shared<Bitmap>(two, PixelSnapping::NEVER, true);
             b->set_scaleX(2);
             b->set_scaleY(2);
             return holding(b);
         },
         {{0, 0, 0xFF000000},
          {1, 0, 0xFF404040},
          {2, 1, 0xFFBFBFBF},
          {3, 1, 0xFFFFFFFF},
          {4, 0, 0xFF0000FF}}},
        // Alpha multiplies into each child, so the blue shows the red through it; LAYER fades the
        // group as one.
        {"half-alpha container",
         0xFF000000,
         [] { return fadedPair(std::nullopt); },
         {{3, 3, 0xFF800000}, {9, 3, 0xFF400080}, {15, 3, 0xFF000080}}},
        {"half-alpha LAYER container",
         0xFF000000,
         [] { return fadedPair(BlendMode::LAYER); },
         {{3, 3, 0xFF800000}, {9, 3, 0xFF000080}, {15, 3, 0xFF000080}}},
        {"turned scrollRect",
         0xFF203040,
         [] {
             auto clipped = holding(rect(-50, -50, 200, 200, 0xFFFF00));
             clipped->set_scrollRect(kit::geom::Rectangle(0, 0, 30, 16));
             clipped->set_x(30);
             clipped->set_y(4);
             clipped->set_rotation(25);
             return holding(clipped);
         },
         {{30, 12, 0xFFFFFF00}, {10, 10, 0xFF203040}},
         2,
         2,
         300},
        {"text field at x3", 0xFF203040, textAtThree, {}, 2, 0, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        while (stage->get_numChildren() > 0) stage->removeChildAt(0);
        stage->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(W, H, true, c.background)));
        auto tree = c.tree();
        stage->addChild(tree);
        auto gpu = frame();
        ASSERT_TRUE(gpu);
        BitmapData cpu(W, H, true, c.background);
        cpu.draw(*tree);
        EXPECT_EQ(differences(cpu, *gpu, c.tolerance, c.edgePixels), "");
        BitmapData empty(W, H, true, c.background);
        if (c.drawn) {
            EXPECT_NE(differences(empty, *gpu, 0, c.drawn), "");
        }
        for (const auto& e : c.exact) {
            EXPECT_TRUE(near(cpu.getPixel32(e.x, e.y), e.colour)) << "CPU at " << e.x << ", " << e.y;
            EXPECT_TRUE(near(gpu->getPixel32(e.x, e.y), e.colour)) << "GPU at " << e.x << ", " << e.y;
        }
    }
}

// A pixel font at a whole scale looks exactly like its 1x picture made bigger.
TEST_F(Gpu, PixelFontsAtWholeScalesStayPixelExact) {
    static std::shared_ptr<kit::text::Font> font = [] {
        auto f =
            kit::text::Font::fromFile(std::string(QV_SOURCE_DIR) + "/resources/quorvane/fonts/nokiafc22.ttf");
        kit::text::Font::registerFont(f);
        return f;
    }();
    auto field = [] {
        auto f = std::make_shared<kit::text::TextField>();
        f->set_embedFonts(true);
        f->set_defaultTextFormat(kit::text::TextFormat("Nokia Cellphone FC Small", 8, 0xFFFFFF));
        f->set_width(28);
        f->set_height(12);
        f->set_text("Tib 42");
        return f;
    };
    auto small = field();
    small->set_x(60);
    small->set_y(40);
    stage->addChild(small);
    for (int scale : {2, 3}) {
        SCOPED_TRACE(scale);
        auto big = holding(field());
        big->set_scaleX(scale);
        big->set_scaleY(scale);
        stage->addChild(big);
        auto f = frame();
        ASSERT_TRUE(f);
        int ink = 0, wrong = 0;
        for (int y = 0; y < 12 * scale; ++y)
            for (int x = 0; x < 28 * scale; ++x) {
                std::uint32_t want = f->getPixel32(60 + x / scale, 40 + y / scale);
                if (want != 0xFF000000u) ++ink;
                if (f->getPixel32(x, y) != want) ++wrong;
            }
        EXPECT_GT(ink, 40 * scale * scale);
        EXPECT_EQ(wrong, 0);
        stage->removeChild(big.get());
    }
}

}  // namespace
