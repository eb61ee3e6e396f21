// Bunnymark: N copies of one 16 × 16 graphic bouncing in a 960 × 640 game at scale 1, drawn through
// one tile-mode camera, in an offscreen window unless SDL_VIDEODRIVER says otherwise (run it
// under Xvfb with SDL_VIDEODRIVER=x11 for a real window). Vsync is off.
//   Bunnymark/N   30 warm-up frames, then means over 200 frames of
//                 update_ms       moving every bunny one 1/60 s step,
//                 draw_submit_ms  the cameras' lock, one drawPixels per bunny, render and unlock,
//                 frame_ms        from one frame's start to the next's: update, submission, render and show,
//                                 the drawing finished on the window's thread while the next frame is made;
//                 plus submit_us_per_sprite, and collect_us_per_sprite and collect_allocs_per_frame
//                 for the engine's share alone (lock and the drawPixels calls). It also
//                 prints a line "quorvane N=… update_ms=… draw_submit_ms=… frame_ms=…" to set beside
//                 other engines' bunnymarks.
//   AddQuad, StartQuadBatchReused, StackOf100Batches  the draw stack's own steps.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/support/Allocations.h"
#include "kit/display/Application.h"
#include "kit/display/BitmapData.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "platform/graphics/opengl/GLCalls.h"
#include "platform/ui/Window.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/graphics/tile/QvGraphicsShader.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"

using bench::allocations;

namespace {

using namespace quorvane;
using Clock = std::chrono::steady_clock;

const bool kHeadless = [] { return setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0; }();

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr int kSide = 16;
constexpr double kStep = 1 / 60.0;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Bunny {
    double x, y, vx, vy;
};

struct Scene {
    std::unique_ptr<kit::display::Application> app;
    std::shared_ptr<kit::display::Window> window;
    std::shared_ptr<graphics::QvGraphic> graphic;
    std::shared_ptr<graphics::frames::QvFrame> frame;
    std::shared_ptr<QvCamera> camera;
    std::vector<Bunny> bunnies;
    math::QvMatrix matrix;

    explicit Scene(int count) {
        (void)kHeadless;
        app = std::make_unique<kit::display::Application>();
        platform::ui::WindowAttributes a;
        a.title = "Bunnymark";
        a.width = kWidth;
        a.height = kHeight;
        a.context.vsync = false;
        a.context.background = 0;
        window = app->createWindow(a);

        QvG::width = kWidth;
        QvG::height = kHeight;
        QvG::renderTile = true;
        QvG::renderBlit = false;
        QvG::scaleMode->scale->set(1, 1);

        auto bitmap = std::make_shared<kit::display::BitmapData>(kSide, kSide, true, 0);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                bitmap->setPixel32(x, y,
                                   0xFF000000u | std::uint32_t(x * 16) << 16 | std::uint32_t(y * 16) << 8);
        graphic = std::make_shared<graphics::QvGraphic>("bunny", bitmap);
        if (!graphic->shader) graphic->shader = std::make_shared<graphics::tile::QvGraphicsShader>();
        frame = std::make_shared<graphics::frames::QvFrame>(graphic.get());
        frame->set_frame(math::QvRect::get(0, 0, kSide, kSide));

        QvG::cameras->reset();
        camera = QvG::camera;
        window->get_stage()->addChild(camera->flashSprite);

        math::QvRandom random(12345);
        bunnies.resize(std::size_t(count));
        for (Bunny& b : bunnies)
            b = {random.float_(0, kWidth - kSide), random.float_(0, kHeight - kSide),
                 random.float_(-100, 100), random.float_(-100, 100)};
    }

    ~Scene() {
        QvG::cameras->list.clear();
        QvG::cameras->defaults->clear();
        camera->destroy();
        QvG::camera = nullptr;
        frame->destroy();
        graphic->destroy();
    }

    void update() {
        for (Bunny& b : bunnies) {
            b.x += b.vx * kStep;
            b.y += b.vy * kStep;
            if (b.x < 0) b.x = 0, b.vx = -b.vx;
            if (b.x > kWidth - kSide) b.x = kWidth - kSide, b.vx = -b.vx;
            if (b.y < 0) b.y = 0, b.vy = -b.vy;
            if (b.y > kHeight - kSide) b.y = kHeight - kSide, b.vy = -b.vy;
        }
    }

    // The engine's share of a submission: clearing the stack and one drawPixels per bunny.
    void collect() {
        graphics::tile::QvDrawBaseItem::drawCalls = 0;
        QvG::cameras->lock();
        for (const Bunny& b : bunnies) {
            matrix.tx = b.x;
            matrix.ty = b.y;
            camera->drawPixels(frame.get(), nullptr, matrix);
        }
    }
    // The rest: the batch handed to the kit's graphics, then the overlays.
    void finish() {
        QvG::cameras->render();
        QvG::cameras->unlock();
    }

    void present() {
        window->get_platformWindow().makeCurrent();
        window->renderer().renderStage(*window->get_stage(), kWidth, kHeight);
        window->get_platformWindow().swap();
    }
};

void Bunnymark(benchmark::State& state) {
    const int count = int(state.range(0));
    Scene scene(count);
    double update = 0, submit = 0, frame = 0, collect = 0;
    long submitAllocations = 0;
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i) {
            scene.update();
            scene.collect();
            scene.finish();
            scene.present();
        }
        platform::graphics::opengl::gl::Finish();
        update = submit = frame = collect = 0;
        submitAllocations = 0;
        constexpr int kFrames = 200;
        const auto start = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            const auto t0 = Clock::now();
            scene.update();
            const auto t1 = Clock::now();
            const long before = allocations.load(std::memory_order_relaxed);
            scene.collect();
            submitAllocations += allocations.load(std::memory_order_relaxed) - before;
            const auto tc = Clock::now();
            scene.finish();
            const auto t2 = Clock::now();
            scene.present();
            update += ms(t1 - t0);
            collect += ms(tc - t1);
            submit += ms(t2 - t1);
        }
        platform::graphics::opengl::gl::Finish();
        frame = ms(Clock::now() - start);
        update /= kFrames;
        submit /= kFrames;
        frame /= kFrames;
        collect /= kFrames;
        submitAllocations /= kFrames;
    }
    state.counters["update_ms"] = update;
    state.counters["draw_submit_ms"] = submit;
    state.counters["frame_ms"] = frame;
    state.counters["submit_us_per_sprite"] = submit * 1000 / count;
    state.counters["collect_us_per_sprite"] = collect * 1000 / count;
    state.counters["collect_allocs_per_frame"] = double(submitAllocations);
    state.counters["drawCalls"] = graphics::tile::QvDrawBaseItem::drawCalls;
    std::printf("quorvane N=%d update_ms=%.4f draw_submit_ms=%.4f frame_ms=%.4f\n", count, update, submit,
                frame);
}
BENCHMARK(Bunnymark)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("N")->Iterations(1)->Unit(
    benchmark::kMillisecond);

void AddQuad(benchmark::State& state) {
    Scene scene(0);
    graphics::tile::QvDrawQuadsItem batch;
    batch.graphics = scene.graphic;
    int n = 0;
    for (auto _ : state) {
        batch.addQuad(*scene.frame, scene.matrix, nullptr);
        if (++n == 100000) batch.reset(), n = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AddQuad);

void StartQuadBatchReused(benchmark::State& state) {
    Scene scene(0);
    scene.camera->clearDrawStack();
    for (auto _ : state) benchmark::DoNotOptimize(scene.camera->startQuadBatch(scene.graphic.get(), false));
    scene.camera->clearDrawStack();
}
BENCHMARK(StartQuadBatchReused);

// 100 batches (two graphics taking turns) handed out and cleared back into the recycle list.
void StackOf100Batches(benchmark::State& state) {
    Scene scene(0);
    auto other = std::make_shared<graphics::QvGraphic>(
        "other", std::make_shared<kit::display::BitmapData>(kSide, kSide));
    if (!other->shader) other->shader = std::make_shared<graphics::tile::QvGraphicsShader>();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            scene.camera->startQuadBatch(i % 2 ? other.get() : scene.graphic.get(), false);
        scene.camera->clearDrawStack();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    other->destroy();
}
BENCHMARK(StackOf100Batches);

}  // namespace
