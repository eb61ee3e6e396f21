// A tile-map editor map and one external tile-set file in one input, split at the first NUL byte:
// the map names the set as "tiles.tsx" beside it. The map is read (or a runtime::Error says why
// not), then, as the game's world does, every tile layer is loaded into a tilemap of 8 × 8 tiles
// that the camera follows, and every map object's place and properties are read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "kit/display/BitmapData.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/addons/editors/tiled/TiledGroupLayer.h"
#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "quorvane/addons/editors/tiled/TiledObject.h"
#include "quorvane/addons/editors/tiled/TiledObjectLayer.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/tile/QvTilemap.h"
#include "quorvane/util/QvDirectionFlags.h"
#include "runtime/Error.h"
#include "runtime/Xml.h"

namespace tiled = quorvane::addons::editors::tiled;
using quorvane::QvG;

namespace {

std::string folder;
std::shared_ptr<quorvane::QvCamera> camera;

void loadLayers(const std::vector<std::shared_ptr<tiled::TiledLayer>>& layers, int depth) {
    static const auto sheet = std::make_shared<kit::display::BitmapData>(128, 40, true, 0xFF204060u);
    for (const auto& layer : layers) {
        if (!layer) continue;
        if (layer->type == tiled::TiledLayerType::TILE) {
            auto& tiles = static_cast<tiled::TiledTileLayer&>(*layer);
            const std::vector<int>& cells = tiles.get_tileArray();
            // A layer whose sizes disagree with its cells is the reader's to refuse.
            if (tiles.width < 0 || tiles.height < 0 ||
                static_cast<long long>(tiles.width) * tiles.height != static_cast<long long>(cells.size()))
                continue;
            auto grid = quorvane::tile::QvTilemap::make();
            grid->set_allowCollisions(quorvane::util::QvDirectionFlags::NONE);
            grid->loadMapFromArray(cells, tiles.width, tiles.height, sheet, 8, 8,
                                   quorvane::tile::QvTilemapAutoTiling::OFF, 1, 1, 1);
            grid->follow(camera.get());
            grid->destroy();
        } else if (layer->type == tiled::TiledLayerType::OBJECT) {
            for (const auto& object : static_cast<const tiled::TiledObjectLayer&>(*layer).objects) {
                if (!object) continue;
                (void)(static_cast<double>(object->x) + object->y + object->gid);
                (void)object->properties.get("id");
                (void)object->properties.get("description");
            }
        } else if (layer->type == tiled::TiledLayerType::GROUP && depth < 64) {
            loadLayers(static_cast<const tiled::TiledGroupLayer&>(*layer).layers, depth + 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/qv-fuzz-tiled-XXXXXX";
    folder = mkdtemp(pattern);
    std::filesystem::create_directories(folder + "/manifest");
    std::ofstream(folder + "/manifest/default.json")
        << R"({"name": "default", "assets": [{"id": "maps/tiles.tsx", "path": "tiles.tsx", "type": "TEXT", "size": 0}]})";
    kit::utils::Assets::registerLibrary(
        "default", kit::utils::AssetLibrary::fromManifest(folder + "/manifest/default.json", folder));
    QvG::width = 240;
    QvG::height = 160;
    camera = std::make_shared<quorvane::QvCamera>(0, 0, 240, 160, 1);
    QvG::log->set_redirectTraces(true);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view map = input.substr(0, split);
    const std::string_view tileSet = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    std::ofstream(folder + "/tiles.tsx", std::ios::binary | std::ios::trunc) << tileSet;
    try {
        tiled::TiledMap parsed(runtime::Xml::parse(map), std::string("maps/"));
        loadLayers(parsed.layers, 0);
    } catch (const runtime::Error&) {
    }
    QvG::bitmap->reset();
    return 0;
}
