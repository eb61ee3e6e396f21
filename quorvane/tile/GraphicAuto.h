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
    static constexpr const char* resourceName = "__ASSET__:bitmap_quorvane_tile_GraphicAuto";
    static constexpr const char* resourcePath = "quorvane/tile/GraphicAuto.png";
    GraphicAuto(int width = 0, int height = 0, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
    /// "quorvane.tile.GraphicAuto": a bitmap class whose factory makes the sheet.
    static const runtime::Class& staticClass();
};

class GraphicAutoAlt : public kit::display::BitmapData {
public:
    static constexpr const char* resourceName = "__ASSET__:bitmap_quorvane_tile_GraphicAutoAlt";
    static constexpr const char* resourcePath = "quorvane/tile/GraphicAutoAlt.png";
    GraphicAutoAlt(int width = 0, int height = 0, bool transparent = true,
                   std::uint32_t fillColor = 0xFFFFFFFF);
    static const runtime::Class& staticClass();
};

class GraphicAutoFull : public kit::display::BitmapData {
public:
    static constexpr const char* resourceName = "__ASSET__:bitmap_quorvane_tile_GraphicAutoFull";
    static constexpr const char* resourcePath = "quorvane/tile/GraphicAutoFull.png";
    GraphicAutoFull(int width = 0, int height = 0, bool transparent = true,
                    std::uint32_t fillColor = 0xFFFFFFFF);
    static const runtime::Class& staticClass();
};

}  // namespace quorvane::tile
