// Reading the game's town map with its tile-set file and decoding its four tile layers, and
// decoding one 100 by 60 layer of base64 zlib data.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "runtime/Xml.h"

namespace {

using namespace quorvane::addons::editors::tiled;

// The two map files of the source tree as the library "default".
void useSourceAssets() {
    const auto manifest = std::filesystem::temp_directory_path() / "qv_bench_tiled_manifest.json";
    std::ofstream(manifest) << R"({"name": "default", "assets": [
        {"id": "assets/maps/level_1.tmx", "path": "assets/maps/level_1.tmx", "type": "TEXT", "size": 0},
        {"id": "assets/maps/tilemap.tsx", "path": "assets/maps/tilemap.tsx", "type": "TEXT", "size": 0}]})";
    kit::utils::Assets::registerLibrary(
        "default", kit::utils::AssetLibrary::fromManifest(manifest.string(), QV_SOURCE_DIR));
}

void BM_TiledReadTownMap(benchmark::State& state) {
    useSourceAssets();
    std::size_t cells = 0;
    for (auto _ : state) {
        TiledMap map("assets/maps/level_1.tmx");
        for (const auto& layer : map.layers) {
            if (layer->type != TiledLayerType::TILE) continue;
            cells += static_cast<TiledTileLayer&>(*layer).get_tileArray().size();
        }
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(cells));
}
BENCHMARK(BM_TiledReadTownMap);

std::string base64(const std::vector<unsigned char>& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned b0 = bytes[i], b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0,
                       b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        out += abc[b0 >> 2];
        out += abc[((b0 & 3) << 4) | (b1 >> 4)];
        out += i + 1 < bytes.size() ? abc[((b1 & 15) << 2) | (b2 >> 6)] : '=';
        out += i + 2 < bytes.size() ? abc[b2 & 63] : '=';
        if (i % 57 == 54) out += "\n   ";
    }
    return out;
}

void BM_TiledBase64ZlibLayer(benchmark::State& state) {
    std::vector<unsigned char> raw;
    for (int i = 0; i < 100 * 60; ++i) {
        const unsigned gid = 1 + static_cast<unsigned>(i * 7 % 80);
        for (int b = 0; b < 4; ++b) raw.push_back(static_cast<unsigned char>(gid >> (8 * b)));
    }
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
        base64(packed) + "\n  </data></layer></map>");
    for (auto _ : state) {
        TiledMap map{pugi::xml_node(*doc)};
        benchmark::DoNotOptimize(static_cast<TiledTileLayer&>(*map.layers[0]).get_tileArray().data());
    }
    state.SetItemsProcessed(state.iterations() * 6000);
}
BENCHMARK(BM_TiledBase64ZlibLayer);

}  // namespace
