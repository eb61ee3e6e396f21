#pragma once

#include <optional>
#include <string>

namespace quorvane::graphics::atlas {

/// The repeat count of a frame tag, a number in a text; absent means repeat for ever.
class AseAtlasTagRepeat {
public:
    /// The repeat text as read from the tag; none when the field is absent.
    using Value = std::optional<std::string>;

    /// The count read as an integer (leading space skipped, reading stops at the first non-digit);
    /// none when absent or when the text starts with no digit.
    static std::optional<int> toInt(const Value& repeat);
    /// Whether the animation repeats: true when absent or for a count above 1, false for 0, 1 or no number.
    static bool get_loops(const Value& repeat);
};

}  // namespace quorvane::graphics::atlas
