#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/geom/Point.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvImageFrame.h"
#include "quorvane/math/QvMatrix.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"

namespace {

using quorvane::QvG;
using quorvane::graphics::QvGraphic;
using quorvane::graphics::frames::QvFrame;
using quorvane::graphics::frames::QvImageFrame;
using quorvane::math::QvRect;

std::shared_ptr<QvGraphic> sheet(const char* key) {
    return QvGraphic::fromBitmapData(std::make_shared<kit::display::BitmapData>(64, 64, true, 0xFF336699),
                                     false, std::string(key));
}

std::shared_ptr<QvFrame> frameOf(const std::shared_ptr<QvGraphic>& g, int angle) {
    auto f = std::make_shared<QvFrame>(g.get(), angle);
    f->set_frame(QvRect::get(16, 16, 16, 16));
    f->sourceSize->set(16, 16);
    f->cacheFrameMatrix();
    return f;
}

// The start of every sprite's draw matrix in tile mode: a copy of six numbers, or with a mirror.
void BM_PrepareMatrix(benchmark::State& state) {
    auto g = sheet("bench/prepare");
    auto f = frameOf(g, 0);
    const bool flipped = state.range(0) != 0;
    quorvane::math::QvMatrix m;
    for (auto _ : state) {
        f->prepareMatrix(m, 0, flipped, false);
        benchmark::DoNotOptimize(m.tx);
    }
    QvG::bitmap->reset();
}
BENCHMARK(BM_PrepareMatrix)->ArgName("flipped")->Arg(0)->Arg(1);

// A 16 × 16 frame painted into a reused bitmap: a pixel copy upright, a matrix draw turned.
void BM_PaintFrame(benchmark::State& state) {
    auto g = sheet("bench/paint");
    auto f = frameOf(g, static_cast<int>(state.range(0)));
    auto target = std::make_shared<kit::display::BitmapData>(16, 16, true, 0);
    for (auto _ : state) benchmark::DoNotOptimize(f->paint(target).get());
    QvG::bitmap->reset();
}
BENCHMARK(BM_PaintFrame)->ArgName("angle")->Arg(0)->Arg(90);

// A graphic asked for again by its asset key: answered from the cache, no pixels made.
void BM_FromAssetKeyCached(benchmark::State& state) {
    sheet("images/bench.png");
    for (auto _ : state) benchmark::DoNotOptimize(QvGraphic::fromAssetKey("images/bench.png").get());
    QvG::bitmap->reset();
}
BENCHMARK(BM_FromAssetKeyCached);

// The whole-image collection of a graphic already cut into 50 image collections, found last.
void BM_ImageFrameAmong50(benchmark::State& state) {
    auto g = sheet("bench/cut");
    for (int i = 0; i < 49; ++i) QvImageFrame::fromGraphic(g, QvRect::weak(i % 8, i / 8, 8, 8));
    QvImageFrame::fromGraphic(g);
    for (auto _ : state) benchmark::DoNotOptimize(QvImageFrame::fromGraphic(g).get());
    QvG::bitmap->reset();
}
BENCHMARK(BM_ImageFrameAmong50);

}  // namespace
