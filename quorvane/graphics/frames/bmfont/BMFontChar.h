#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}
namespace kit::utils {
class ByteArray;
}

namespace quorvane::graphics::frames::bmfont {

/// One glyph of a font description: its rectangle in its page, offset and pen advance.
struct BMFontChar {
    /// The character code the glyph draws; -1 when not read, which initBitmapFont refuses.
    int id = -1;
    /// Left edge of the glyph in its page, in pixels.
    int x = -1;
    /// Top edge of the glyph in its page, in pixels.
    int y = -1;
    /// Width of the glyph in its page, in pixels.
    int width = 0;
    /// Height of the glyph in its page, in pixels.
    int height = 0;
    /// How far right of the pen the glyph is drawn, in pixels.
    int xoffset = 0;
    /// How far below the line's top the glyph is drawn, in pixels.
    int yoffset = 0;
    /// How far the pen moves on after the glyph, in pixels.
    int xadvance = 0;
    /// The id of the page image holding the glyph.
    int page = -1;
    /// The colour channels holding the glyph as bits (1 blue, 2 green, 4 red, 8 alpha); read, not used.
    int chnl = -1;
    /// As written in the text and XML forms; the glyph's character is always `id`.
    std::optional<std::string> letter;

    /// An unknown key is logged as "Unexpected font char attribute: key=value" and skipped.
    static BMFontChar fromText(std::string_view attributes);
    /// Reads a "char" element: id, x, y, width and height are required (the first missing one throws),
    /// the rest keep their starting values.
    static BMFontChar fromXml(pugi::xml_node element);
    /// Every "char" child of the "chars" element, in document order.
    static std::vector<BMFontChar> listFromXml(pugi::xml_node container);
    /// 20-byte records while the block's count lasts.
    static std::vector<BMFontChar> listFromBytes(kit::utils::ByteArray& input);
};

}  // namespace quorvane::graphics::frames::bmfont
