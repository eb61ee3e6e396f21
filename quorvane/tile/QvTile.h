#pragma once

#include <memory>

#include "quorvane/QvObject.h"
#include "quorvane/util/QvSignal2.h"
#include "runtime/Callback.h"

namespace runtime {
class Class;
}
namespace quorvane::graphics::frames {
class QvFrame;
}

namespace quorvane::tile {

class QvBaseTilemap;

/// One tile kind of a map: one object per tile index, moved onto the cell under test so that the
/// separation meets it as an ordinary immovable object.
class QvTile : public QvObject {
    QV_OBJECT
    /// What overlapsObject holds: whether the tile, where it was last oriented, meets an object.
    using OverlapsFunction = runtime::Callback<bool(QvObject*)>;
    /// What orientAt holds: puts the tile on a cell, given the map's (x, y), the column and the row.
    using OrientFunction = runtime::Callback<void(double, double, int, int)>;
    /// What callbackFunction holds: told the tile and the object it meets.
    using CollideFunction = runtime::Callback<void(QvTile*, QvObject*)>;

    /// The tile object of tile index index in a map (not owned), width × height pixels, immovable and
    /// not moving, colliding on the allowCollisions sides; the map makes one per tile index.
    static std::shared_ptr<QvTile> make(QvBaseTilemap* tilemap, int index, double width, double height,
                                        bool visible, int allowCollisions);

    /// The object part first, then the links; the signal loses every handler and stays.
    void destroy() override;

    /// Moves the tile onto a cell of its map where the map is now, through orientAt.
    void orient(int column, int row);
    /// orient for a map index (row-major); a map without columns throws "Mod by 0 Error.".
    void orientByIndex(int mapIndex);
    /// orientByIndex with the map placed at (xPos, yPos) instead of where it is.
    void orientAtByIndex(double xPos, double yPos, int mapIndex);

    /// Called, when set, for each object that collides with (or overlaps) this tile in the map's walks,
    /// before onCollide; setTileProperties sets it.
    CollideFunction callbackFunction;
    /// Fired with the tile and the object for each collision or overlap the map's walks count.
    std::shared_ptr<util::QvSignal2<QvTile*, QvObject*>> onCollide;
    /// When set, only objects of this class (or a subclass) overlap the tile; setTileProperties sets it.
    const runtime::Class* filter = nullptr;
    /// Not owned: the map holds its tiles.
    QvBaseTilemap* tilemap = nullptr;
    /// The tile index this object stands for.
    int index = 0;
    /// The cell the tile was last oriented on; -1 for a cell off the map.
    int mapIndex = 0;
    /// The frame drawn for this tile index; null for an invisible tile or an index past the frames.
    std::shared_ptr<graphics::frames::QvFrame> frame;
    /// Replaceable per tile; every walk calls through these members.
    OverlapsFunction overlapsObject;
    /// Puts the tile on a cell before each test; replaceable like overlapsObject (default:
    /// defaultOrientAt).
    OrientFunction orientAt;

    /// The default overlap test: the boxes overlap (touching edges do not) and the object passes filter.
    bool defaultOverlapsObject(QvObject* object);
    /// The default orientation: takes the map's tile size, moves to the cell's top-left corner and sets
    /// last so that the map's own motion this step reads as the tile's.
    void defaultOrientAt(double xPos, double yPos, int column, int row);

protected:
    QvTile();
};

}  // namespace quorvane::tile
