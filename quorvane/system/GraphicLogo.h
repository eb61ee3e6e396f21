#pragma once

#include <cstdint>

#include "kit/display/BitmapData.h"

namespace runtime {
class Class;
}

namespace quorvane::system {

/// The engine's 100 by 100 logo as an embedded bitmap class. The size arguments are ignored: the bitmap takes
/// the decoded image's size.
class GraphicLogo : public kit::display::BitmapData {
public:
    static constexpr const char* resourceName = "__ASSET__:bitmap_quorvane_system_GraphicLogo";
    /// Where the image is compiled into the program.
    static constexpr const char* resourcePath = "quorvane/system/GraphicLogo.png";

    GraphicLogo(int width = 0, int height = 0, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);

    /// "quorvane.system.GraphicLogo": a bitmap class whose factory makes the picture.
    static const runtime::Class& staticClass();
};

}  // namespace quorvane::system
