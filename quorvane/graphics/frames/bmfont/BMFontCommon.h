#pragma once

#include <string_view>

namespace pugi {
class xml_node;
}
namespace kit::utils {
class ByteArray;
}

namespace quorvane::graphics::frames::bmfont {

/// The common section of a font description: line metrics, page size and count, channel use.
struct BMFontCommon {
    int lineHeight = -1;
    int base = -1;
    int scaleW = 1;
    int scaleH = 1;
    int pages = 0;
    bool packed = false;
    int alphaChnl = 0;
    int redChnl = 0;
    int greenChnl = 0;
    int blueChnl = 0;

    static BMFontCommon fromText(std::string_view attributes);
    /// A missing "scaleW" or "scaleH" is 1 with a warning.
    static BMFontCommon fromXml(pugi::xml_node element);
    /// Throws "Invalid block size for common block. Expected 15 got " + size for any other size.
    static BMFontCommon fromBytes(kit::utils::ByteArray& input);
};

}  // namespace quorvane::graphics::frames::bmfont
