#include "quorvane/system/debug/log/QvLogFormat.h"

#include <cstdint>

#include "runtime/Std.h"

namespace quorvane::system::debug::log {

std::string QvLogFormat::getColorString(const std::string& prefix) const {
    auto rgb = static_cast<std::uint32_t>(color);
    return prefix + runtime::Std::hexText((rgb >> 16) & 0xFF, 2) +
           runtime::Std::hexText((rgb >> 8) & 0xFF, 2) + runtime::Std::hexText(rgb & 0xFF, 2);
}

std::string QvLogFormat::setColorString(const std::string& text) {
    color = colorFromDigits(text).value_or(0);
    return text;
}

std::optional<int> QvLogFormat::colorFromDigits(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || (text[end - 1] >= 9 && text[end - 1] <= 13))) --end;
    if (end != 6 && end != 8) return std::nullopt;
    for (std::size_t i = 0; i < end; ++i) {
        char c = text[i];
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return std::nullopt;
    }
    auto value = runtime::Std::parseInt("0x" + text.substr(0, end));
    if (!value) return std::nullopt;
    return end == 6 ? static_cast<int>(0xFF000000u | static_cast<std::uint32_t>(*value)) : *value;
}

}  // namespace quorvane::system::debug::log
