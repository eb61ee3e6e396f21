/*
 * Converts a log colour between its packed integer and hexadecimal text, leaving the parsing to
 * QvColor.
 */
#include "quorvane/system/debug/log/QvLogFormat.h"

#include <cstdint>

#include "quorvane/util/QvColor.h"
#include "runtime/Std.h"

namespace quorvane::system::debug::log {

std::string QvLogFormat::getColorString(const std::string& prefix) const {
    // Unsigned, so the shifts work on plain bits: 0xFF8040C0 gives "8040C0".
    auto rgb = static_cast<std::uint32_t>(color);
    return prefix + runtime::Std::hexText((rgb >> 16) & 0xFF, 2) +
           runtime::Std::hexText((rgb >> 8) & 0xFF, 2) + runtime::Std::hexText(rgb & 0xFF, 2);
}

std::string QvLogFormat::setColorString(const std::string& text) {
    // The fallback 0 clears the alpha byte as well.
    color = colorFromDigits(text).value_or(0);
    return text;
}

std::optional<int> QvLogFormat::colorFromDigits(const std::string& text) {
    return util::QvColor::fromString("#" + text);
}

}  // namespace quorvane::system::debug::log
