#pragma once

#include <optional>
#include <string>

namespace quorvane::graphics::atlas {

/// A colour written as a prefix character and hexadecimal digits ("#ff00ff00"), or absent.
class AseAtlasColor {
public:
    /// The colour text as read from the description; none when the field is absent.
    using Value = std::optional<std::string>;

    /// The digits as a 32-bit value in the order written; 0 when no digit follows the prefix.
    static std::optional<int> toQvColor(const Value& color);
    /// The text unchanged, absence included.
    static Value toString(const Value& color) { return color; }
};

}  // namespace quorvane::graphics::atlas
