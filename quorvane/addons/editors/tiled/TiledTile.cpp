#include "quorvane/addons/editors/tiled/TiledTile.h"

namespace quorvane::addons::editors::tiled {

TiledTile::TiledTile(int originalId) : tileID(originalId) {
    tilesetID = resolveTilesetID();
    resolveFlipAndRotation();
}

void TiledTile::resolveFlipAndRotation() {
    const bool h = (tileID & FLIPPED_HORIZONTAL) != 0;
    const bool v = (tileID & FLIPPED_VERTICAL) != 0;
    const bool d = (tileID & FLIPPED_DIAGONAL) != 0;
    if (!d) {
        isFlipHorizontally = h;
        isFlipVertically = v;
        rotate = ROTATE_0;
        return;
    }
    // A diagonal flip is a rotation; D alone and all three bits need a flip besides.
    isFlipHorizontally = h && v;
    isFlipVertically = !h && !v;
    rotate = (h && !v) ? ROTATE_90 : ROTATE_270;
}

}  // namespace quorvane::addons::editors::tiled
