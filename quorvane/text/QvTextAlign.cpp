/*
 * Converts alignment names to kit codes and back by comparing string contents, not pointers. The
 * four known names survive a round trip unchanged.
 */
#include "quorvane/text/QvTextAlign.h"

namespace quorvane::text {

using kit::text::TextFormatAlign;

TextFormatAlign QvTextAlign::toKit(const std::optional<std::string>& align) {
    if (!align) return TextFormatAlign::LEFT;
    if (*align == CENTER) return TextFormatAlign::CENTER;
    if (*align == JUSTIFY) return TextFormatAlign::JUSTIFY;
    if (*align == RIGHT) return TextFormatAlign::RIGHT;
    return TextFormatAlign::LEFT;
}

std::string QvTextAlign::fromKit(std::optional<TextFormatAlign> align) {
    if (!align) return LEFT;
    switch (*align) {
        case TextFormatAlign::CENTER:
            return CENTER;
        case TextFormatAlign::JUSTIFY:
            return JUSTIFY;
        case TextFormatAlign::RIGHT:
            return RIGHT;
        // The kit's START and END land here, so passing either through fromKit and then toKit
        // yields LEFT.
        default:
            return LEFT;
    }
}

}  // namespace quorvane::text
