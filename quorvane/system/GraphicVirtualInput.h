#pragma once

#include <cstdint>

#include "kit/display/BitmapData.h"

namespace runtime {
class Class;
}

namespace quorvane::system {

/// The embedded sheet of the on-screen pad's pictures. The size arguments are ignored: the bitmap
/// takes the decoded image's size.
class GraphicVirtualInput : public kit::display::BitmapData {
public:
    /// The name the picture is known by among the program's embedded assets; it is loaded from resourcePath.
    static constexpr const char* resourceName = "__ASSET__:bitmap_quorvane_system_GraphicVirtualInput";
    /// Where the image is compiled into the program.
    static constexpr const char* resourcePath = "quorvane/system/GraphicVirtualInput.png";

    /// A 0 by 0 bitmap of the given transparency and fill whose content is then replaced by the embedded
    /// picture.
    GraphicVirtualInput(int width = 0, int height = 0, bool transparent = true,
                        std::uint32_t fillColor = 0xFFFFFFFF);

    /// "quorvane.system.GraphicVirtualInput": a bitmap class whose factory makes the sheet.
    static const runtime::Class& staticClass();
};

}  // namespace quorvane::system
