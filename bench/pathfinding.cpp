// Path finding over the game's 100 by 60 collision layer: one long route, and a flood that finds
// no path (start and end in the same cell, so every reachable cell is expanded).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/SourceAssets.h"
#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "quorvane/math/QvBasePoint.h"
#include "quorvane/path/QvPathfinder.h"
#include "quorvane/tile/QvBaseTilemap.h"
#include "quorvane/tile/QvTile.h"

namespace {

using namespace quorvane::addons::editors::tiled;
using quorvane::math::QvBasePoint;
using quorvane::path::QvDiagonalPathfinder;
using quorvane::path::QvDiagonalPolicy;
using quorvane::path::QvPathSimplifier;

// The collision layer as a grid of 8-pixel cells: kind 1 collides on every side, kind 0 on none.
class CollisionGrid : public quorvane::tile::QvBaseTilemap {
public:
    // Builds a fresh grid from the map's tile layer named "collision". Cells are appended to _data
    // row after row, so the map must hold just one such layer for the data to match widthInTiles ×
    // heightInTiles.
    static std::shared_ptr<CollisionGrid> load() {
        const bench::SourceAssets library{QV_SOURCE_DIR, bench::townMapFiles(), "qv-bench-pathfinding.json"};
        TiledMap map("assets/maps/level_1.tmx");
        std::shared_ptr<CollisionGrid> grid(new CollisionGrid());
        for (const auto& layer : map.layers) {
            if (layer->type != TiledLayerType::TILE || layer->name != "collision") continue;
            auto& tiles = static_cast<TiledTileLayer&>(*layer);
            grid->widthInTiles = map.width;
            grid->heightInTiles = map.height;
            // Which tile was painted does not matter, only that there is one: ids 0, 57, 3 become
            // kinds 0, 1, 1.
            for (int gid : tiles.get_tileArray()) grid->_data.push_back(gid > 0 ? 1 : 0);
        }
        grid->init(0, 0, grid->widthInTiles * 8.0, grid->heightInTiles * 8.0);
        grid->totalTiles = static_cast<int>(grid->_data.size());
        // A tile's place in this list is the kind stored in _data, so the open tile must come
        // first and the solid one second.
        grid->_tileObjects = {quorvane::tile::QvTile::make(grid.get(), 0, 8, 8, true, 0),
                              quorvane::tile::QvTile::make(grid.get(), 1, 8, 8, true, 0x1111)};
        return grid;
    }
    ~CollisionGrid() override {
        for (auto& tile : _tileObjects) tile->destroy();
    }
    double getTileWidth() const override { return 8; }
    double getTileHeight() const override { return 8; }
    bool overlapsWithCallback(QvObject*, const std::function<bool(QvObject*, QvObject*)>&, bool,
                              quorvane::math::QvPoint*) override {
        return false;
    }

    // The first open cell and the open cell that the flood from it reaches last.
    std::pair<int, int> farEnds() {
        // At least one cell must be open: otherwise first stops at totalTiles, which is no cell.
        int first = 0;
        while (first < totalTiles && _data[first] != 0) ++first;
        QvDiagonalPathfinder finder;
        auto data = finder.computePathData(this, first, first, false);
        int last = first;
        // Starting from first and comparing strictly, the scan keeps the lowest index among
        // equally distant cells: distances 0, 4, 9, 9 give the third cell.
        for (int i = 0; i < totalTiles; ++i)
            if (data->distances[i] > data->distances[last]) last = i;
        return {first, last};
    }

private:
    CollisionGrid() = default;
};

// Turns a cell index into world pixels: at 100 cells a row, index 250 is column 50, row 2, so its
// middle is (404, 20). The callers never put these weak points back, so each search gets new ones.
QvBasePoint* centre(CollisionGrid& grid, int index) {
    return QvBasePoint::weak(grid.getColumnPos(index % grid.widthInTiles, true),
                             grid.getRowPos(index / grid.widthInTiles, true));
}

void BM_FindPathAcrossTheCollisionLayer(benchmark::State& state) {
    auto grid = CollisionGrid::load();
    auto [from, to] = grid->farEnds();
    // farEnds() measures with the default policy, so under this one the ends are far apart but not
    // necessarily the farthest pair.
    QvDiagonalPathfinder finder(QvDiagonalPolicy::DIAGONAL_COST_TWO);
    std::size_t points = 0;
    for (auto _ : state) {
        auto path =
            finder.findPath(grid.get(), centre(*grid, from), centre(*grid, to), QvPathSimplifier::LINE);
        if (!path) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("no route across the collision layer");
            break;
        }
        points += path->size();
        // The route's points go back within the measured time, so their return is part of the
        // figure.
        for (QvBasePoint* p : *path) p->put();
    }
    benchmark::DoNotOptimize(points);
}
BENCHMARK(BM_FindPathAcrossTheCollisionLayer)->Unit(benchmark::kMicrosecond);

void BM_FloodWithoutAPath(benchmark::State& state) {
    auto grid = CollisionGrid::load();
    int from = grid->farEnds().first;
    QvDiagonalPathfinder finder;
    for (auto _ : state) {
        auto path = finder.findPath(grid.get(), centre(*grid, from), centre(*grid, from));
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_FloodWithoutAPath)->Unit(benchmark::kMicrosecond);

}  // namespace
