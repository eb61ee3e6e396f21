// Reading the game's town map with its tile-set file and decoding its four tile layers, and
// decoding one 100 by 60 layer of base64 zlib data.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "bench/support/SourceAssets.h"
#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "runtime/Xml.h"
#include "tests/support/Base64.h"

namespace {

using namespace quorvane::addons::editors::tiled;

// The library is registered once, outside the timing, and has to outlive the loop because each
// pass opens the map by its asset name. Each pass times both the reading and the decoding.
void BM_TiledReadTownMap(benchmark::State& state) {
    const bench::SourceAssets library{QV_SOURCE_DIR, bench::townMapFiles(), "qv-bench-tiled-map.json"};
    std::size_t cells = 0;
    for (auto _ : state) {
        TiledMap map("assets/maps/level_1.tmx");
        for (const auto& layer : map.layers) {
            // The cast below is valid only for tile layers, so the others are skipped first.
            if (layer->type != TiledLayerType::TILE) continue;
            cells += static_cast<TiledTileLayer&>(*layer).get_tileArray().size();
        }
        benchmark::DoNotOptimize(cells);
    }
    // cells already sums over all passes, so it is not multiplied by the iteration count.
    state.SetItemsProcessed(static_cast<std::int64_t>(cells));
}
BENCHMARK(BM_TiledReadTownMap);

// Packing the layer and parsing the XML happen once, untimed; the loop times building the map from
// the parsed document and decoding its layer.
void BM_TiledBase64ZlibLayer(benchmark::State& state) {
    std::vector<unsigned char> raw;
    for (int i = 0; i < 100 * 60; ++i) {
        // Ids run from 1 to 80, matching the 16 by 5 tiles of the 128 by 40 image, and are never
        // 0: cell 1 gets 8, cell 12 gets 1 + 84 % 80 = 5. They are stored lowest byte first, so 8
        // becomes 8, 0, 0, 0.
        const unsigned gid = 1 + static_cast<unsigned>(i * 7 % 80);
        for (int b = 0; b < 4; ++b) raw.push_back(static_cast<unsigned char>(gid >> (8 * b)));
    }
    // Starts as the worst-case length; compress overwrites it with the real one, and the resize
    // then drops the unused tail before encoding.
    uLongf size = compressBound(raw.size());
    std::vector<unsigned char> packed(size);
    compress(packed.data(), &size, raw.data(), raw.size());
    packed.resize(size);
    const auto doc = runtime::Xml::parse(
        "<map width=\"100\" height=\"60\" tilewidth=\"8\" tileheight=\"8\">"
        "<tileset name=\"t\" tilewidth=\"8\" tileheight=\"8\"><image source=\"t.png\" width=\"128\" "
        "height=\"40\"/>"
        "</tileset><layer name=\"l\" width=\"100\" height=\"60\"><data encoding=\"base64\" "
        "compression=\"zlib\">\n   " +
        qvtest::base64Of(packed, "\n   ") + "\n  </data></layer></map>");
    for (auto _ : state) {
        // A new map each pass, so no pass can reuse tiles an earlier map decoded.
        TiledMap map{pugi::xml_node(*doc)};
        benchmark::DoNotOptimize(static_cast<TiledTileLayer&>(*map.layers[0]).get_tileArray().data());
    }
    // 100 by 60 cells a pass.
    state.SetItemsProcessed(state.iterations() * 6000);
}
BENCHMARK(BM_TiledBase64ZlibLayer);

}  // namespace
