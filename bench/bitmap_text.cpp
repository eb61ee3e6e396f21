/*
 * Benchmarks bitmap text from two sides: laying out and drawing it in tile mode, and building a
 * font from its description. The drawing runs give their texts a camera of their own and clear its
 * draw stack before each frame. The reading runs build the same glyph grid as plain text, XML or
 * binary, then hand it to one shared timing loop, so their figures can be set side by side. Heap
 * allocations are taken as differences of a program-wide counter, so where it is read decides what
 * is charged to the measured work.
 */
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
#include "kit/utils/ByteArray.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvBitmapFont.h"
#include "quorvane/system/QvAngelCodeAsset.h"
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

// Both flags are global to the program, so a benchmark that draws sets them itself and does not
// depend on which one ran before it.
void setTile() {
    QvG::renderBlit = false;
    QvG::renderTile = true;
}

// The line is built on the first call and kept, so later calls hand out the same string. Words are
// added, each with a space, until there are at least 300 characters, and the cut then leaves
// exactly 300, possibly in the middle of a word.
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
        // Runs from 1 to the full length and starts over: 0 gives 1, 299 gives 300, and 300 % 300
        // + 1 gives 1 again. The text is therefore never empty.
        shown = shown % line.size() + 1;
        text->set_text(line.substr(0, shown));
        // Without this the quads of earlier iterations would stay on the stack and each frame
        // would cost more than the last.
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
        // Six columns 150 apart and ten rows 60 apart. Text 59 lands at x = 5 * 150 = 750 and y =
        // 9 * 60 = 540, so every text starts inside the 960 × 640 camera.
        auto t = QvBitmapText::make((i % 6) * 150, (i / 6) * 60, "COINS 0123456789 DAY");
        t->set_cameras(cameras);
        texts.push_back(t);
    }
    auto frame = [&] {
        camera->clearDrawStack();
        for (auto& t : texts) t->draw();
    };
    for (int i = 0; i < 30; ++i) frame();  // warm: batches and lists at their working size
    // Read after the warm-up, so building the texts and growing the lists are not charged to the
    // frames.
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    // Taken before the texts are destroyed, and divided by at least 1 in case no frame ran.
    state.counters["allocations_per_frame"] =
        double(allocations.load() - before) / double(frames ? frames : 1);
    state.SetItemsProcessed(state.iterations() * 60);
    for (auto& t : texts) t->destroy();
    camera->destroy();
}
BENCHMARK(BM_StaticTextsTileDraw);

// One glyph of a font of N glyphs of distinct codes over a 256 × 256 sheet.
struct BenchGlyph {
    int id, x, y;
};
// Codes never repeat, but places on the sheet do: 32 columns by 32 rows of 8-pixel cells hold 1024
// glyphs. Glyph 33 gets code 66 at (8, 8), while glyph 1024 gets code 1057 and is back at (0, 0).
// This lets the font grow to any N on a sheet of fixed size.
BenchGlyph benchGlyph(int i) { return {33 + i, i % 32 * 8, i / 32 % 32 * 8}; }

// The metrics here must stay equal to those in xmlDescription and binaryDescription, or the three
// reading runs would no longer fill the same font.
std::string textDescription(int glyphs) {
    std::string d = "info face=\"Bench\" size=8\ncommon lineHeight=10 base=8 scaleW=256 scaleH=256\n";
    for (int i = 0; i < glyphs; ++i) {
        const BenchGlyph g = benchGlyph(i);
        d += "char id=" + std::to_string(g.id) + " x=" + std::to_string(g.x) + " y=" + std::to_string(g.y) +
             " width=7 height=9 xoffset=0 yoffset=1 xadvance=8\n";
    }
    return d;
}

std::string xmlDescription(int glyphs) {
    std::string d =
        "<?xml version=\"1.0\"?>\n<font>\n<info face=\"Bench\" size=\"8\"/>\n"
        "<common lineHeight=\"10\" base=\"8\" scaleW=\"256\" scaleH=\"256\" pages=\"1\"/>\n"
        "<pages><page id=\"0\" file=\"bench.png\"/></pages>\n<chars count=\"" +
        std::to_string(glyphs) + "\">\n";
    for (int i = 0; i < glyphs; ++i) {
        const BenchGlyph g = benchGlyph(i);
        d += "<char id=\"" + std::to_string(g.id) + "\" x=\"" + std::to_string(g.x) + "\" y=\"" +
             std::to_string(g.y) +
             "\" width=\"7\" height=\"9\" xoffset=\"0\" yoffset=\"1\" xadvance=\"8\"/>\n";
    }
    return d + "</chars>\n</font>\n";
}

std::shared_ptr<kit::utils::ByteArray> binaryDescription(int glyphs) {
    auto b = std::make_shared<kit::utils::ByteArray>();
    // Set before the first short or int is written, because the byte order applies to the writes
    // that follow it.
    b->set_endian(kit::utils::Endian::LITTLE);
    for (int c : {66, 77, 70, 3}) b->writeByte(c);  // "BMF", version 3
    const std::string face = "Bench";
    b->writeByte(1);  // info: size, flags, charset, stretchH, aa, padding, spacing, outline, face
    // The length a reader needs to step over the block: 14 fixed bytes (2 + 2 + 2 + 8, as written
    // below), 5 for the face name and 1 for its closing zero, 20 in all. A changed field must
    // change this sum too.
    b->writeInt(14 + static_cast<int>(face.size()) + 1);
    b->writeShort(8);
    for (int i = 0; i < 2; ++i) b->writeByte(0);
    b->writeShort(100);
    for (int i = 0; i < 8; ++i) b->writeByte(0);
    for (char c : face) b->writeByte(c);
    b->writeByte(0);
    b->writeByte(2);  // common
    // Five shorts and five single bytes: 10 + 5 = 15.
    b->writeInt(15);
    for (int v : {10, 8, 256, 256, 1}) b->writeShort(v);
    for (int i = 0; i < 5; ++i) b->writeByte(0);
    b->writeByte(4);  // chars, 20 bytes each
    b->writeInt(20 * glyphs);
    for (int i = 0; i < glyphs; ++i) {
        const BenchGlyph g = benchGlyph(i);
        // The code takes four bytes because it can pass 65535: the last of 200000 glyphs has code
        // 200032. With seven shorts and two bytes after it, the record comes to 4 + 14 + 2 = 20.
        b->writeInt(g.id);
        for (int v : {g.x, g.y, 7, 9, 0, 1, 8}) b->writeShort(v);
        b->writeByte(0);
        b->writeByte(15);
    }
    return b;
}

// A font description of N glyphs read and filled into a font, each run on a new sheet so that
// nothing is found cached. Runs of one iteration (the large sizes) read into memory the process
// has not touched before, which costs what the machine charges for new pages.
void readFontDescription(benchmark::State& state, const quorvane::system::QvAngelCodeAsset& description,
                         std::size_t bytes) {
    // No library: a description text is never taken for an asset id.
    kit::utils::Assets::registerLibrary(
        "default",
        kit::utils::AssetLibrary::parseManifest(R"({"name": "default", "assets": []})", "none.json", "/"));
    long glyphsFilled = 0, allocated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_shared<kit::display::BitmapData>(256, 256, true, 0xFFFFFFFFu);
        auto graphic = quorvane::graphics::QvGraphic::fromBitmapData(sheet, true);
        state.ResumeTiming();
        // Read only once the sheet and graphic exist, so the count covers fromAngelCode alone.
        const long before = allocations.load();
        auto font = quorvane::graphics::frames::QvBitmapFont::fromAngelCode(graphic, description);
        allocated += allocations.load() - before;
        // Counts the frames the font really holds, not the N that was asked for, so the per-glyph
        // figures follow the result.
        glyphsFilled += static_cast<long>(font->frames.size());
        state.PauseTiming();
        // Tearing down happens off the clock, and emptying the bitmap cache makes the next run
        // start with nothing to find.
        font.reset();
        graphic.reset();
        QvG::bitmap->reset();
        state.ResumeTiming();
    }
    state.counters["allocations_per_glyph"] = double(allocated) / double(glyphsFilled ? glyphsFilled : 1);
    state.SetItemsProcessed(glyphsFilled);
    state.SetBytesProcessed(static_cast<long>(bytes) * state.iterations());
    kit::utils::Assets::registerLibrary("default", nullptr);
}

void BM_FontDescriptionOfNGlyphsRead(benchmark::State& state) {
    const std::string text = textDescription(static_cast<int>(state.range(0)));
    readFontDescription(state, quorvane::system::QvAngelCodeAsset(text), text.size());
}
BENCHMARK(BM_FontDescriptionOfNGlyphsRead)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The XML goes in as the same string type as the plain text, so only its content tells the two
// formats apart.
void BM_XmlFontDescriptionOfNGlyphsRead(benchmark::State& state) {
    const std::string xml = xmlDescription(static_cast<int>(state.range(0)));
    readFontDescription(state, quorvane::system::QvAngelCodeAsset(xml), xml.size());
}
BENCHMARK(BM_XmlFontDescriptionOfNGlyphsRead)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

void BM_BinaryFontDescriptionOfNGlyphsRead(benchmark::State& state) {
    const auto bytes = binaryDescription(static_cast<int>(state.range(0)));
    readFontDescription(state, quorvane::system::QvAngelCodeAsset(bytes), bytes->get_length());
}
BENCHMARK(BM_BinaryFontDescriptionOfNGlyphsRead)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
