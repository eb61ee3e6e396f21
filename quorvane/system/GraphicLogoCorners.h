#pragma once

#include <cstdint>

#include "kit/display/BitmapData.h"

namespace runtime {
class Class;
}

namespace quorvane::system {

/// The loading display's 64 by 64 corner marks, as an embedded bitmap class. The size arguments are ignored:
/// the bitmap takes the decoded image's size.
class GraphicLogoCorners : public kit::display::BitmapData {
public:
    /// The name the picture is known by among the program's embedded assets; it is loaded from resourcePath.
    static constexpr const char* resourceName =
        "__ASSET__:bitmap_quorvane_system__QvPreloader_GraphicLogoCorners";
    /// Where the image is compiled into the program.
    static constexpr const char* resourcePath = "quorvane/system/GraphicLogoCorners.png";

    /// A 0 by 0 bitmap of the given transparency and fill whose content is then replaced by the embedded
    /// picture.
    GraphicLogoCorners(int width = 0, int height = 0, bool transparent = true,
                       std::uint32_t fillColor = 0xFFFFFFFF);

    /// "quorvane.system.GraphicLogoCorners": a bitmap class whose factory makes the picture.
    static const runtime::Class& staticClass();
};

}  // namespace quorvane::system
