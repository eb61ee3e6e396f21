/*
 * Reads a glyph spacing pair from comma-separated text or from two bytes.
 */
#include "quorvane/graphics/frames/bmfont/BMFontSpacing.h"

#include "kit/utils/ByteArray.h"
#include "quorvane/graphics/frames/bmfont/BMFontRead.h"

namespace quorvane::graphics::frames::bmfont {

BMFontSpacing BMFontSpacing::fromString(std::string_view text) {
    // The list has two elements whatever the text holds, so "4" gives x 4 and y 0.
    const auto parts = read::commaList(text, 2);
    return {parts[0], parts[1]};
}

BMFontSpacing BMFontSpacing::fromBytes(kit::utils::ByteArray& input) {
    BMFontSpacing s;
    s.x = static_cast<int>(input.readUnsignedByte());
    s.y = static_cast<int>(input.readUnsignedByte());
    return s;
}

}  // namespace quorvane::graphics::frames::bmfont
