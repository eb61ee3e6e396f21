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

/// One image page of a font description.
struct BMFontPage {
    /// The page's number, which the glyphs' page field names; -1 when not read.
    int id = -1;
    /// The page image's file name as written in the description.
    std::optional<std::string> file;

    /// An unknown key is logged as a warning and skipped.
    static BMFontPage fromText(std::string_view attributes);
    /// Reads a "page" element; id and file are both required.
    static BMFontPage fromXml(pugi::xml_node element);
    /// Every "page" child of the "pages" element, in document order.
    static std::vector<BMFontPage> listFromXml(pugi::xml_node container);
    /// Zero-terminated names numbered from 0 in block order.
    static std::vector<BMFontPage> listFromBytes(kit::utils::ByteArray& input);
};

}  // namespace quorvane::graphics::frames::bmfont
