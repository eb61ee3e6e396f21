/*
 * Turns colour text into an integer by putting 0x in place of its first character: "#00ff00" gives
 * 65280.
 */
#include "quorvane/graphics/atlas/AseAtlasColor.h"

#include "runtime/Std.h"

namespace quorvane::graphics::atlas {

std::optional<int> AseAtlasColor::toQvColor(const Value& color) {
    if (!color) return std::nullopt;
    // The empty test is needed because substr(1) throws on an empty string.
    const std::string digits = color->empty() ? std::string() : color->substr(1);
    return runtime::Std::parseInt("0x" + digits).value_or(0);
}

}  // namespace quorvane::graphics::atlas
