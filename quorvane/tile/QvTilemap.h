#pragma once

#include <memory>

#include "quorvane/tile/QvTypedTilemap.h"

namespace quorvane::tile {

/// The tilemap programs make: every tile index is one QvTile.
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
