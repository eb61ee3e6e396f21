#pragma once

#include <memory>
#include <vector>

#include "quorvane/addons/editors/tiled/TiledPropertySet.h"

namespace quorvane::addons::editors::tiled {

class TiledObject;

/// One frame of a tile's animation: the local id of the tile shown and the duration as written.
struct TiledAnimationFrame {
    /// The local id of the tile shown during the frame.
    int tileID = 0;
    /// How long the frame shows, as written in the file; nothing here converts it.
    double duration = 0;
};

/// The custom properties of one tile of a tile set with its animation frames and collision shapes.
class TiledTilePropertySet : public TiledPropertySet {
public:
    /// The local id within the tile set (not a gid).
    int tileID = 0;
    /// The tile's animation frames in file order; empty for a still tile.
    std::vector<TiledAnimationFrame> animationFrames;
    /// The objects of the tile's "objectgroup" (its collision shapes), in file order.
    std::vector<std::shared_ptr<TiledObject>> tileObjects;

    /// An empty set for the tile with that local id.
    explicit TiledTilePropertySet(int tileID) : tileID(tileID) {}

    /// Appends an animation frame.
    void addAnimationFrame(int frameTileID, double duration) {
        animationFrames.push_back({frameTileID, duration});
    }
    /// Appends a collision shape.
    void addTileObject(std::shared_ptr<TiledObject> object) { tileObjects.push_back(std::move(object)); }
};

}  // namespace quorvane::addons::editors::tiled
