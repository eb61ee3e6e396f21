/*
 * Supplies a small tile map for tests, built from rows of text, with a simple ray check that also
 * counts its calls. make turns each character into an index into three shared tile objects, and
 * ray looks up those tiles' collision flags to decide whether a point is blocked.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "quorvane/math/QvBasePoint.h"
#include "quorvane/tile/QvBaseTilemap.h"
#include "quorvane/tile/QvTile.h"

// A tile map drawn as text: '.' open, '#' solid on every side, '<' solid on its left side only.
// Its ray samples the segment every quarter pixel.
class GridMap : public quorvane::tile::QvBaseTilemap {
public:
    // All rows need the same length: the width comes from the first row, while the data is filled
    // from each row's own characters. No rows give a map of size 0.
    static std::shared_ptr<GridMap> make(const std::vector<std::string>& rows, double tile = 8) {
        std::shared_ptr<GridMap> map(new GridMap());
        map->tile = tile;
        int height = static_cast<int>(rows.size());
        int width = height ? static_cast<int>(rows[0].size()) : 0;
        map->init(0, 0, width * tile, height * tile);
        map->widthInTiles = width;
        map->heightInTiles = height;
        map->totalTiles = width * height;
        for (const std::string& row : rows)
            for (char c : row) map->_data.push_back(c == '#' ? 1 : c == '<' ? 2 : 0);
        // The order must match the indices stored above: 0 open, 1 solid, 2 solid on the left.
        for (int kind : {0, 0x1111, 0x0001})
            map->_tileObjects.push_back(quorvane::tile::QvTile::make(
                map.get(), static_cast<int>(map->_tileObjects.size()), tile, tile, true, kind));
        return map;
    }
    ~GridMap() override {
        for (auto& t : _tileObjects) t->destroy();
    }

    double getTileWidth() const override { return tile; }
    double getTileHeight() const override { return tile; }
    bool overlapsWithCallback(QvObject*, const std::function<bool(QvObject*, QvObject*)>&, bool,
                              quorvane::math::QvPoint*) override {
        return false;
    }
    // Returns true if the way is clear and then leaves result alone; otherwise result, if given,
    // receives the first blocked sample. Any collision flag blocks, so '<' stops a ray from every
    // side, and points outside the map count as open.
    bool ray(quorvane::math::QvPoint* start, quorvane::math::QvPoint* end,
             quorvane::math::QvPoint* result) override {
        ++rays;
        double dx = end->x - start->x;
        double dy = end->y - start->y;
        // A 10 pixel segment takes 40 steps. The minimum of 1 avoids dividing by zero when start
        // and end coincide.
        int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) * 4)));
        for (int i = 0; i <= steps; ++i) {
            double px = start->x + dx * i / steps;
            double py = start->y + dy * i / steps;
            int index = getMapIndexAt(px, py);
            if (index >= 0 && _tileObjects[_data[index]]->allowCollisions != 0) {
                if (result) result->set(px, py);
                return false;
            }
        }
        return true;
    }

    double tile = 8;
    int rays = 0;

protected:
    GridMap() = default;
};
