/*
 * Reads the four padding widths either from a comma list or from four single bytes, in the order
 * up, right, down, left for the bytes.
 */
#include "quorvane/graphics/frames/bmfont/BMFontPadding.h"

#include "kit/utils/ByteArray.h"
#include "quorvane/graphics/frames/bmfont/BMFontRead.h"

namespace quorvane::graphics::frames::bmfont {

BMFontPadding BMFontPadding::fromString(std::string_view text) {
    const auto parts = read::commaList(text, 4);
    // Values are passed by position, so reordering the struct's members would change which side
    // each gets.
    return {parts[0], parts[1], parts[2], parts[3]};
}

BMFontPadding BMFontPadding::fromBytes(kit::utils::ByteArray& input) {
    BMFontPadding p;
    p.up = static_cast<int>(input.readUnsignedByte());
    p.right = static_cast<int>(input.readUnsignedByte());
    p.down = static_cast<int>(input.readUnsignedByte());
    p.left = static_cast<int>(input.readUnsignedByte());
    return p;
}

}  // namespace quorvane::graphics::frames::bmfont
