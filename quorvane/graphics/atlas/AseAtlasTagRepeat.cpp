/*
 * Reads a repeat text as a count and decides looping from it: "2" loops, "1" does not.
 */
#include "quorvane/graphics/atlas/AseAtlasTagRepeat.h"

#include "runtime/Std.h"

namespace quorvane::graphics::atlas {

std::optional<int> AseAtlasTagRepeat::toInt(const Value& repeat) {
    if (!repeat) return std::nullopt;
    return runtime::Std::parseInt(*repeat);
}

bool AseAtlasTagRepeat::get_loops(const Value& repeat) {
    // Tested before parsing, because toInt gives none for absent and unreadable text alike.
    if (!repeat) return true;
    const auto count = toInt(repeat);
    return count && *count > 1;
}

}  // namespace quorvane::graphics::atlas
