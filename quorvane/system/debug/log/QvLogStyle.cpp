/*
 * Holds a log style's settings and turns message data into text, with toHtmlString wrapping the
 * result of toLogString in the format's look.
 */
#include "quorvane/system/debug/log/QvLogStyle.h"

#include <utility>

#include "quorvane/util/QvStringUtil.h"

namespace quorvane::system::debug::log {

// Each style gets a signal of its own, and a new format when none is given, so default styles do
// not share changes.
QvLogStyle::QvLogStyle(const std::optional<std::string>& prefix, std::shared_ptr<QvLogFormat> format,
                       std::optional<std::string> errorSound, bool openConsole, bool throwException)
    : prefix(prefix.value_or("")),
      format(format ? std::move(format) : std::make_shared<QvLogFormat>()),
      errorSound(std::move(errorSound)),
      openConsole(openConsole),
      onLog(std::make_shared<LogSignal>()),
      throwException(throwException) {}

// Only the items are escaped, not the prefix: prefix "> " with the items "a<b" and "c" gives ">
// a&lt;b c". Empty data gives the prefix alone.
std::string QvLogStyle::toLogString(const runtime::Array& data) const {
    std::string text;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0) text += ' ';
        for (char c : data[i].toString()) {
            switch (c) {
                case '&':
                    text += "&amp;";
                    break;
                case '<':
                    text += "&lt;";
                    break;
                case '>':
                    text += "&gt;";
                    break;
                default:
                    text += c;
            }
        }
    }
    return prefix + text;
}

std::string QvLogStyle::toHtmlString(const runtime::Array& data) const {
    // The text arrives already escaped, so it must not be escaped again.
    return util::QvStringUtil::htmlFormat(toLogString(data), format->size, format->getColorString(),
                                          format->bold, format->italic, format->underlined);
}

}  // namespace quorvane::system::debug::log
