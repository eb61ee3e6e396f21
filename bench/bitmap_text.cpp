#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/support/Allocations.h"
#include "kit/display/BitmapData.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvBitmapFont.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/text/QvBitmapText.h"

// Every heap allocation of the program is counted, so a warm frame can be shown to allocate nothing.
using bench::allocations;

namespace {

using quorvane::QvCamera;
using quorvane::QvG;
using quorvane::text::QvBitmapText;
using quorvane::text::WordSplitConditions;
using quorvane::text::Wrap;

void setTile() {
    QvG::renderBlit = false;
    QvG::renderTile = true;
}

const std::string& dialogue() {
    static const std::string text = [] {
        std::string s;
        const char* words[] = {"the", "parcel",  "goes",   "to",  "the",  "baker", "by",   "the",
                               "old", "bridge,", "before", "the", "bell", "rings", "noon."};
        for (int i = 0; s.size() < 300; ++i) s += std::string(words[i % 15]) + " ";
        return s.substr(0, 300);
    }();
    return text;
}

// A dialogue box typing its line: one more character every frame, laid out and drawn in tile mode.
void BM_DialogueTypedACharacterAFrame(benchmark::State& state) {
    setTile();
    auto camera = std::make_shared<QvCamera>(0, 0, 240, 160, 1);
    auto text = QvBitmapText::make(8, 8);
    text->set_cameras(std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{camera}));
    text->set_fieldWidth(200);
    text->set_wrap(Wrap::WORD(WordSplitConditions::LINE_WIDTH));
    const std::string& line = dialogue();
    std::size_t shown = 0;
    for (auto _ : state) {
        shown = shown % line.size() + 1;
        text->set_text(line.substr(0, shown));
        camera->clearDrawStack();
        text->draw();
    }
    state.SetItemsProcessed(state.iterations());
    text->destroy();
    camera->destroy();
}
BENCHMARK(BM_DialogueTypedACharacterAFrame);

// 60 texts of 20 glyphs that do not change, drawn every frame into one camera in tile mode.
void BM_StaticTextsTileDraw(benchmark::State& state) {
    setTile();
    auto camera = std::make_shared<QvCamera>(0, 0, 960, 640, 1);
    auto cameras = std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{camera});
    std::vector<std::shared_ptr<QvBitmapText>> texts;
    for (int i = 0; i < 60; ++i) {
        auto t = QvBitmapText::make((i % 6) * 150, (i / 6) * 60, "COINS 0123456789 DAY");
        t->set_cameras(cameras);
        texts.push_back(t);
    }
    auto frame = [&] {
        camera->clearDrawStack();
        for (auto& t : texts) t->draw();
    };
    for (int i = 0; i < 30; ++i) frame();  // warm: batches and lists at their working size
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        double(allocations.load() - before) / double(frames ? frames : 1);
    state.SetItemsProcessed(state.iterations() * 60);
    for (auto& t : texts) t->destroy();
    camera->destroy();
}
BENCHMARK(BM_StaticTextsTileDraw);

// A text font description of N glyphs of distinct codes over a 256 × 256 sheet, read and filled
// into a font (each run on a new sheet, so nothing is found cached).
void BM_FontDescriptionOfNGlyphsRead(benchmark::State& state) {
    const int glyphs = static_cast<int>(state.range(0));
    std::string description = "info face=\"Bench\" size=8\ncommon lineHeight=10 base=8 scaleW=256 scaleH=256\n";
    for (int i = 0; i < glyphs; ++i)
        description += "char id=" + std::to_string(33 + i) + " x=" + std::to_string(i % 32 * 8) +
                       " y=" + std::to_string(i / 32 % 32 * 8) + " width=7 height=9 xoffset=0 yoffset=1 xadvance=8\n";
    // No library: the description is never taken for an asset id.
    kit::utils::Assets::registerLibrary(
        "default", kit::utils::AssetLibrary::parseManifest(R"({"name": "default", "assets": []})", "none.json", "/"));
    long glyphsFilled = 0, allocated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_shared<kit::display::BitmapData>(256, 256, true, 0xFFFFFFFFu);
        auto graphic = quorvane::graphics::QvGraphic::fromBitmapData(sheet, true);
        state.ResumeTiming();
        const long before = allocations.load();
        auto font = quorvane::graphics::frames::QvBitmapFont::fromAngelCode(graphic, description);
        allocated += allocations.load() - before;
        glyphsFilled += static_cast<long>(font->frames.size());
        state.PauseTiming();
        font.reset();
        graphic.reset();
        QvG::bitmap->reset();
        state.ResumeTiming();
    }
    state.counters["allocations_per_glyph"] = double(allocated) / double(glyphsFilled ? glyphsFilled : 1);
    state.SetItemsProcessed(glyphsFilled);
    state.SetBytesProcessed(static_cast<long>(description.size()) * state.iterations());
    kit::utils::Assets::registerLibrary("default", nullptr);
}
BENCHMARK(BM_FontDescriptionOfNGlyphsRead)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
