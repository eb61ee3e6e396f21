#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/support/Allocations.h"
#include "kit/display/BitmapData.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRandom.h"

// Every heap allocation of the program is counted, so a frame can be shown to allocate nothing.
using bench::allocations;

namespace {

using quorvane::QvCamera;
using quorvane::QvG;
using quorvane::QvSprite;

void setBlit(bool blit) {
    QvG::renderBlit = blit;
    QvG::renderTile = !blit;
}

std::shared_ptr<kit::display::BitmapData> strip(int frames, int side) {
    auto bitmap = std::make_shared<kit::display::BitmapData>(frames * side, side, true, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < frames * side; ++x)
            bitmap->setPixel32(x, y, 0xFF000000u | unsigned(x * 3) << 8 | unsigned(y));
    return bitmap;
}

// 10,000 sprites of one sheet, each playing a looping walk, updated and drawn into one camera in
// tile mode, as a frame of the game does.
void BM_AnimatedSpritesTile(benchmark::State& state) {
    setBlit(false);
    auto camera = std::make_shared<QvCamera>(0, 0, 960, 640, 1);
    auto cameras = std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{camera});
    auto sheet = strip(8, 16);
    std::vector<std::shared_ptr<QvSprite>> sprites;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto s = QvSprite::make((i * 37) % 944, (i * 53) % 624);
        s->loadGraphic(sheet, true, 16, 16);
        s->animation->add("walk",
                          std::make_shared<std::vector<int>>(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}), 12);
        s->animation->play("walk", false, false, i % 8);
        s->set_cameras(cameras);
        sprites.push_back(s);
    }
    auto frame = [&] {
        camera->clearDrawStack();
        for (auto& s : sprites) s->update(1.0 / 60);
        for (auto& s : sprites) s->draw();
    };
    for (int i = 0; i < 30; ++i) frame();  // warm: batches and buffers at their working size
    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        double(allocations.load() - before) / double(frames ? frames : 1);
    state.SetItemsProcessed(state.iterations() * count);
    for (auto& s : sprites) s->destroy();
    camera->destroy();
}
BENCHMARK(BM_AnimatedSpritesTile)->Arg(10000)->Unit(benchmark::kMillisecond);

// One redraw of a 32 x 32 frame's pixels, mirrored and tinted, as blit mode does after each change.
void BM_UpdateFramePixelsFlippedTinted(benchmark::State& state) {
    setBlit(true);
    auto s = QvSprite::make();
    s->loadGraphic(strip(2, 32), true, 32, 32);
    s->set_flipX(true);
    s->set_color(0xFF80C0FF);
    s->set_alpha(0.75);
    s->updateFramePixels();
    long before = allocations.load();
    for (auto _ : state) {
        s->dirty = true;
        benchmark::DoNotOptimize(s->updateFramePixels());
    }
    state.counters["allocations_per_redraw"] =
        double(allocations.load() - before) / double(state.iterations() ? state.iterations() : 1);
    s->destroy();
    setBlit(false);
}
BENCHMARK(BM_UpdateFramePixelsFlippedTinted);

// The colour under a world point of a scaled, turned sprite.
void BM_GetPixelAt(benchmark::State& state) {
    setBlit(false);
    auto camera = std::make_shared<QvCamera>(0, 0, 960, 640, 1);
    auto s = QvSprite::make(100, 50);
    s->loadGraphic(strip(4, 32), true, 32, 32);
    s->scale->set(2, 1.5);
    s->set_angle(30);
    s->set_alpha(0.5);
    long before = allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(s->getPixelAt(quorvane::math::QvPoint::weak(120, 70), camera.get()));
    state.counters["allocations_per_query"] =
        double(allocations.load() - before) / double(state.iterations() ? state.iterations() : 1);
    s->destroy();
    camera->destroy();
}
BENCHMARK(BM_GetPixelAt);

// Bunnymark's sprites without a window: N plain 16 x 16 sprites of one graphic in a group, moving
// by their velocity and bouncing off the edges of 960 x 640, updated and drawn into one tile-mode
// camera; the camera's batch is cleared, not rendered. update_ns and draw_ns are per sprite: the
// engine's own share of the main thread beside what bench_game_loop measures with a window.
class Bunny : public QvSprite {
public:
    static std::shared_ptr<Bunny> make(double x, double y) { return makeAs<Bunny>(x, y, Asset()); }
    void update(double elapsed) override {
        QvSprite::update(elapsed);
        if (x < 0 || x > 960 - 16) velocity->set_x(-velocity->x);
        if (y < 0 || y > 640 - 16) velocity->set_y(-velocity->y);
    }

protected:
    Bunny() = default;
    friend class QvSprite;
};

void BM_BunniesInAGroup(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    setBlit(false);
    auto camera = std::make_shared<QvCamera>(0, 0, 960, 640, 1);
    auto cameras = std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{camera});
    auto group = std::make_shared<quorvane::group::QvTypedGroup<QvSprite>>();
    group->set_cameras(cameras);
    quorvane::math::QvRandom random(12345);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto b = Bunny::make(random.float_(0, 944), random.float_(0, 624));
        b->makeGraphic(16, 16, quorvane::util::QvColor(static_cast<int>(0xFFCC8844u)));
        b->velocity->set(random.float_(-100, 100), random.float_(-100, 100));
        group->add(b);
    }
    double update = 0, draw = 0;
    long frames = 0;
    auto frame = [&] {
        camera->clearDrawStack();
        const auto t0 = Clock::now();
        group->update(1.0 / 60);
        const auto t1 = Clock::now();
        group->draw();
        const auto t2 = Clock::now();
        return std::pair{std::chrono::duration<double, std::nano>(t1 - t0).count(),
                         std::chrono::duration<double, std::nano>(t2 - t1).count()};
    };
    for (int i = 0; i < 30; ++i) frame();  // warm: the batch at its working size
    for (auto _ : state) {
        auto [u, d] = frame();
        update += u;
        draw += d;
        ++frames;
    }
    state.counters["update_ns"] = update / double(frames) / count;
    state.counters["draw_ns"] = draw / double(frames) / count;
    state.SetItemsProcessed(state.iterations() * count);
    group->destroy();
    camera->destroy();
}
BENCHMARK(BM_BunniesInAGroup)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
