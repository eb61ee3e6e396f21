// Tilemaps on the game's map: the four 100 by 60 layers drawn in tile mode through a 240 by 160
// camera that scrolls a pixel a frame, one blit repaint, collisions of many small objects and of
// the player with the collision layer, and a ray across the map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/tile/QvTilemap.h"

namespace {

using namespace quorvane::addons::editors::tiled;
using quorvane::QvCamera;
using quorvane::QvG;
using quorvane::QvObject;
using quorvane::math::QvPoint;
using quorvane::tile::QvTilemap;

struct Layers {
    std::vector<std::vector<int>> cells;
    std::vector<std::string> names;
    int width = 0, height = 0, kinds = 1;
};

Layers readLayers() {
    const auto manifest = std::filesystem::temp_directory_path() / "qv_bench_tilemap_manifest.json";
    std::ofstream(manifest) << R"({"name": "default", "assets": [
        {"id": "assets/maps/level_1.tmx", "path": "assets/maps/level_1.tmx", "type": "TEXT", "size": 0},
        {"id": "assets/maps/tilemap.tsx", "path": "assets/maps/tilemap.tsx", "type": "TEXT", "size": 0}]})";
    kit::utils::Assets::registerLibrary(
        "default", kit::utils::AssetLibrary::fromManifest(manifest.string(), QV_SOURCE_DIR));
    TiledMap map("assets/maps/level_1.tmx");
    Layers layers;
    layers.width = map.width;
    layers.height = map.height;
    for (const auto& layer : map.layers) {
        if (layer->type != TiledLayerType::TILE) continue;
        const auto& cells = static_cast<TiledTileLayer&>(*layer).get_tileArray();
        for (int gid : cells) layers.kinds = std::max(layers.kinds, gid + 1);
        layers.cells.push_back(cells);
        layers.names.push_back(layer->name);
    }
    return layers;
}

// A sheet with one 8 by 8 tile per kind, so every cell of the map has a frame.
std::shared_ptr<kit::display::BitmapData> sheet(int kinds) {
    return std::make_shared<kit::display::BitmapData>(std::min(kinds, 256) * 8, (kinds + 255) / 256 * 8, true,
                                                      0xFF336699);
}

std::vector<std::shared_ptr<QvTilemap>> loadMaps(const Layers& layers,
                                                 const std::shared_ptr<QvCamera>& camera) {
    std::vector<std::shared_ptr<QvTilemap>> maps;
    auto cameras = std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{camera});
    for (const auto& cells : layers.cells) {
        auto map = QvTilemap::make();
        map->loadMapFromArray(cells, layers.width, layers.height, sheet(layers.kinds), 8, 8);
        map->set_cameras(cameras);
        maps.push_back(map);
    }
    return maps;
}

void setMode(bool blit) {
    QvG::renderBlit = blit;
    QvG::renderTile = !blit;
}

void BM_DrawFourLayersInTileMode(benchmark::State& state) {
    setMode(false);
    const auto layers = readLayers();
    auto camera = std::make_shared<QvCamera>(0, 0, 240, 160);
    auto maps = loadMaps(layers, camera);
    const double span = layers.width * 8.0 - 240;
    double scroll = 0;
    std::size_t quads = 0;
    for (auto _ : state) {
        scroll = scroll + 1 > span ? 0 : scroll + 1;
        camera->scroll->set(scroll, 0);
        for (auto& map : maps) map->draw();
        if (auto* batch = dynamic_cast<quorvane::graphics::tile::QvDrawQuadsItem*>(camera->_headOfDrawStack))
            quads += batch->rects ? batch->rects->size() / 4 : 0;
        camera->clearDrawStack();
    }
    state.counters["quads"] = benchmark::Counter(static_cast<double>(quads),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (auto& map : maps) map->destroy();
    camera->destroy();
}
BENCHMARK(BM_DrawFourLayersInTileMode)->Unit(benchmark::kMicrosecond);

void BM_BlitRepaint(benchmark::State& state) {
    setMode(true);
    const auto layers = readLayers();
    auto camera = std::make_shared<QvCamera>(0, 0, 240, 160);
    auto maps = loadMaps(layers, camera);
    auto& map = *maps.front();
    map.draw();
    for (auto _ : state) {
        map.setDirty();
        map.draw();
    }
    for (auto& m : maps) m->destroy();
    camera->destroy();
    setMode(false);
}
BENCHMARK(BM_BlitRepaint)->Unit(benchmark::kMicrosecond);

std::shared_ptr<QvTilemap> collisionLayer(const Layers& layers, const std::shared_ptr<QvCamera>& camera) {
    for (std::size_t i = 0; i < layers.names.size(); ++i) {
        if (layers.names[i] != "collision") continue;
        std::vector<int> solid;
        for (int gid : layers.cells[i]) solid.push_back(gid > 0 ? 1 : 0);
        auto map = QvTilemap::make();
        map->loadMapFromArray(solid, layers.width, layers.height, sheet(2), 8, 8);
        map->set_cameras(std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{camera}));
        map->follow();
        return map;
    }
    return nullptr;
}

void BM_CollideManyObjects(benchmark::State& state) {
    setMode(false);
    const auto layers = readLayers();
    auto camera = std::make_shared<QvCamera>(0, 0, 240, 160);
    auto map = collisionLayer(layers, camera);
    if (!map) {
        state.SkipWithError("no collision layer");
        return;
    }
    auto group = std::make_shared<quorvane::group::QvTypedGroup<QvObject>>();
    for (int i = 0; i < 1000; ++i) {
        auto o = QvObject::make((i * 37) % (layers.width * 8), (i * 53) % (layers.height * 8), 8, 8);
        group->add(o);
    }
    for (auto _ : state) {
        for (auto& o : group->members) o->last->set(o->x - 1, o->y - 1);
        benchmark::DoNotOptimize(QvG::collide(group.get(), map.get()));
    }
    for (auto& o : group->members) o->destroy();
    map->destroy();
    camera->destroy();
}
BENCHMARK(BM_CollideManyObjects)->Unit(benchmark::kMicrosecond);

void BM_CollidePlayerWithTheCollisionLayer(benchmark::State& state) {
    setMode(false);
    const auto layers = readLayers();
    auto camera = std::make_shared<QvCamera>(0, 0, 240, 160);
    auto map = collisionLayer(layers, camera);
    if (!map) {
        state.SkipWithError("no collision layer");
        return;
    }
    auto player = QvObject::make(400, 240, 8, 8);
    for (auto _ : state) {
        player->last->set(399, 239);
        benchmark::DoNotOptimize(QvG::collide(player.get(), map.get()));
        player->setPosition(400, 240);
    }
    player->destroy();
    map->destroy();
    camera->destroy();
}
BENCHMARK(BM_CollidePlayerWithTheCollisionLayer)->Unit(benchmark::kNanosecond);

void BM_RayAcrossTheMap(benchmark::State& state) {
    setMode(false);
    const auto layers = readLayers();
    auto camera = std::make_shared<QvCamera>(0, 0, 240, 160);
    auto map = collisionLayer(layers, camera);
    if (!map) {
        state.SkipWithError("no collision layer");
        return;
    }
    QvPoint* start = QvPoint::get(1, 1);
    QvPoint* end = QvPoint::get(layers.width * 8.0 - 2, layers.height * 8.0 - 2);
    QvPoint* hit = QvPoint::get();
    for (auto _ : state) benchmark::DoNotOptimize(map->ray(start, end, hit));
    start->put();
    end->put();
    hit->put();
    map->destroy();
    camera->destroy();
}
BENCHMARK(BM_RayAcrossTheMap)->Unit(benchmark::kNanosecond);

}  // namespace
