#pragma once

#include <optional>
#include <string>

#include "kit/text/TextFormatAlign.h"

namespace quorvane::text {

/// A horizontal alignment held as a string ("left", "center", "right", "justify"), shared by both
/// text kinds, and its conversions to and from the display kit's alignment codes. Names compare
/// exactly and case-sensitively; anything unknown, none included, means left.
struct QvTextAlign {
    /// Lines start at the left edge; also what any unknown name means.
    static constexpr const char* LEFT = "left";
    /// Lines centred in the field.
    static constexpr const char* CENTER = "center";
    /// Lines end at the right edge.
    static constexpr const char* RIGHT = "right";
    /// Lines spread to the full width.
    static constexpr const char* JUSTIFY = "justify";

    /// The kit's code for a name; none or an unknown name gives LEFT.
    static kit::text::TextFormatAlign toKit(const std::optional<std::string>& align);
    /// The kit's "start" and "end" have no name of their own here and give "left".
    static std::string fromKit(std::optional<kit::text::TextFormatAlign> align);
};

}  // namespace quorvane::text
