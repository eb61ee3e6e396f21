// What the two map-reader targets share: a folder of assets where the input's parts are written
// (a tile set as "maps/tiles.tsx" and "maps/tiles.tsj", a template as "maps/thing.tx" and
// "maps/thing.tj"), and the game's use of a map read: every tile layer loaded into a tilemap of 8 × 8
// tiles that the camera follows and that is drawn, every map object's place and properties read.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

namespace tiled_fuzz {

namespace tiled = quorvane::addons::editors::tiled;
using quorvane::QvG;

inline std::string folder;
inline std::shared_ptr<quorvane::QvCamera> camera;

inline void setUp() {
    char pattern[] = "/tmp/qv-fuzz-tiled-XXXXXX";
    folder = mkdtemp(pattern);
    std::filesystem::create_directories(folder + "/manifest");
    std::string entries;
    for (const char* file : {"tiles.tsx", "tiles.tsj", "thing.tx", "thing.tj"}) {
        std::ofstream(folder + "/" + file);
        if (!entries.empty()) entries += ", ";
        entries += std::string(R"({"id": "maps/)") + file + R"(", "path": ")" + file +
                   R"(", "type": "TEXT", "size": 0})";
    }
    std::ofstream(folder + "/manifest/default.json")
        << R"({"name": "default", "assets": [)" << entries << "]}";
    kit::utils::Assets::registerLibrary(
        "default", kit::utils::AssetLibrary::fromManifest(folder + "/manifest/default.json", folder));
    QvG::width = 240;
    QvG::height = 160;
    QvG::renderBlit = true;
    QvG::renderTile = false;
    camera = std::make_shared<quorvane::QvCamera>(0, 0, 240, 160, 1);
    QvG::log->set_redirectTraces(true);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
}

// The input split at its first two NUL bytes: the map, then the tile set and the template written
// where the map's "tiles.tsx" / "tiles.tsj" and "thing.tx" / "thing.tj" find them.
inline std::string_view writeParts(std::string_view input) {
    const std::size_t first = input.find('\0');
    const std::string_view rest =
        first == std::string_view::npos ? std::string_view() : input.substr(first + 1);
    const std::size_t second = rest.find('\0');
    const std::string_view set = rest.substr(0, second);
    const std::string_view thing =
        second == std::string_view::npos ? std::string_view() : rest.substr(second + 1);
    for (const char* file : {"tiles.tsx", "tiles.tsj"})
        std::ofstream(folder + "/" + file, std::ios::binary | std::ios::trunc) << set;
    for (const char* file : {"thing.tx", "thing.tj"})
        std::ofstream(folder + "/" + file, std::ios::binary | std::ios::trunc) << thing;
    return input.substr(0, first);
}

inline void useLayers(const std::vector<std::shared_ptr<tiled::TiledLayer>>& layers, int depth = 0) {
    static const auto sheet = std::make_shared<kit::display::BitmapData>(128, 40, true, 0xFF204060u);
    for (const auto& layer : layers) {
        if (!layer) continue;
        if (layer->type == tiled::TiledLayerType::TILE) {
            auto& tiles = static_cast<tiled::TiledTileLayer&>(*layer);
            auto grid = quorvane::tile::QvTilemap::make();
            grid->set_allowCollisions(quorvane::util::QvDirectionFlags::NONE);
            try {
                // A list shorter than the layer loads, the rest empty; bad sizes are refused.
                grid->loadMapFromArray(tiles.get_tileArray(), tiles.width, tiles.height, sheet, 8, 8,
                                       quorvane::tile::QvTilemapAutoTiling::OFF, 1, 1, 1);
                grid->follow(camera.get());
                grid->set_cameras(std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{camera}));
                grid->draw();
            } catch (const runtime::Error&) {
            }
            grid->destroy();
        } else if (layer->type == tiled::TiledLayerType::OBJECT) {
            for (const auto& object : static_cast<const tiled::TiledObjectLayer&>(*layer).objects) {
                if (!object) continue;
                (void)(static_cast<double>(object->x) + object->y + object->gid);
                (void)object->properties.get("id");
                (void)object->properties.get("description");
            }
        } else if (layer->type == tiled::TiledLayerType::GROUP && depth < 64) {
            useLayers(static_cast<const tiled::TiledGroupLayer&>(*layer).layers, depth + 1);
        }
    }
}

inline void tearDownInput() { QvG::bitmap->reset(); }

}  // namespace tiled_fuzz
