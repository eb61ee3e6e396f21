#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "quorvane/QvObject.h"
#include "runtime/Error.h"

namespace quorvane::tile {

class QvTile;

// The tile map's declaration as far as the separation and the path finder need it: its kind, the
// walk that calls back once per colliding tile that overlaps an object, the grid, the cell
// coordinates and the two rays.
class QvBaseTilemap : public QvObject {
public:
    // Called with (tile, object), or (object, tile) when flipped; true when any call answered true.
    virtual bool overlapsWithCallback(QvObject* object,
                                      const std::function<bool(QvObject*, QvObject*)>& callback,
                                      bool flipCallbackParams = false, math::QvPoint* position = nullptr) = 0;

    virtual double getTileWidth() const { return 0; }
    virtual double getTileHeight() const { return 0; }

    int getColumnAt(double worldX) const { return toCell((worldX - x) / getTileWidth()); }
    int getRowAt(double worldY) const { return toCell((worldY - y) / getTileHeight()); }
    int getMapIndexAt(double worldX, double worldY) const {
        int column = getColumnAt(worldX);
        int row = getRowAt(worldY);
        if (column < 0 || column >= widthInTiles || row < 0 || row >= heightInTiles) return -1;
        return row * widthInTiles + column;
    }
    double getColumnPos(int column, bool midpoint = false) const {
        return x + column * getTileWidth() + (midpoint ? getTileWidth() * 0.5 : 0);
    }
    double getRowPos(int row, bool midpoint = false) const {
        return y + row * getTileHeight() + (midpoint ? getTileHeight() * 0.5 : 0);
    }

    // True when the segment crosses no tile that collides on any side; else the stop point goes
    // into `result` when one is given.
    virtual bool ray(math::QvPoint*, math::QvPoint*, math::QvPoint* = nullptr) {
        throw runtime::Error("ray must be implemented");
    }
    // The same by sampling points along the segment at a resolution.
    virtual bool rayStep(math::QvPoint*, math::QvPoint*, math::QvPoint* = nullptr, double = 1) {
        throw runtime::Error("rayStep must be implemented?");
    }

    int widthInTiles = 0;
    int heightInTiles = 0;
    int totalTiles = 0;
    // The tile kind of every cell, row by row.
    std::vector<int> _data;
    // The tile object of every tile kind.
    std::vector<std::shared_ptr<QvTile>> _tileObjects;

protected:
    // Floored; a value no int holds (a zero tile size, a point far away) lies outside every grid.
    static int toCell(double value) {
        double cell = std::floor(value);
        if (!(cell >= -2147483648.0 && cell <= 2147483647.0)) return -1;
        return static_cast<int>(cell);
    }

    void init(double x, double y, double width, double height) override {
        QvObject::init(x, y, width, height);
        quorvaneType = TILEMAP_KIND;
        set_immovable(true);
    }
};

}  // namespace quorvane::tile
