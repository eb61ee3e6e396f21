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
    /// Distance in pixels from one line's top to the next's; required in the XML form.
    int lineHeight = -1;
    /// Distance in pixels from a line's top to the glyphs' base line; read, not used.
    int base = -1;
    /// Width of each page image in pixels; read, not used.
    int scaleW = 1;
    /// Height of each page image in pixels; read, not used.
    int scaleH = 1;
    /// How many page images there are; the text form must list that many.
    int pages = 0;
    /// Each colour channel holds glyphs of its own; read, not used.
    bool packed = false;
    /// What each colour channel of the pages holds (0 glyph, 1 outline, 2 both, 3 zero, 4 one); read,
    /// not used.
    ///@{
    int alphaChnl = 0;
    int redChnl = 0;
    int greenChnl = 0;
    int blueChnl = 0;
    ///@}

    /// Reads the common line's key=value pairs; unknown keys and missing ones leave the starting values.
    static BMFontCommon fromText(std::string_view attributes);
    /// A missing "scaleW" or "scaleH" is 1 with a warning.
    static BMFontCommon fromXml(pugi::xml_node element);
    /// Throws "Invalid block size for common block. Expected 15 got " + size for any other size.
    static BMFontCommon fromBytes(kit::utils::ByteArray& input);
};

}  // namespace quorvane::graphics::frames::bmfont
