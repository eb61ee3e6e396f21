// Tilemaps on the game's map: the four 100 by 60 layers drawn in tile mode through a 240 by 160
// camera that scrolls a pixel a frame, one blit repaint, collisions of many small objects and of
// the player with the collision layer, and a ray across the map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/SourceAssets.h"
#include "kit/display/BitmapData.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"
#include "quorvane/tile/QvTilemap.h"
#include "platform/system/Switch.h"
#include "quorvane/util/QvPooled.h"

namespace {

using namespace quorvane::addons::editors::tiled;
using quorvane::QvCamera;
using quorvane::QvG;
using quorvane::QvObject;
using quorvane::math::QvPoint;
using quorvane::tile::QvTilemap;
using quorvane::util::pooled;

struct Layers {
    std::vector<std::vector<int>> cells;
    std::vector<std::string> names;
    int width = 0, height = 0, kinds = 1;
};

Layers readLayers() {
    const bench::SourceAssets library{QV_SOURCE_DIR, bench::townMapFiles(), "qv-bench-tilemap.json"};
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

// The game's window, while it lives: its 240 by 160 pixels shown 4 times larger, so that a camera's
// cells land on whole pixels of the window as the game's do (a camera of no window has a scale of
// 0, and no map draws its picture there).
struct GameWindow {
    GameWindow() {
        QvG::width = 240;
        QvG::height = 160;
        QvG::scaleMode->scale->set(4, 4);
    }
    ~GameWindow() {
        QvG::width = width;
        QvG::height = height;
        QvG::scaleMode->scale->set(scaleX, scaleY);
    }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    const int width = QvG::width, height = QvG::height;
    const double scaleX = QvG::scaleMode->scale->x, scaleY = QvG::scaleMode->scale->y;
};

// The map's tile layers seen by a 240 by 160 camera of the game's window in tile or blit mode, all
// destroyed with the scene, which leaves tile mode on.
struct LayerScene {
    explicit LayerScene(bool blit) {
        setMode(blit);
        layers = readLayers();
        camera = std::make_shared<QvCamera>(0, 0, 240, 160);
        maps = loadMaps(layers, camera);
    }
    ~LayerScene() {
        for (auto& map : maps) map->destroy();
        camera->destroy();
        setMode(false);
    }
    LayerScene(const LayerScene&) = delete;
    LayerScene& operator=(const LayerScene&) = delete;

    GameWindow window;
    Layers layers;
    std::shared_ptr<QvCamera> camera;
    std::vector<std::shared_ptr<QvTilemap>> maps;
};

// /0: a quad a cell; /1: each layer's picture of the cells shown (QvTilemapPicture), repainted
// at the edge each time the scroll crosses a column. `pictures` counts the batches a frame drawn
// from a picture (a batch of a graphic that is no map's): a case that draws them otherwise stops
// with an error.
void BM_DrawFourLayersInTileMode(benchmark::State& state) {
    const platform::system::Switch& pictureSwitch = platform::system::Switch::named("QV_TILE_PICTURES");
    const bool wanted = state.range(0) != 0;
    const int was = pictureSwitch.__set(wanted ? 1 : 0);
    LayerScene scene(false);
    const double span = scene.layers.width * 8.0 - 240;
    double scroll = 0;
    std::size_t quads = 0, pictures = 0;
    const auto ofAMap = [&scene](const quorvane::graphics::QvGraphic* graphic) {
        return std::any_of(scene.maps.begin(), scene.maps.end(),
                           [graphic](const auto& map) { return map->graphic.get() == graphic; });
    };
    for (auto _ : state) {
        scroll = scroll + 1 > span ? 0 : scroll + 1;
        scene.camera->scroll->set(scroll, 0);
        for (auto& map : scene.maps) map->draw();
        for (auto* item = scene.camera->_headOfDrawStack; item; item = item->next)
            if (auto* batch = dynamic_cast<quorvane::graphics::tile::QvDrawQuadsItem*>(item)) {
                quads += batch->rects ? batch->rects->size() / 4 : 0;
                pictures += ofAMap(batch->graphics.get()) ? 0 : 1;
            }
        scene.camera->clearDrawStack();
    }
    pictureSwitch.__set(was);
    if (wanted != (pictures > 0))
        state.SkipWithError(wanted ? "no map drew its picture"
                                   : "a map drew its picture with the pictures off");
    state.counters["quads"] = benchmark::Counter(static_cast<double>(quads),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["pictures"] =
        benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawFourLayersInTileMode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BlitRepaint(benchmark::State& state) {
    LayerScene scene(true);
    auto& map = *scene.maps.front();
    map.draw();
    for (auto _ : state) {
        map.setDirty();
        map.draw();
    }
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

// The map's collision layer seen by a 240 by 160 camera in tile mode, both destroyed with the
// scene. A map without a collision layer skips the benchmark.
struct CollisionScene {
    explicit CollisionScene(benchmark::State& state) {
        setMode(false);
        layers = readLayers();
        camera = std::make_shared<QvCamera>(0, 0, 240, 160);
        map = collisionLayer(layers, camera);
        if (!map) state.SkipWithError("no collision layer");
    }
    ~CollisionScene() {
        if (map) map->destroy();
        camera->destroy();
    }
    CollisionScene(const CollisionScene&) = delete;
    CollisionScene& operator=(const CollisionScene&) = delete;

    Layers layers;
    std::shared_ptr<QvCamera> camera;
    std::shared_ptr<QvTilemap> map;
};

void BM_CollideManyObjects(benchmark::State& state) {
    CollisionScene scene(state);
    if (!scene.map) return;
    auto group = std::make_shared<quorvane::group::QvTypedGroup<QvObject>>();
    for (int i = 0; i < 1000; ++i) {
        auto o =
            QvObject::make((i * 37) % (scene.layers.width * 8), (i * 53) % (scene.layers.height * 8), 8, 8);
        group->add(o);
    }
    for (auto _ : state) {
        for (auto& o : group->members) o->last->set(o->x - 1, o->y - 1);
        benchmark::DoNotOptimize(QvG::collide(group.get(), scene.map.get()));
    }
    for (auto& o : group->members) o->destroy();
}
BENCHMARK(BM_CollideManyObjects)->Unit(benchmark::kMicrosecond);

void BM_CollidePlayerWithTheCollisionLayer(benchmark::State& state) {
    CollisionScene scene(state);
    if (!scene.map) return;
    auto player = QvObject::make(400, 240, 8, 8);
    for (auto _ : state) {
        player->last->set(399, 239);
        benchmark::DoNotOptimize(QvG::collide(player.get(), scene.map.get()));
        player->setPosition(400, 240);
    }
    player->destroy();
}
BENCHMARK(BM_CollidePlayerWithTheCollisionLayer)->Unit(benchmark::kNanosecond);

void BM_RayAcrossTheMap(benchmark::State& state) {
    CollisionScene scene(state);
    if (!scene.map) return;
    const auto start = pooled(QvPoint::get(1, 1));
    const auto end = pooled(QvPoint::get(scene.layers.width * 8.0 - 2, scene.layers.height * 8.0 - 2));
    const auto hit = pooled(QvPoint::get());
    for (auto _ : state) benchmark::DoNotOptimize(scene.map->ray(start.get(), end.get(), hit.get()));
}
BENCHMARK(BM_RayAcrossTheMap)->Unit(benchmark::kNanosecond);

}  // namespace
