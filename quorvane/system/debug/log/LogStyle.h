#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorvane/system/debug/log/QvLogStyle.h"

namespace quorvane::system::debug::log {

/// The five default styles by name, and shortcuts over a style's format. The statics and the
/// fields of the log front end's style list always name the same objects.
class LogStyle {
public:
    LogStyle() = delete;

    inline static std::shared_ptr<QvLogStyle> NORMAL;
    inline static std::shared_ptr<QvLogStyle> WARNING;
    inline static std::shared_ptr<QvLogStyle> ERROR;
    inline static std::shared_ptr<QvLogStyle> NOTICE;
    inline static std::shared_ptr<QvLogStyle> CONSOLE;

    /// Each stores the style in the log front end's list and here.
    static std::shared_ptr<QvLogStyle> set_NORMAL(const std::shared_ptr<QvLogStyle>& style);
    static std::shared_ptr<QvLogStyle> set_WARNING(const std::shared_ptr<QvLogStyle>& style);
    static std::shared_ptr<QvLogStyle> set_ERROR(const std::shared_ptr<QvLogStyle>& style);
    static std::shared_ptr<QvLogStyle> set_NOTICE(const std::shared_ptr<QvLogStyle>& style);
    static std::shared_ptr<QvLogStyle> set_CONSOLE(const std::shared_ptr<QvLogStyle>& style);

    static std::string get_color(const QvLogStyle& style) { return style.format->getColorString(); }
    static std::string set_color(QvLogStyle& style, const std::string& color) {
        return style.format->setColorString(color);
    }
    static int get_size(const QvLogStyle& style) { return style.format->size; }
    static int set_size(QvLogStyle& style, int size) { return style.format->size = size; }
    static bool get_bold(const QvLogStyle& style) { return style.format->bold; }
    static bool set_bold(QvLogStyle& style, bool bold) { return style.format->bold = bold; }
    static bool get_italic(const QvLogStyle& style) { return style.format->italic; }
    static bool set_italic(QvLogStyle& style, bool italic) { return style.format->italic = italic; }
    static bool get_underlined(const QvLogStyle& style) { return style.format->underlined; }
    static bool set_underlined(QvLogStyle& style, bool underlined) {
        return style.format->underlined = underlined;
    }

    /// A new style whose colour is given as six hexadecimal digits (white when the text is no
    /// colour); `callback` becomes a permanent listener of its onLog.
    static std::shared_ptr<QvLogStyle> make(const std::string& prefix = "",
                                            const std::string& color = "FFFFFF", int size = 12,
                                            bool bold = false, bool italic = false, bool underlined = false,
                                            const std::optional<std::string>& errorSound = std::nullopt,
                                            bool openConsole = false,
                                            const runtime::Callback<void()>& callbackFunction = nullptr,
                                            const QvLogStyle::LogListener& callback = nullptr,
                                            bool throwException = false);
};

}  // namespace quorvane::system::debug::log
