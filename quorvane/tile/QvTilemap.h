#pragma once

#include <memory>

#include "quorvane/tile/QvTypedTilemap.h"

namespace quorvane::tile {

/// The tilemap programs make: every tile index is one QvTile.
class QvTilemap : public QvTypedTilemap {
    QV_OBJECT

    static std::shared_ptr<QvTilemap> make();

    /// Visible from the draw index up, colliding like the map from the collide index up.
    std::shared_ptr<QvTile> createTile(int index, double width, double height) override;

    /// The typed tilemap's shared padding under this class's name.
    static int get_defaultFramePadding() { return QvTypedTilemap::defaultFramePadding; }
    static int set_defaultFramePadding(int value) { return QvTypedTilemap::defaultFramePadding = value; }

protected:
    QvTilemap() = default;
};

}  // namespace quorvane::tile
