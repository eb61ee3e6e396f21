/*
 * Times small engine operations in tight loops: pooled points and rectangles, random draws and
 * colour blending. What is taken with get is handed back with put, inside the loop where the pool
 * itself is measured and after it otherwise. All but the burst pass a result to DoNotOptimize, so
 * the compiler can't drop the work.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/util/QvColor.h"

namespace {

using quorvane::math::QvPoint;
using quorvane::math::QvRandom;
using quorvane::math::QvRect;
using quorvane::util::QvColor;

// A point taken and given back, as per-frame geometry does: no allocation once the pool has a spare.
void PointGetPut(benchmark::State& state) {
    // One round trip before timing leaves a spare, so the first measured get needs no allocation
    // either.
    QvPoint::get()->put();
    for (auto _ : state) {
        QvPoint* point = QvPoint::get(1, 2);
        benchmark::DoNotOptimize(point);
        point->put();
    }
}
BENCHMARK(PointGetPut);

// A weak temporary consumed by an operation, the common argument pattern.
void PointWeakArgument(benchmark::State& state) {
    QvPoint* target = QvPoint::get();
    for (auto _ : state) {
        // The weak point gets no put here, as the operation consumes it; target alone is returned
        // by hand.
        target->addPoint(QvPoint::weak(1, 1));
        benchmark::DoNotOptimize(target->x);
    }
    target->put();
}
BENCHMARK(PointWeakArgument);

// Sixteen points held at once, then all given back.
void PointBurst(benchmark::State& state) {
    std::vector<QvPoint*> held(16);
    for (auto _ : state) {
        // All sixteen are taken before one goes back, so a single spare can't serve the whole
        // round.
        for (auto& point : held) point = QvPoint::get(3, 4);
        for (auto* point : held) point->put();
    }
}
BENCHMARK(PointBurst);

void RectRotatedBounds(benchmark::State& state) {
    QvRect* rect = QvRect::get();
    double angle = 0;
    for (auto _ : state) {
        // The rectangle is also the result, so it is set afresh each time; otherwise bounds would
        // be taken of the previous bounds.
        rect->set(10, 20, 30, 40)->getRotatedBounds(angle += 7, nullptr, rect);
        benchmark::DoNotOptimize(rect->width);
    }
    rect->put();
}
BENCHMARK(RectRotatedBounds);

void RandomInt(benchmark::State& state) {
    QvRandom random(1);
    for (auto _ : state) benchmark::DoNotOptimize(random.int_(0, 99));
}
BENCHMARK(RandomInt);

void RandomFloat(benchmark::State& state) {
    QvRandom random(1);
    for (auto _ : state) benchmark::DoNotOptimize(random.float_(-1, 1));
}
BENCHMARK(RandomFloat);

void RandomFloatNormal(benchmark::State& state) {
    QvRandom random(1);
    for (auto _ : state) benchmark::DoNotOptimize(random.floatNormal());
}
BENCHMARK(RandomFloatNormal);

void ColorInterpolate(benchmark::State& state) {
    double factor = 0;
    for (auto _ : state) {
        factor += 0.001;
        // Keeps the factor within 0 to 1: it climbs by 0.001 and starts again at 0 once past 1.
        if (factor > 1) factor = 0;
        benchmark::DoNotOptimize(QvColor::interpolate(QvColor::ORANGE, QvColor::BLUE, factor));
    }
}
BENCHMARK(ColorInterpolate);

}  // namespace
