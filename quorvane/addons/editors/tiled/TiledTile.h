#pragma once

#include <cstdint>

namespace quorvane::addons::editors::tiled {

/// One raw cell value of a tile layer split into its clean global id, its flips and a rotation. A
/// layer keeps one per cell, so the record is kept to twelve bytes.
class TiledTile {
public:
    /// Bit 31 of a raw value: flipped left to right.
    static constexpr int FLIPPED_HORIZONTAL = static_cast<int>(0x80000000u);
    /// Bit 30: flipped top to bottom.
    static constexpr int FLIPPED_VERTICAL = 0x40000000;
    /// Bit 29: flipped across the top-left to bottom-right diagonal; resolveFlipAndRotation makes
    /// it a rotation.
    static constexpr int FLIPPED_DIAGONAL = 0x20000000;
    /// No turn.
    static constexpr int ROTATE_0 = 0;
    /// A quarter turn clockwise.
    static constexpr int ROTATE_90 = 1;
    /// There is no half turn: the three flag bits never call for one.
    static constexpr int ROTATE_270 = 2;

    /// The raw value, flag bits included.
    int tileID = 0;
    /// The clean global id (not a tile-set number).
    int tilesetID = 0;
    /// Flipped left to right.
    bool isFlipHorizontally = false;
    /// Flipped top to bottom.
    bool isFlipVertically = false;
    /// ROTATE_0, ROTATE_90 or ROTATE_270.
    std::int8_t rotate = ROTATE_0;

    /// Splits a raw cell value (a gid with flag bits) at once.
    explicit TiledTile(int originalId);

    /// tileID without the three flag bits: the clean global id.
    int resolveTilesetID() const { return tileID & 0x1FFFFFFF; }
    /// Sets the flips and rotate from the flag bits of tileID: without the diagonal bit the flips are
    /// the horizontal and vertical bits; with it a rotation, plus a vertical flip for the diagonal bit
    /// alone and a horizontal one for all three.
    void resolveFlipAndRotation();
};

}  // namespace quorvane::addons::editors::tiled
