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
    int id = -1;
    int x = -1;
    int y = -1;
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
    int page = -1;
    int chnl = -1;
    /// As written in the text and XML forms; the glyph's character is always `id`.
    std::optional<std::string> letter;

    /// An unknown key is logged as "Unexpected font char attribute: key=value" and skipped.
    static BMFontChar fromText(std::string_view attributes);
    static BMFontChar fromXml(pugi::xml_node element);
    static std::vector<BMFontChar> listFromXml(pugi::xml_node container);
    /// 20-byte records while the block's count lasts.
    static std::vector<BMFontChar> listFromBytes(kit::utils::ByteArray& input);
};

}  // namespace quorvane::graphics::frames::bmfont
