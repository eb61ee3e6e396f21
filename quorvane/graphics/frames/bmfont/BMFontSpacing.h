#pragma once

#include <string_view>

namespace kit::utils {
class ByteArray;
}

namespace quorvane::graphics::frames::bmfont {

/// The spacing between glyphs of a font description.
struct BMFontSpacing {
    int x = 0;  ///< Pixels between glyphs side by side.
    int y = 0;  ///< Pixels between glyphs one above the other.

    /// "x,y" by the padding rule.
    static BMFontSpacing fromString(std::string_view text);
    /// Two unsigned bytes.
    static BMFontSpacing fromBytes(kit::utils::ByteArray& input);
};

}  // namespace quorvane::graphics::frames::bmfont
