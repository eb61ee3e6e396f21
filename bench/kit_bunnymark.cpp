// N bouncing 16 × 16 bitmaps of one texture in an offscreen 960 × 640 window, drawn two ways:
//   sprite  one Bitmap per bunny, moved through x and y
//   batch   one Graphics::drawQuads under a bitmap fill, its transforms rewritten each frame
// Each run draws 30 frames to warm up, then times 200 and prints one line:
//   kit-<mode> N=<n> update_ms=<moving the bunnies> draw_submit_ms=<renderStage> frame_ms=<from one
//   frame's start to the next's, each shown as the host loop shows it: the window's drawing thread
//   finishes a frame while the next is made; the last one's drawing is waited for> gl_calls=<of the
//   last frame> gl_waits=<of those, the calls that waited for the drawing thread> recorded_bytes=<recorded
//   for the drawing thread in the last frame>
// MODE=sprite or MODE=batch runs only that mode.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/GLCounts.h"
#include "kit/display/Application.h"
#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/Graphics.h"
#include "kit/display/Shape.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "platform/graphics/opengl/GLCalls.h"
#include "platform/ui/Window.h"

namespace {

using namespace kit::display;
using kit::_Vector::FloatVector;
using Clock = std::chrono::steady_clock;

// Runs without a display unless one is asked for.
const bool kHeadless = [] { return setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0; }();

// kSide is the side of the texture and of each quad, and it sets the walls too: a bunny's left
// edge stays within 0 to 944 and its top within 0 to 624.
constexpr int kWidth = 960, kHeight = 640, kSide = 16;
constexpr int kWarmUp = 30, kFrames = 200;
// Added to the speed once per frame, not per second, so the bunnies follow the same path however
// long a frame takes.
constexpr double kGravity = 0.5;

struct Bunny {
    double x = 0, y = 0, vx = 0, vy = 0;
};

// Holds the window and the bunnies for one mode; only shape or sprites is filled, as batch
// decides. Members are destroyed in reverse order, so app, declared first, outlives the window and
// all that is drawn in it.
struct Scene {
    std::unique_ptr<Application> app;
    std::shared_ptr<Window> window;
    std::shared_ptr<BitmapData> texture;
    std::vector<Bunny> bunnies;
    std::vector<std::shared_ptr<Bitmap>> sprites;
    std::shared_ptr<Shape> shape;
    // Flat arrays with four numbers per bunny in rects (x, y, width, height) and six in transforms
    // (a, b, c, d, tx, ty), both in the order of bunnies.
    FloatVector rects, transforms;
    bool batch;

    Scene(int n, bool batched) : batch(batched) {
        (void)kHeadless;
        app = std::make_unique<Application>();
        platform::ui::WindowAttributes a;
        a.title = "Bunnies";
        a.width = kWidth;
        a.height = kHeight;
        a.context.background = 0x000000;
        // With vsync on, swap would wait for the display's refresh and frame_ms would show that
        // rate instead of the cost.
        a.context.vsync = false;
        window = app->createWindow(a);
        texture = std::make_shared<BitmapData>(kSide, kSide, true, 0);
        // Paints a disc about 7.5 pixels in radius and leaves the rest transparent, so blending
        // takes part. Red grows with x and blue with y: pixel (15, 8) is 49 from the centre in
        // squared distance, under 56, and gets 0xFFF00080.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if ((x - 8) * (x - 8) + (y - 8) * (y - 8) < 56)
                    texture->setPixel32(x, y,
                                        0xFF000000u | std::uint32_t(x * 16) << 16 | std::uint32_t(y * 16));
        // A fixed seed gives both modes and each run the same bunnies. The product wraps at 32
        // bits by design, and the top 24 bits divided by 2^24 give a value from 0 up to but not
        // including 1. The first draw is about 0.0204, which puts the first bunny at x = 19.3.
        std::uint32_t seed = 12345;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return double(seed >> 8) / double(1u << 24);
        };
        bunnies.resize(std::size_t(n));
        for (auto& b : bunnies) {
            b.x = next() * (kWidth - kSide);
            b.y = next() * (kHeight - kSide);
            // Bunnies start out moving right at up to 10 pixels a frame, and up or down at up to
            // 5.
            b.vx = next() * 10;
            b.vy = next() * 10 - 5;
        }
        auto stage = window->get_stage();
        if (batch) {
            shape = std::make_shared<Shape>();
            stage->addChild(shape);
            // Each quad begins as the whole texture with an identity matrix; update later rewrites
            // just the last two of its six numbers.
            for (int i = 0; i < n; ++i) {
                for (double v : {0.0, 0.0, double(kSide), double(kSide)}) rects.push(v);
                for (double v : {1.0, 0.0, 0.0, 1.0, 0.0, 0.0}) transforms.push(v);
            }
        } else {
            for (int i = 0; i < n; ++i) {
                sprites.push_back(std::make_shared<Bitmap>(texture));
                stage->addChild(sprites.back());
            }
        }
    }

    // Moves each bunny by one frame and passes its position on to the display list. In batch mode
    // this includes recording the quads anew, so that work counts in update_ms and not in
    // draw_submit_ms.
    void update() {
        for (std::size_t i = 0; i < bunnies.size(); ++i) {
            Bunny& b = bunnies[i];
            b.x += b.vx;
            b.y += b.vy;
            b.vy += kGravity;
            // Setting x to the wall along with the turn keeps a bunny from being caught outside
            // and turned again on the next frame. From x = 940 with vx = 8 it reaches 948, is put
            // at 944 and moves to 936 next.
            if (b.x > kWidth - kSide) {
                b.vx = -b.vx;
                b.x = kWidth - kSide;
            } else if (b.x < 0) {
                b.vx = -b.vx;
                b.x = 0;
            }
            if (b.y > kHeight - kSide) {
                // A bounce keeps 85 % of the speed, gravity's share of this frame included: a vy
                // of 10 becomes 10.5 and then -8.925.
                b.vy *= -0.85;
                b.y = kHeight - kSide;
            } else if (b.y < 0) {
                b.vy = 0;
                b.y = 0;
            }
            if (batch) {
                // Elements 4 and 5 of a bunny's six are its translation; for i = 2 they are at 16
                // and 17.
                transforms[i * 6 + 4] = b.x;
                transforms[i * 6 + 5] = b.y;
            } else {
                sprites[i]->set_x(b.x);
                sprites[i]->set_y(b.y);
            }
        }
        if (batch) {
            Graphics& g = shape->get_graphics();
            // Without the clear, each frame's quads would be added to those of the frames before.
            g.clear();
            g.beginBitmapFill(texture);
            // With null for the indices, rects and transforms are paired in order, one quad for
            // each bunny.
            g.drawQuads(rects, nullptr, &transforms);
            g.endFill();
        }
    }

    void draw() {
        // GL calls act on the current context, so this window's has to be made current before
        // rendering.
        window->get_platformWindow().makeCurrent();
        window->renderer().renderStage(*window->get_stage(), kWidth, kHeight);
    }
    void show() { window->get_platformWindow().swap(); }
};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void run(benchmark::State& state, bool batch) {
    const char* mode = std::getenv("MODE");
    // Checked before the Scene is made, so a mode that is left out opens no window. A MODE that is
    // neither word skips both.
    if (mode && std::string(mode) != (batch ? "batch" : "sprite")) {
        state.SkipWithError("another MODE was asked for");
        // After SkipWithError the loop ends without running its body.
        for (auto _ : state) {
        }
        return;
    }
    int n = int(state.range(0));
    Scene scene(n, batch);
    for (auto _ : state) {
        for (int i = 0; i < kWarmUp; ++i) {
            scene.update();
            scene.draw();
            scene.show();
        }
        // Waits for the warm-up's drawing, so that none of it falls into the measured frames.
        platform::graphics::opengl::gl::Finish();
        Clock::duration update{}, submit{};
        const auto start = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            auto t0 = Clock::now();
            scene.update();
            auto t1 = Clock::now();
            scene.draw();
            auto t2 = Clock::now();
            scene.show();
            // The two sums leave out show(), whose time appears only in frame_ms.
            update += t1 - t0;
            submit += t2 - t1;
        }
        platform::graphics::opengl::gl::Finish();
        const Clock::duration frame = Clock::now() - start;
        const auto sent = bench::sentLastFrame();
        std::printf("kit-%s N=%d update_ms=%.3f draw_submit_ms=%.3f frame_ms=%.3f gl_calls=%zu gl_waits=%zu "
                    "recorded_bytes=%zu\n",
                    batch ? "batch" : "sprite", n, ms(update) / kFrames, ms(submit) / kFrames,
                    ms(frame) / kFrames, sent.calls, sent.waits, sent.bytes);
        state.counters["gl_calls"] = double(sent.calls);
        state.counters["recorded_bytes"] = double(sent.bytes);
        state.counters["gl_waits"] = double(sent.waits);
        // Sends the line out at once, so it keeps its place among the library's own output when
        // stdout is a pipe or a file.
        std::fflush(stdout);
        state.counters["frame_ms"] = ms(frame) / kFrames;
        state.counters["drawCalls"] = scene.window->renderer().frameStats().drawCalls;
    }
}

void Sprite(benchmark::State& state) { run(state, false); }
void Batch(benchmark::State& state) { run(state, true); }

// One iteration already holds 230 frames, so the count is fixed at 1 to keep the library from
// repeating it. The time the library itself reports covers all of them, warm-up included, while
// frame_ms is per measured frame.
BENCHMARK(Sprite)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("N")->Iterations(1)->Unit(
    benchmark::kMillisecond);
BENCHMARK(Batch)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("N")->Iterations(1)->Unit(
    benchmark::kMillisecond);

}  // namespace
