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
    std::optional<std::string> face;
    int size = -1;
    bool bold = false;
    bool italic = false;
    /// The set's name in the text and XML forms, its code as a one-character text in the binary form.
    std::optional<std::string> charset;
    bool unicode = false;
    int stretchH = 100;
    bool smooth = false;
    int aa = 1;
    BMFontPadding padding;
    BMFontSpacing spacing;
    int outline = 0;
    bool fixedHeight = false;

    /// Unknown keys are ignored.
    static BMFontInfo fromText(std::string_view attributes);
    static BMFontInfo fromXml(pugi::xml_node element);
    /// Reads the block after its type byte. The size field is not checked against the fixed part,
    /// but a size too small for it is the end-of-input error, never a negative name length.
    static BMFontInfo fromBytes(kit::utils::ByteArray& input);
};

}  // namespace quorvane::graphics::frames::bmfont
