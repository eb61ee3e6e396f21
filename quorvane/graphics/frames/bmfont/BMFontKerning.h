#pragma once

#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}
namespace kit::utils {
class ByteArray;
}

namespace quorvane::graphics::frames::bmfont {

/// One kerning pair of a font description: the advance adjustment between two character codes.
struct BMFontKerning {
    int first = -1;
    int second = -1;
    int amount = 0;

    /// A missing key is -1, "amount" included.
    static BMFontKerning fromText(std::string_view attributes);
    static BMFontKerning fromXml(pugi::xml_node element);
    static std::vector<BMFontKerning> listFromXml(pugi::xml_node container);
    /// 10-byte pairs while the block's count lasts.
    static std::vector<BMFontKerning> listFromBytes(kit::utils::ByteArray& input);
};

}  // namespace quorvane::graphics::frames::bmfont
