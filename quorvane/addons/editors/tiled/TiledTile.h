#pragma once

#include <cstdint>

namespace quorvane::addons::editors::tiled {

/// One raw cell value of a tile layer split into its clean global id, its flips and a rotation. A
/// layer keeps one per cell, so the record is kept to twelve bytes.
class TiledTile {
public:
    static constexpr int FLIPPED_HORIZONTAL = static_cast<int>(0x80000000u);
    static constexpr int FLIPPED_VERTICAL = 0x40000000;
    static constexpr int FLIPPED_DIAGONAL = 0x20000000;
    static constexpr int ROTATE_0 = 0;
    static constexpr int ROTATE_90 = 1;
    /// There is no half turn: the three flag bits never call for one.
    static constexpr int ROTATE_270 = 2;

    /// The raw value, flag bits included.
    int tileID = 0;
    /// The clean global id (not a tile-set number).
    int tilesetID = 0;
    bool isFlipHorizontally = false;
    bool isFlipVertically = false;
    std::int8_t rotate = ROTATE_0;

    explicit TiledTile(int originalId);

    int resolveTilesetID() const { return tileID & 0x1FFFFFFF; }
    void resolveFlipAndRotation();
};

}  // namespace quorvane::addons::editors::tiled
