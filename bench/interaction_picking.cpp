/*
 * Measures how long the debugger's interaction window takes to find the sprites under a square
 * area, either all of them or just the top one. World builds the scene and points the global
 * camera settings at its own camera, and its destructor clears them again. Both benchmarks pass
 * their search to timed, which runs it once unmeasured and then reports time and allocations for
 * each search.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <vector>

#include "bench/support/Allocations.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/QvState.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/debug/Tooltip.h"
#include "quorvane/system/debug/interaction/Interaction.h"

// The debugger's picking over a state of 10,000 sprites, 100 groups of 10 groups of 10, on a
// 100 × 100 grid of 4-pixel steps. A warm search allocates nothing per member: the counter reports
// the allocations of one whole search (the result list only).
using bench::allocations;

namespace {

using namespace quorvane;
using Group = group::QvTypedGroup<QvBasic>;

struct World {
    World() {
        camera = std::make_shared<QvCamera>(0, 0, 400, 400, 1);
        QvG::camera = camera;
        QvCamera::_defaultCameras = std::make_shared<QvCameraList>(QvCameraList{camera});
        state = std::make_shared<QvState>();
        for (int outer = 0; outer < 100; ++outer) {
            auto top = std::make_shared<Group>();
            state->add(top);
            for (int inner = 0; inner < 10; ++inner) {
                auto group = std::make_shared<Group>();
                top->add(group);
                for (int k = 0; k < 10; ++k) {
                    // i runs from 0 to 9,999, so each outer group fills one row of the grid. With
                    // outer = 50, inner = 5 and k = 3, i is 5053 and the sprite lands at (212,
                    // 200).
                    const int i = outer * 100 + inner * 10 + k;
                    auto sprite = QvSprite::make((i % 100) * 4.0, (i / 100) * 4.0);
                    // At 6 pixels wide on 4-pixel steps, neighbours overlap by 2 pixels, so a
                    // point can have several candidates. The one at (201, 201) lies in four
                    // sprites, those starting at 196 and 200 on either axis.
                    sprite->makeGraphic(6, 6);
                    group->add(sprite);
                    sprites.push_back(sprite);
                }
            }
        }
        window = system::debug::interaction::Interaction::make(nullptr);
        window->quorvanePointer->set(201, 201);
    }
    // The window goes first, while the state and sprites it searches still exist, and the globals
    // let go of the camera before it is destroyed.
    ~World() {
        window->destroy();
        for (auto& sprite : sprites) sprite->destroy();
        state->destroy();
        system::debug::Tooltip::_tooltips.clear();
        QvCamera::_defaultCameras = nullptr;
        QvG::camera = nullptr;
        camera->destroy();
    }
    std::shared_ptr<QvCamera> camera;
    std::shared_ptr<QvState> state;
    std::vector<std::shared_ptr<QvSprite>> sprites;
    std::shared_ptr<system::debug::interaction::Interaction> window;
};

template <class Search>
void timed(benchmark::State& run, Search search) {
    // An unmeasured first search, so that storage set up once and then kept is not charged to the
    // measured ones.
    search();
    long allocated = 0;
    for (auto _ : run) {
        // The counter is read right around the search, so allocations made elsewhere in the loop
        // stay out of the sum.
        long before = allocations.load(std::memory_order_relaxed);
        search();
        allocated += allocations.load(std::memory_order_relaxed) - before;
    }
    run.counters["allocs_per_search"] =
        static_cast<double>(allocated) / static_cast<double>(run.iterations());
    // Reports a rate in sprites; the 10,000 has to follow the loops in World if their sizes
    // change.
    run.SetItemsProcessed(run.iterations() * 10000);
}

// Arg: the side of the square area at (200, 200); 1 is a click, tested by pixels.
void BM_GetItemsWithinState(benchmark::State& run) {
    World world;
    const double side = static_cast<double>(run.range(0));
    // The area is taken once with get and handed back with put only after timed returns, because
    // the search uses it on each run.
    math::QvRect* area = math::QvRect::get(200, 200, side, side);
    timed(run, [&] { benchmark::DoNotOptimize(world.window->getItemsWithinState(world.state.get(), area)); });
    area->put();
}
BENCHMARK(BM_GetItemsWithinState)->Arg(1)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_GetTopItemWithinState(benchmark::State& run) {
    World world;
    const double side = static_cast<double>(run.range(0));
    math::QvRect* area = math::QvRect::get(200, 200, side, side);
    timed(run,
          [&] { benchmark::DoNotOptimize(world.window->getTopItemWithinState(world.state.get(), area)); });
    area->put();
}
BENCHMARK(BM_GetTopItemWithinState)->Arg(1)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
