#pragma once

#include <optional>
#include <string>

#include "kit/text/TextFormatAlign.h"

namespace quorvane::text {

/// A horizontal alignment held as a string ("left", "center", "right", "justify"), shared by both
/// text kinds, and its conversions to and from the display kit's alignment codes. Names compare
/// exactly and case-sensitively; anything unknown, none included, means left.
struct QvTextAlign {
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* JUSTIFY = "justify";

    static kit::text::TextFormatAlign toKit(const std::optional<std::string>& align);
    /// The kit's "start" and "end" have no name of their own here and give "left".
    static std::string fromKit(std::optional<kit::text::TextFormatAlign> align);
};

}  // namespace quorvane::text
