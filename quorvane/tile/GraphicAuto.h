#pragma once

#include <cstdint>

#include "kit/display/BitmapData.h"

namespace runtime {
class Class;
}

namespace quorvane::tile {

/// The embedded wall sheets of the auto-tiling modes. The size arguments are ignored: each bitmap
/// takes its decoded image's size.
class GraphicAuto : public kit::display::BitmapData {
public:
    /// The embedded image's resource name: 16 wall tiles of 8 × 8 in one row, for AUTO.
    static constexpr const char* resourceName = "__ASSET__:bitmap_quorvane_tile_GraphicAuto";
    /// Where the image is compiled into the program.
    static constexpr const char* resourcePath = "quorvane/tile/GraphicAuto.png";
    /// The AUTO sheet, 128 × 8; the size and fill arguments are ignored.
    GraphicAuto(int width = 0, int height = 0, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
    /// "quorvane.tile.GraphicAuto": a bitmap class whose factory makes the sheet.
    static const runtime::Class& staticClass();
};

/// The wall sheet of the ALT auto-tiling mode, built as GraphicAuto is.
class GraphicAutoAlt : public kit::display::BitmapData {
public:
    /// The embedded image's resource name: 16 wall tiles of 8 × 8 in one row, for ALT.
    static constexpr const char* resourceName = "__ASSET__:bitmap_quorvane_tile_GraphicAutoAlt";
    /// Where the image is compiled into the program.
    static constexpr const char* resourcePath = "quorvane/tile/GraphicAutoAlt.png";
    /// The ALT sheet, 128 × 8; the size and fill arguments are ignored.
    GraphicAutoAlt(int width = 0, int height = 0, bool transparent = true,
                   std::uint32_t fillColor = 0xFFFFFFFF);
    /// "quorvane.tile.GraphicAutoAlt": a bitmap class whose factory makes the sheet.
    static const runtime::Class& staticClass();
};

/// The wall sheet of the FULL auto-tiling mode, built as GraphicAuto is; its tiles are 16 × 16, a
/// size the tilemap loader must be given.
class GraphicAutoFull : public kit::display::BitmapData {
public:
    /// The embedded image's resource name: the 16 × 16 wall tiles for FULL, three rows of 16.
    static constexpr const char* resourceName = "__ASSET__:bitmap_quorvane_tile_GraphicAutoFull";
    /// Where the image is compiled into the program.
    static constexpr const char* resourcePath = "quorvane/tile/GraphicAutoFull.png";
    /// The FULL sheet, 256 × 48; the size and fill arguments are ignored.
    GraphicAutoFull(int width = 0, int height = 0, bool transparent = true,
                    std::uint32_t fillColor = 0xFFFFFFFF);
    /// "quorvane.tile.GraphicAutoFull": a bitmap class whose factory makes the sheet.
    static const runtime::Class& staticClass();
};

}  // namespace quorvane::tile
