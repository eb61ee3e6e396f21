#include <benchmark/benchmark.h>

#include <atomic>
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
#include "quorvane/math/QvPoint.h"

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

}  // namespace
