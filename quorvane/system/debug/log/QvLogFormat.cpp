#include "quorvane/system/debug/log/QvLogFormat.h"

#include <cstdint>

#include "quorvane/util/QvColor.h"
#include "runtime/Std.h"

namespace quorvane::system::debug::log {

std::string QvLogFormat::getColorString(const std::string& prefix) const {
    auto rgb = static_cast<std::uint32_t>(color);
    return prefix + runtime::Std::hexText((rgb >> 16) & 0xFF, 2) +
           runtime::Std::hexText((rgb >> 8) & 0xFF, 2) + runtime::Std::hexText(rgb & 0xFF, 2);
}

std::string QvLogFormat::setColorString(const std::string& text) {
    auto parsed = util::QvColor::fromString("#" + text);
    color = parsed ? static_cast<int>(*parsed) : 0;
    return text;
}

}  // namespace quorvane::system::debug::log
