#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorvane/system/debug/log/QvLogFormat.h"
#include "quorvane/system/debug/log/QvSourcePos.h"
#include "quorvane/util/QvSignal2.h"
#include "runtime/Callback.h"
#include "runtime/DynamicValue.h"

namespace quorvane::system::debug::log {

/// How one kind of log message is marked and what follows from it: its prefix, text format and
/// sound, a console flag, the signal that receives every message of the kind, and whether such a
/// message becomes an error.
class QvLogStyle {
public:
    using LogSignal = util::QvSignal2<const runtime::Dynamic&, const QvSourcePos&>;
    using LogListener = runtime::Callback<void(const runtime::Dynamic&, const QvSourcePos&)>;

    explicit QvLogStyle(const std::optional<std::string>& prefix = std::nullopt,
                        std::shared_ptr<QvLogFormat> format = nullptr,
                        std::optional<std::string> errorSound = std::nullopt, bool openConsole = false,
                        bool throwException = false);

    /// The prefix, then each item's text with "&", "<" and ">" escaped, joined by one blank.
    std::string toLogString(const runtime::Array& data) const;
    std::string toHtmlString(const runtime::Array& data) const;

    std::string prefix;
    std::shared_ptr<QvLogFormat> format;
    std::optional<std::string> errorSound;
    bool openConsole;
    runtime::Callback<void()> callbackFunction;
    /// Receives (data, source position) of every message logged with this style.
    std::shared_ptr<LogSignal> onLog;
    bool throwException;
};

}  // namespace quorvane::system::debug::log
