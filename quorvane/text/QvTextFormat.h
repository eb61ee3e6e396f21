#pragma once

#include <memory>
#include <optional>

#include "kit/text/TextFormat.h"
#include "quorvane/util/QvColor.h"
#include "quorvane/util/helpers/QvRange.h"

namespace quorvane::text {

/// The look of one range of a text: colour, weight, slant, underline, line spacing and the colour
/// its border copies take. The kit format carries no font and no size, so a range changes only
/// what it sets.
class QvTextFormat {
public:
    /// A format that sets only what is given: colour, bold, italic, underline; borderColor is
    /// the colour of the range's border copies (black when not given).
    explicit QvTextFormat(std::optional<int> fontColor = std::nullopt,
                          std::optional<bool> bold = std::nullopt, std::optional<bool> italic = std::nullopt,
                          std::optional<int> borderColor = std::nullopt,
                          std::optional<bool> underline = std::nullopt);

    /// Extra space between lines, in pixels.
    int get_leading() const { return leading; }
    /// Also the kit format's leading.
    int set_leading(int value);

    /// Extra line spacing in pixels; set it with set_leading, which also writes the kit format.
    int leading = 0;
    /// Only the low 24 bits are used.
    util::QvColor borderColor;
    /// What the range hands the kit's text field; font and size stay unset so the field's own apply.
    kit::text::TextFormat format;
};

namespace _QvText {

/// One range of characters [start, end) and its format; -1 is handed to the kit as it is.
class QvTextFormatRange {
public:
    QvTextFormatRange(std::shared_ptr<QvTextFormat> format, int start, int end)
        : range(start, end), format(std::move(format)) {}

    util::helpers::QvRange<int> range;
    std::shared_ptr<QvTextFormat> format;
};

}  // namespace _QvText

}  // namespace quorvane::text
