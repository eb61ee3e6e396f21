#pragma once

#include <memory>

#include "quorvane/tile/QvTypedTilemap.h"

namespace quorvane::tile {

/// The tilemap programs make: every tile index is one QvTile.
///
/// A map is a grid of tile indices cut from one tile sheet: loadMapFromCSV, loadMapFromArray or the
/// map editor's files (addons::editors::tiled::TiledMap) fill it; tiles from the draw index up are
/// drawn and from the collide index up are solid (each tile's allowCollisions, setTileProperties).
/// Objects meet it through QvG::collide, which separates them from its solid tiles only. QvG::overlap
/// files the map by its whole box, so every object inside the map's area overlaps it, floor tiles too;
/// to be told only of objects on solid tiles, give it a process callback that asks the map:
///
///     QvG::overlap(bullets.get(), map.get(), hit,
///                  QvG::ProcessCallback([](QvObject* a, QvObject* b) { return a->overlaps(b); }));
///
/// overlaps (the map's or an object's with the map) answers for solid tiles only, and findPath finds
/// a way over the open cells. See \ref maps.
class QvTilemap : public QvTypedTilemap {
    QV_OBJECT

    /// An empty map at (0, 0): nothing is drawn or collides until a load (loadMapFromCSV and the like).
    static std::shared_ptr<QvTilemap> make();

    /// Visible from the draw index up, colliding like the map from the collide index up.
    std::shared_ptr<QvTile> createTile(int index, double width, double height) override;

    /// The typed tilemap's shared padding under this class's name.
    static int get_defaultFramePadding() { return QvTypedTilemap::defaultFramePadding; }
    /// Sets the shared padding (pixels repeated around each tile) of later loads given none of their own.
    static int set_defaultFramePadding(int value) { return QvTypedTilemap::defaultFramePadding = value; }

protected:
    QvTilemap() = default;
};

}  // namespace quorvane::tile
