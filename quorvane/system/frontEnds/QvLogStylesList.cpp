/*
 * Builds the five default log styles and shares each one between a field of the list and the
 * matching LogStyle static, so readers of either see the same object. The statics are
 * program-wide, so the list built or changed last decides what they point at. Separately, getLevel
 * turns a style name into a rank.
 */
#include "quorvane/system/frontEnds/QvLogStylesList.h"

#include "quorvane/system/debug/log/LogStyle.h"

namespace quorvane::system::frontEnds {

using debug::log::LogStyle;
using debug::log::QvLogFormat;
using debug::log::QvLogStyle;

namespace {
std::shared_ptr<QvLogFormat> coloured(unsigned color) {
    return std::make_shared<QvLogFormat>(static_cast<int>(color), 12, false, false, false);
}
}  // namespace

// The coloured defaults keep an alpha byte of 0; only the normal style's format is opaque white.
QvLogStylesList::QvLogStylesList() {
    normal = std::make_shared<QvLogStyle>();
    LogStyle::NORMAL = normal;
    notice = std::make_shared<QvLogStyle>("[NOTICE] ", coloured(0x005CF878));
    LogStyle::NOTICE = notice;
    warning = std::make_shared<QvLogStyle>("[WARNING] ", coloured(0x00D9F85C), "quorvane/sounds/beep", true);
    LogStyle::WARNING = warning;
    error = std::make_shared<QvLogStyle>("[ERROR] ", coloured(0x00FF8888), "quorvane/sounds/beep", true);
    LogStyle::ERROR = error;
    console = std::make_shared<QvLogStyle>("> ", coloured(0x005A96FA));
    LogStyle::CONSOLE = console;
}

// The chain assigns right to left: first the field, then the static from the field. Assigning a
// field directly would leave its static on the old style; the other setters work the same way.
QvLogStylesList::Style QvLogStylesList::set_normal(const Style& style) {
    return LogStyle::NORMAL = normal = style;
}
QvLogStylesList::Style QvLogStylesList::set_warning(const Style& style) {
    return LogStyle::WARNING = warning = style;
}
QvLogStylesList::Style QvLogStylesList::set_error(const Style& style) {
    return LogStyle::ERROR = error = style;
}
QvLogStylesList::Style QvLogStylesList::set_notice(const Style& style) {
    return LogStyle::NOTICE = notice = style;
}
QvLogStylesList::Style QvLogStylesList::set_console(const Style& style) {
    return LogStyle::CONSOLE = console = style;
}

int QvLogStylesList::getLevel(const std::optional<std::string>& name) {
    if (!name) return 4;
    std::string upper = *name;
    // Only the letters a to z are raised, whatever the locale: "Warning" becomes "WARNING" and
    // gives 2, while "error " keeps its blank and gives 4.
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (upper == "NORMAL") return 0;
    if (upper == "NOTICE") return 1;
    if (upper == "WARNING") return 2;
    if (upper == "ERROR") return 3;
    return 4;
}

}  // namespace quorvane::system::frontEnds
