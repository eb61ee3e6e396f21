// Per-call cost of the blit-mode bitmap operations: tile copies into the 240 × 160 game picture and
// the matrix draw of a small sprite frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <numbers>

#include "kit/display/BitmapData.h"

using kit::display::BitmapData;
using kit::geom::Matrix;
using kit::geom::Point;
using kit::geom::Rectangle;

namespace {

std::unique_ptr<BitmapData> makeTile() {
    auto tile = std::make_unique<BitmapData>(16, 16, true, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            tile->setPixel32(x, y,
                             ((x + y) % 3 == 0) ? 0x80FF8040u : 0xFF000000u | std::uint32_t(x * 16 + y));
    return tile;
}

// One 16 × 16 tile copied to the next cell of the 15 × 10 grid each call.
void CopyPixelsTile(benchmark::State& state) {
    BitmapData screen(240, 160, true, 0);
    auto tile = makeTile();
    Rectangle rect(0, 0, 16, 16);
    bool merge = state.range(0) != 0;
    int cell = 0;
    for (auto _ : state) {
        Point at((cell % 15) * 16, (cell / 15 % 10) * 16);
        screen.copyPixels(*tile, rect, at, nullptr, nullptr, merge);
        ++cell;
        benchmark::DoNotOptimize(screen.__pixels());
    }
}
BENCHMARK(CopyPixelsTile)->Arg(0)->Arg(1)->ArgName("mergeAlpha");

// A 16 × 16 frame scaled by 2 and turned by 30° about its centre, drawn into the picture.
void DrawScaledRotated(benchmark::State& state) {
    BitmapData screen(240, 160, true, 0);
    auto tile = makeTile();
    Matrix m;
    m.translate(-8, -8);
    m.scale(2, 2);
    m.rotate(std::numbers::pi / 6);
    m.translate(120, 80);
    bool smoothing = state.range(0) != 0;
    for (auto _ : state) {
        screen.draw(*tile, &m, nullptr, std::nullopt, nullptr, smoothing);
        benchmark::DoNotOptimize(screen.__pixels());
    }
}
BENCHMARK(DrawScaledRotated)->Arg(0)->Arg(1)->ArgName("smoothing");

}  // namespace
