#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "quorvane/graphics/frames/bmfont/BMFontPadding.h"
#include "quorvane/graphics/frames/bmfont/BMFontSpacing.h"

namespace pugi {
class xml_node;
}

namespace quorvane::graphics::frames::bmfont {

/// The info section of a font description: face, size, style, padding and spacing.
struct BMFontInfo {
    /// The typeface's name, which becomes the font's name; required in the XML form.
    std::optional<std::string> face;
    /// The size the glyphs were rendered at, which becomes the font's size; required in the XML form.
    int size = -1;
    /// The glyphs are bold; passed on to the font.
    bool bold = false;
    /// The glyphs are italic; passed on to the font.
    bool italic = false;
    /// The set's name in the text and XML forms, its code as a one-character text in the binary form.
    std::optional<std::string> charset;
    /// The character codes are Unicode; read, not used.
    bool unicode = false;
    /// Height stretch in percent, 100 for none; read, not used.
    int stretchH = 100;
    /// The glyphs were rendered smoothed; read, not used.
    bool smooth = false;
    /// The supersampling level the glyphs were rendered with, 1 for none; read, not used.
    int aa = 1;
    /// Empty pixels round each glyph in the pages.
    BMFontPadding padding;
    /// Pixels left between neighbouring glyphs in the pages.
    BMFontSpacing spacing;
    /// Outline thickness in pixels; read, not used.
    int outline = 0;
    /// All glyphs were rendered at one height; read, not used.
    bool fixedHeight = false;

    /// Unknown keys are ignored.
    static BMFontInfo fromText(std::string_view attributes);
    /// Reads an "info" element: face and size are required, padding and spacing are read as their comma
    /// lists when present, the rest keep their starting values.
    static BMFontInfo fromXml(pugi::xml_node element);
    /// Reads the block after its type byte. The size field is not checked against the fixed part,
    /// but a size too small for it is the end-of-input error, never a negative name length.
    static BMFontInfo fromBytes(kit::utils::ByteArray& input);
};

}  // namespace quorvane::graphics::frames::bmfont
