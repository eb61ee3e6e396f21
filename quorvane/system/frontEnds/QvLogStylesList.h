#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorvane/system/debug/log/QvLogStyle.h"

namespace quorvane::system::frontEnds {

/// The log front end's styles. Building a list, or setting one of its styles, also points the
/// matching LogStyle static at that style.
class QvLogStylesList {
public:
    /// A shared log style.
    using Style = std::shared_ptr<debug::log::QvLogStyle>;

    QvLogStylesList();

    /// Stores the normal style here and in LogStyle::NORMAL, and answers it.
    Style set_normal(const Style& style);
    /// Stores the warning style here and in LogStyle::WARNING, and answers it.
    Style set_warning(const Style& style);
    /// Stores the error style here and in LogStyle::ERROR, and answers it.
    Style set_error(const Style& style);
    /// Stores the notice style here and in LogStyle::NOTICE, and answers it.
    Style set_notice(const Style& style);
    /// Stores the console style here and in LogStyle::CONSOLE, and answers it.
    Style set_console(const Style& style);

    /// "NORMAL" 0, "NOTICE" 1, "WARNING" 2, "ERROR" 3 in any letter case; anything else 4.
    static int getLevel(const std::optional<std::string>& name);

    /// The style of add (and of advanced without a style): no prefix, opaque white.
    Style normal;
    /// The style of warn: "[WARNING] ", yellow-green, with the beep as its sound.
    Style warning;
    /// The style of error and of the asset look-ups' misses: "[ERROR] ", light red, with the beep as its
    /// sound.
    Style error;
    /// The style of notice: "[NOTICE] ", green.
    Style notice;
    /// The console's style: "> ", blue.
    Style console;
};

}  // namespace quorvane::system::frontEnds
