#pragma once

#include <string_view>

namespace kit::utils {
class ByteArray;
}

namespace quorvane::graphics::frames::bmfont {

/// The empty pixels around each glyph of a font description.
struct BMFontPadding {
    int up = 0;     ///< Pixels above the glyph.
    int right = 0;  ///< Pixels right of the glyph.
    int down = 0;   ///< Pixels below the glyph.
    int left = 0;   ///< Pixels left of the glyph.

    /// "up,right,down,left": a missing part or one without digits is 0, parts after the fourth are
    /// ignored.
    static BMFontPadding fromString(std::string_view text);
    /// Four unsigned bytes.
    static BMFontPadding fromBytes(kit::utils::ByteArray& input);
};

}  // namespace quorvane::graphics::frames::bmfont
