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
    /// The code of the left character of the pair.
    int first = -1;
    /// The code of the right character of the pair.
    int second = -1;
    /// Pixels added to the pen's advance between the two; negative draws them closer.
    int amount = 0;

    /// A missing key is -1, "amount" included.
    static BMFontKerning fromText(std::string_view attributes);
    /// Reads a "kerning" element; first, second and amount are all required.
    static BMFontKerning fromXml(pugi::xml_node element);
    /// Every "kerning" child of the "kernings" element, in document order.
    static std::vector<BMFontKerning> listFromXml(pugi::xml_node container);
    /// 10-byte pairs while the block's count lasts.
    static std::vector<BMFontKerning> listFromBytes(kit::utils::ByteArray& input);
};

}  // namespace quorvane::graphics::frames::bmfont
