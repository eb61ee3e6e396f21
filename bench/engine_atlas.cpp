/*
 * Times the work between raw images and usable frames: packing many small images into an atlas,
 * cutting a sheet into tiles, and reading frame descriptions in two text formats. The input is
 * generated, and is the same on every run. Graphics enter the global bitmap cache under fixed
 * keys, so the benchmarks that need a fresh start remove theirs at the end of each pass, while the
 * cached one keeps its graphic until the loop is over.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/atlas/QvAtlas.h"
#include "quorvane/graphics/frames/QvAtlasFrames.h"
#include "quorvane/graphics/frames/QvTileFrames.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "quorvane/system/QvJsonAsset.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"

namespace {

using quorvane::QvG;
using quorvane::graphics::QvGraphic;
using quorvane::graphics::atlas::QvAtlas;
using quorvane::graphics::frames::QvAtlasFrames;
using quorvane::graphics::frames::QvTileFrames;
using quorvane::math::QvPoint;
using BitmapPtr = std::shared_ptr<kit::display::BitmapData>;

// The fixed seed gives the same sizes on every run, and unsigned arithmetic wraps without harm.
// Width and height come from different bits of the seed, each as 4 plus a remainder of 0 to 28.
// The first seed computed is 3554416254, which gives an image of 25 × 10.
std::vector<BitmapPtr> mixedImages() {
    std::vector<BitmapPtr> images;
    unsigned seed = 12345;
    for (int i = 0; i < 500; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int w = 4 + static_cast<int>((seed >> 8) % 29);
        const int h = 4 + static_cast<int>((seed >> 16) % 29);
        images.push_back(std::make_shared<kit::display::BitmapData>(w, h, true, 0xFF808080));
    }
    return images;
}

// Packing 500 images of 4 to 32 pixels a side into one atlas, with and without turned placement.
void BM_PackMixedImages(benchmark::State& state) {
    const auto images = mixedImages();
    std::vector<runtime::Dynamic> keys;
    for (int i = 0; i < 500; ++i) keys.emplace_back("img" + std::to_string(i));
    // A pooled point shared by the atlases of all passes, so it goes back to the pool only after
    // the loop.
    QvPoint* max = QvPoint::get(4096, 4096);
    for (auto _ : state) {
        // A new atlas each pass, so packing starts from empty. The benchmark's argument switches
        // turned placement: 0 off, 1 on.
        QvAtlas atlas("bench/pack", false, 1, state.range(0) != 0, nullptr, max);
        atlas.addNodes(images, keys);
        benchmark::DoNotOptimize(atlas.get_height());
        // Inside the loop, so the time includes taking the atlas down.
        atlas.destroy();
    }
    max->put();
}
BENCHMARK(BM_PackMixedImages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Cutting a 256 × 256 sheet into 8 × 8 tiles anew, and the cached hit of the same cut.
void BM_CutSheet(benchmark::State& state) {
    for (auto _ : state) {
        auto g = QvGraphic::fromBitmapData(std::make_shared<kit::display::BitmapData>(256, 256, true, 0),
                                           true, std::string("bench/cut"));
        benchmark::DoNotOptimize(QvTileFrames::fromGraphic(g, QvPoint::get(8, 8)));
        // Without this the next pass could find the graphic and its 32 × 32 = 1024 tiles under the
        // same key, and would measure a cache hit. Making the bitmap and removing it are both part
        // of the time.
        QvG::bitmap->remove(g);
    }
}
BENCHMARK(BM_CutSheet)->Unit(benchmark::kMicrosecond);

void BM_CutSheetCached(benchmark::State& state) {
    auto g = QvGraphic::fromBitmapData(std::make_shared<kit::display::BitmapData>(256, 256, true, 0), true,
                                       std::string("bench/cached"));
    // The first cut fills the cache before the clock starts, so the loop below times only the
    // lookup.
    QvTileFrames::fromGraphic(g, QvPoint::get(8, 8));
    // Taken once outside the loop, so getting a point from the pool is not measured with the
    // lookup.
    QvPoint* size = QvPoint::get(8, 8);
    for (auto _ : state) benchmark::DoNotOptimize(QvTileFrames::fromGraphic(g, size));
    size->put();
    QvG::bitmap->remove(g);
}
BENCHMARK(BM_CutSheetCached);

// A grid of 40 columns and 25 rows, 25 pixels apart. Frame 41 sits at (25, 25), and the last, 999,
// at (975, 600). With 24 pixels a side that one ends at (999, 624), inside the 1000 × 625 bitmap
// the readers use.
std::string jsonDescription() {
    std::string text = "{\"frames\": {";
    for (int i = 0; i < 1000; ++i) {
        if (i) text += ",";
        const int x = (i % 40) * 25, y = (i / 40) * 25;
        text += "\"f" + std::to_string(i) + "\": {\"frame\": {\"x\": " + std::to_string(x) +
                ", \"y\": " + std::to_string(y) +
                ", \"w\": 24, \"h\": 24}, \"rotated\": false, \"sourceSize\": {\"w\": 24, "
                "\"h\": 24}, \"spriteSourceSize\": {\"x\": 0, \"y\": 0}, \"duration\": 100}";
    }
    return text + "}}";
}

// The same grid in the shorter format, one frame a line: frame 41 reads "f41 = 25 25 24 24".
std::string lineDescription() {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "f" + std::to_string(i) + " = " + std::to_string((i % 40) * 25) + " " +
                std::to_string((i / 40) * 25) + " 24 24\n";
    return text;
}

// Reading 1,000-entry descriptions into a fresh collection each time.
void BM_ReadJson(benchmark::State& state) {
    // The text is built once, outside the clock. Each pass does include making a blank bitmap, as
    // BM_ReadLines does at the same size, so the difference between the two comes from the
    // reading.
    const std::string text = jsonDescription();
    for (auto _ : state) {
        auto g = QvGraphic::fromBitmapData(std::make_shared<kit::display::BitmapData>(1000, 625, true, 0),
                                           true, std::string("bench/json"));
        benchmark::DoNotOptimize(QvAtlasFrames::fromTexturePackerJson(g, text, true));
        QvG::bitmap->remove(g);
    }
}
BENCHMARK(BM_ReadJson)->Unit(benchmark::kMillisecond);

void BM_ReadLines(benchmark::State& state) {
    const std::string text = lineDescription();
    for (auto _ : state) {
        auto g = QvGraphic::fromBitmapData(std::make_shared<kit::display::BitmapData>(1000, 625, true, 0),
                                           true, std::string("bench/lines"));
        benchmark::DoNotOptimize(QvAtlasFrames::fromSpriteSheetPacker(g, text));
        // Drops the graphic with the frames read for it, so the next pass reads the description
        // again.
        QvG::bitmap->remove(g);
    }
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);

}  // namespace
