/*
 * Fills a range's kit format and keeps its leading in step with the copy held beside it.
 */
#include "quorvane/text/QvTextFormat.h"

namespace quorvane::text {

QvTextFormat::QvTextFormat(std::optional<int> fontColor, std::optional<bool> bold, std::optional<bool> italic,
                           std::optional<int> borderColor, std::optional<bool> underline)
    : borderColor(borderColor.value_or(0)),
      format(std::nullopt, std::nullopt, fontColor, bold, italic, underline) {}

// Until the first call, get_leading gives 0 while the kit format keeps its constructor's leading.
int QvTextFormat::set_leading(int value) {
    leading = value;
    format.leading = value;
    return value;
}

}  // namespace quorvane::text
