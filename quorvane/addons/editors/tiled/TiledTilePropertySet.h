#pragma once

#include <memory>
#include <vector>

#include "quorvane/addons/editors/tiled/TiledPropertySet.h"

namespace quorvane::addons::editors::tiled {

class TiledObject;

/// One frame of a tile's animation: the local id of the tile shown and the duration as written.
struct TiledAnimationFrame {
    int tileID = 0;
    double duration = 0;
};

/// The custom properties of one tile of a tile set with its animation frames and collision shapes.
class TiledTilePropertySet : public TiledPropertySet {
public:
    /// The local id within the tile set (not a gid).
    int tileID = 0;
    std::vector<TiledAnimationFrame> animationFrames;
    std::vector<std::shared_ptr<TiledObject>> tileObjects;

    explicit TiledTilePropertySet(int tileID) : tileID(tileID) {}

    void addAnimationFrame(int frameTileID, double duration) {
        animationFrames.push_back({frameTileID, duration});
    }
    void addTileObject(std::shared_ptr<TiledObject> object) { tileObjects.push_back(std::move(object)); }
};

}  // namespace quorvane::addons::editors::tiled
