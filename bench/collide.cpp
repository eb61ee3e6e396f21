#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "bench/support/Allocations.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvRect.h"

// Every heap allocation of the program is counted, so a warm collision pass can be shown to
// allocate nothing.
using bench::allocations;

namespace {

using quorvane::QvG;
using quorvane::QvObject;
using Group = quorvane::group::QvTypedGroup<QvObject>;

constexpr double WORLD_WIDTH = 960;
constexpr double WORLD_HEIGHT = 640;
constexpr double STEP = 1.0 / 60;

void setWorld() {
    QvG::worldBounds->set(0, 0, WORLD_WIDTH, WORLD_HEIGHT);
    QvG::worldDivisions = 6;
}

// Seeded 8 × 8 objects moving at up to 100 pixels a second.
std::shared_ptr<Group> movingObjects(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> xs(0, WORLD_WIDTH - 8), ys(0, WORLD_HEIGHT - 8), speed(-100, 100);
    auto group = std::make_shared<Group>();
    for (int i = 0; i < count; ++i) {
        auto o = QvObject::make(xs(random), ys(random), 8, 8);
        o->velocity->set(speed(random), speed(random));
        group->add(o);
    }
    return group;
}

// One step of motion, bouncing off the world's edges.
void step(Group& group) {
    for (auto& o : group.members) {
        o->update(STEP);
        if (o->x < 0 || o->x > WORLD_WIDTH - 8) o->velocity->set_x(-o->velocity->x);
        if (o->y < 0 || o->y > WORLD_HEIGHT - 8) o->velocity->set_y(-o->velocity->y);
    }
}

void destroyAll(Group& group) {
    for (auto& o : group.members) o->destroy();
}

// Runs the pass untimed for a second of steps (the caches fill), then times it, motion left out
// of the clock; reports the allocations of the timed passes.
template <class Pass>
void timedPasses(benchmark::State& state, Group& moving, Group* other, Pass pass) {
    for (int i = 0; i < 60; ++i) {
        step(moving);
        if (other) step(*other);
        pass();
    }
    long allocated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        step(moving);
        if (other) step(*other);
        long before = allocations.load(std::memory_order_relaxed);
        state.ResumeTiming();
        benchmark::DoNotOptimize(pass());
        allocated += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_run"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

// QvG.collide within one group of N moving objects.
void BM_CollideWithinGroup(benchmark::State& state) {
    setWorld();
    auto group = movingObjects(static_cast<int>(state.range(0)), 1);
    timedPasses(state, *group, nullptr, [&] { return QvG::collide(group.get()); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
    destroyAll(*group);
}
BENCHMARK(BM_CollideWithinGroup)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// QvG.collide of N moving objects against another group of 1,000.
void BM_CollideAgainstGroup(benchmark::State& state) {
    setWorld();
    auto group = movingObjects(static_cast<int>(state.range(0)), 2);
    auto others = movingObjects(1000, 3);
    timedPasses(state, *group, others.get(), [&] { return QvG::collide(group.get(), others.get()); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
    destroyAll(*group);
    destroyAll(*others);
}
BENCHMARK(BM_CollideAgainstGroup)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// QvG.overlap of N moving objects with a notify callback and no processing.
void BM_OverlapNotify(benchmark::State& state) {
    setWorld();
    auto group = movingObjects(static_cast<int>(state.range(0)), 4);
    long notified = 0;
    QvG::NotifyCallback notify = [&notified](QvObject*, QvObject*) { ++notified; };
    timedPasses(state, *group, nullptr, [&] { return QvG::overlap(group.get(), nullptr, notify); });
    benchmark::DoNotOptimize(notified);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    destroyAll(*group);
}
BENCHMARK(BM_OverlapNotify)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One step of motion of 10,000 objects.
void BM_UpdateMotion(benchmark::State& state) {
    auto group = movingObjects(10000, 5);
    for (auto& o : group->members) o->acceleration->set(10, -5);
    long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        for (auto& o : group->members) o->updateMotion(STEP);
    }
    state.counters["allocs_per_run"] =
        static_cast<double>(allocations.load(std::memory_order_relaxed) - before) /
        static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * 10000);
    destroyAll(*group);
}
BENCHMARK(BM_UpdateMotion)->Unit(benchmark::kMicrosecond);

// One separation of a moving box from an immovable one.
void BM_Separate(benchmark::State& state) {
    auto mover = QvObject::make(10, 0, 16, 16);
    auto wall = QvObject::make(20, 0, 16, 16);
    wall->set_immovable(true);
    QvObject::separate(mover.get(), wall.get());
    long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        mover->x = 10;
        mover->last->set(0, 0);
        mover->velocity->set(100, 0);
        benchmark::DoNotOptimize(QvObject::separate(mover.get(), wall.get()));
    }
    state.counters["allocs_per_run"] =
        static_cast<double>(allocations.load(std::memory_order_relaxed) - before) /
        static_cast<double>(state.iterations());
    mover->destroy();
    wall->destroy();
}
BENCHMARK(BM_Separate);

}  // namespace
