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
    using Style = std::shared_ptr<debug::log::QvLogStyle>;

    QvLogStylesList();

    Style set_normal(const Style& style);
    Style set_warning(const Style& style);
    Style set_error(const Style& style);
    Style set_notice(const Style& style);
    Style set_console(const Style& style);

    /// "NORMAL" 0, "NOTICE" 1, "WARNING" 2, "ERROR" 3 in any letter case; anything else 4.
    static int getLevel(const std::optional<std::string>& name);

    Style normal;
    Style warning;
    Style error;
    Style notice;
    Style console;
};

}  // namespace quorvane::system::frontEnds
