/*
 * Keeps two sets of references to the default log styles in step and builds new styles from plain
 * values. Each setter writes to the front end's list first and then to the static, so QvG::log and
 * its list must exist before a setter is called. make joins a parsed colour, a format and optional
 * callbacks into one style.
 */
#include "quorvane/system/debug/log/LogStyle.h"

#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"

namespace quorvane::system::debug::log {

// Goes through the list so that both places name the same object; assigning NORMAL directly would
// change only this side.
std::shared_ptr<QvLogStyle> LogStyle::set_NORMAL(const std::shared_ptr<QvLogStyle>& style) {
    QvG::log->styles->set_normal(style);
    return NORMAL = style;
}

std::shared_ptr<QvLogStyle> LogStyle::set_WARNING(const std::shared_ptr<QvLogStyle>& style) {
    QvG::log->styles->set_warning(style);
    return WARNING = style;
}

std::shared_ptr<QvLogStyle> LogStyle::set_ERROR(const std::shared_ptr<QvLogStyle>& style) {
    QvG::log->styles->set_error(style);
    return ERROR = style;
}

std::shared_ptr<QvLogStyle> LogStyle::set_NOTICE(const std::shared_ptr<QvLogStyle>& style) {
    QvG::log->styles->set_notice(style);
    return NOTICE = style;
}

std::shared_ptr<QvLogStyle> LogStyle::set_CONSOLE(const std::shared_ptr<QvLogStyle>& style) {
    QvG::log->styles->set_console(style);
    return CONSOLE = style;
}

std::shared_ptr<QvLogStyle> LogStyle::make(const std::string& prefix, const std::string& color, int size,
                                           bool bold, bool italic, bool underlined,
                                           const std::optional<std::string>& errorSound, bool openConsole,
                                           const runtime::Callback<void()>& callbackFunction,
                                           const QvLogStyle::LogListener& callback, bool throwException) {
    // An unreadable colour falls back to opaque white here, whereas set_color on an existing style
    // falls back to 0.
    auto parsed = QvLogFormat::colorFromDigits(color);
    auto format =
        parsed ? std::make_shared<QvLogFormat>(static_cast<int>(*parsed), size, bold, italic, underlined)
               : std::make_shared<QvLogFormat>(static_cast<int>(0xFFFFFFFFu), size, bold, italic, underlined);
    auto style = std::make_shared<QvLogStyle>(prefix, format, errorSound, openConsole, throwException);
    // Not a constructor parameter, so it is set afterwards.
    style->callbackFunction = callbackFunction;
    // An empty callback is not added, so the signal starts without listeners.
    if (callback) style->onLog->add(callback);
    return style;
}

}  // namespace quorvane::system::debug::log
