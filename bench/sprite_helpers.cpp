// The sprite helpers' hot paths, each with the heap allocations per call once warm:
//   PixelPerfect/NoHit     two 32 × 32 sprites over each other, every pixel clear: the full scan
//   PixelPerfect/EarlyHit  the same, opaque: the first pixel read is a hit
//   PixelPerfect/Rotated   one turned 45°: both redrawn into pool bitmaps
//   SpriteGroup_SetX, _SetAlpha, _GetWidth  over 1,000 members (nested:0), or 10 groups of 100
//                          nested in one (nested:1)
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "bench/support/Allocations.h"
#include "kit/display/BitmapData.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/group/QvTypedSpriteGroup.h"
#include "quorvane/util/QvCollision.h"

using bench::allocations;

namespace {

using quorvane::QvG;
using quorvane::QvSprite;
using quorvane::util::QvCollision;
using SpriteGroup = quorvane::group::QvSpriteGroup;

std::shared_ptr<QvSprite> square(double x, std::uint32_t argb) {
    auto s = QvSprite::make(x, 0);
    s->makeGraphic(32, 32, quorvane::util::QvColor(static_cast<int>(argb)), true);
    return s;
}

// Warms the caches and the pool, then times the check; reports allocations per call.
void timedChecks(benchmark::State& state, QvSprite& a, QvSprite& b, bool expected) {
    for (int i = 0; i < 10; ++i) QvCollision::pixelPerfectCheck(&a, &b);
    long allocated = 0;
    for (auto _ : state) {
        long before = allocations.load(std::memory_order_relaxed);
        bool hit = QvCollision::pixelPerfectCheck(&a, &b);
        allocated += allocations.load(std::memory_order_relaxed) - before;
        if (hit != expected) state.SkipWithError("unexpected answer");
        benchmark::DoNotOptimize(hit);
    }
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}

void PixelPerfect_NoHit(benchmark::State& state) {
    QvG::renderBlit = true;
    QvG::renderTile = false;
    auto a = square(0, 0x00FF0000);
    auto b = square(0, 0x00FF0000);
    timedChecks(state, *a, *b, false);
}
BENCHMARK(PixelPerfect_NoHit);

void PixelPerfect_EarlyHit(benchmark::State& state) {
    QvG::renderBlit = true;
    QvG::renderTile = false;
    auto a = square(0, 0xFFFF0000);
    auto b = square(0, 0xFFFF0000);
    timedChecks(state, *a, *b, true);
}
BENCHMARK(PixelPerfect_EarlyHit);

void PixelPerfect_Rotated(benchmark::State& state) {
    QvG::renderBlit = true;
    QvG::renderTile = false;
    auto a = square(0, 0xFFFF0000);
    auto b = square(8, 0xFFFF0000);
    b->set_angle(45);
    timedChecks(state, *a, *b, true);
}
BENCHMARK(PixelPerfect_Rotated);

// A group of 1,000 sprites, or 10 nested groups of 100 each.
std::shared_ptr<SpriteGroup> members(bool nested) {
    auto group = SpriteGroup::make();
    for (int g = 0; g < 10; ++g) {
        std::shared_ptr<SpriteGroup> inner = nested ? SpriteGroup::make(g * 10.0, 0) : group;
        for (int i = 0; i < 100; ++i) inner->add(QvSprite::make(i, g));
        if (nested) group->add(inner);
    }
    return group;
}

template <class Step>
void timedGroupSteps(benchmark::State& state, Step step) {
    auto group = members(state.range(0) != 0);
    for (int i = 0; i < 10; ++i) step(*group, i);
    long allocated = 0;
    int i = 0;
    for (auto _ : state) {
        long before = allocations.load(std::memory_order_relaxed);
        step(*group, ++i);
        allocated += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
    group->destroy();
}

void SpriteGroup_SetX(benchmark::State& state) {
    timedGroupSteps(state, [](SpriteGroup& g, int i) { g.set_x(i % 2 ? 10 : 20); });
}
BENCHMARK(SpriteGroup_SetX)->Arg(0)->Arg(1)->ArgName("nested");

void SpriteGroup_SetAlpha(benchmark::State& state) {
    timedGroupSteps(state, [](SpriteGroup& g, int i) { g.set_alpha(i % 2 ? 0.5 : 1); });
}
BENCHMARK(SpriteGroup_SetAlpha)->Arg(0)->Arg(1)->ArgName("nested");

void SpriteGroup_GetWidth(benchmark::State& state) {
    timedGroupSteps(state, [](SpriteGroup& g, int) { benchmark::DoNotOptimize(g.get_width()); });
}
BENCHMARK(SpriteGroup_GetWidth)->Arg(0)->Arg(1)->ArgName("nested");

}  // namespace
