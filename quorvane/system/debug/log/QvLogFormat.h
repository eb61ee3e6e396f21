#pragma once

#include <optional>
#include <string>

namespace quorvane::system::debug::log {

/// The text format of a log style.
class QvLogFormat {
public:
    /// Every argument stored as given; the defaults are opaque white, size 12, plain.
    explicit QvLogFormat(int color = static_cast<int>(0xFFFFFFFFu), int size = 12, bool bold = false,
                         bool italic = false, bool underlined = false)
        : color(color), size(size), bold(bold), italic(italic), underlined(underlined) {}

    /// The prefix, then red, green and blue as two upper-case hexadecimal digits each; the alpha
    /// byte is never written.
    std::string getColorString(const std::string& prefix = "") const;
    /// Sets the colour from six hexadecimal digits (0 when the text is no colour); returns the text.
    std::string setColorString(const std::string& text);

    /// The colour that "#" followed by the text names: six hexadecimal digits (opaque) or eight
    /// (alpha first), white space after them allowed; none for anything else.
    static std::optional<int> colorFromDigits(const std::string& text);

    /// 0xAARRGGBB.
    int color;
    /// The text size in points.
    int size;
    /// Bold text.
    bool bold;
    /// Italic text.
    bool italic;
    /// Underlined text.
    bool underlined;
};

}  // namespace quorvane::system::debug::log
