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

    /// The plain style of QvG.log.add: no prefix, opaque white; null until QvG.log is made.
    inline static std::shared_ptr<QvLogStyle> NORMAL;
    /// The style of QvG.log.warn: "[WARNING] ", yellow-green; null until QvG.log is made.
    inline static std::shared_ptr<QvLogStyle> WARNING;
    /// The style of QvG.log.error and of the asset look-ups' misses: "[ERROR] ", light red; null until
    /// QvG.log is made.
    inline static std::shared_ptr<QvLogStyle> ERROR;
    /// The style of QvG.log.notice: "[NOTICE] ", green; null until QvG.log is made.
    inline static std::shared_ptr<QvLogStyle> NOTICE;
    /// The console's style: "> ", blue; null until QvG.log is made.
    inline static std::shared_ptr<QvLogStyle> CONSOLE;

    /// Each stores the style in the log front end's list and here.
    static std::shared_ptr<QvLogStyle> set_NORMAL(const std::shared_ptr<QvLogStyle>& style);
    /// Stores the warning style in QvG.log's list and here, and answers it.
    static std::shared_ptr<QvLogStyle> set_WARNING(const std::shared_ptr<QvLogStyle>& style);
    /// Stores the error style in QvG.log's list and here, and answers it.
    static std::shared_ptr<QvLogStyle> set_ERROR(const std::shared_ptr<QvLogStyle>& style);
    /// Stores the notice style in QvG.log's list and here, and answers it.
    static std::shared_ptr<QvLogStyle> set_NOTICE(const std::shared_ptr<QvLogStyle>& style);
    /// Stores the console style in QvG.log's list and here, and answers it.
    static std::shared_ptr<QvLogStyle> set_CONSOLE(const std::shared_ptr<QvLogStyle>& style);

    /// The format's colour as six upper-case hexadecimal digits, red first, without the alpha.
    static std::string get_color(const QvLogStyle& style) { return style.format->getColorString(); }
    /// Sets the format's colour from six or eight hexadecimal digits (0 for a text that is no colour);
    /// answers the text.
    static std::string set_color(QvLogStyle& style, const std::string& color) {
        return style.format->setColorString(color);
    }
    /// The format's text size.
    static int get_size(const QvLogStyle& style) { return style.format->size; }
    /// Sets the format's text size and answers it.
    static int set_size(QvLogStyle& style, int size) { return style.format->size = size; }
    /// Whether the format is bold.
    static bool get_bold(const QvLogStyle& style) { return style.format->bold; }
    /// Sets whether the format is bold and answers it.
    static bool set_bold(QvLogStyle& style, bool bold) { return style.format->bold = bold; }
    /// Whether the format is italic.
    static bool get_italic(const QvLogStyle& style) { return style.format->italic; }
    /// Sets whether the format is italic and answers it.
    static bool set_italic(QvLogStyle& style, bool italic) { return style.format->italic = italic; }
    /// Whether the format is underlined.
    static bool get_underlined(const QvLogStyle& style) { return style.format->underlined; }
    /// Sets whether the format is underlined and answers it.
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
