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
    /// The signal of a style's messages: (data, source position).
    using LogSignal = util::QvSignal2<const runtime::Dynamic&, const QvSourcePos&>;
    /// A listener of a style's messages.
    using LogListener = runtime::Callback<void(const runtime::Dynamic&, const QvSourcePos&)>;

    /// A missing prefix counts as "" and a missing format as a new default one (opaque white, size 12).
    explicit QvLogStyle(const std::optional<std::string>& prefix = std::nullopt,
                        std::shared_ptr<QvLogFormat> format = nullptr,
                        std::optional<std::string> errorSound = std::nullopt, bool openConsole = false,
                        bool throwException = false);

    /// The prefix, then each item's text with "&", "<" and ">" escaped, joined by one blank.
    std::string toLogString(const runtime::Array& data) const;
    /// toLogString of the data in the format's size, colour and styles as HTML; nothing in the engine calls
    /// it.
    std::string toHtmlString(const runtime::Array& data) const;

    /// Put in front of the message text, as "[WARNING] "; may be empty.
    std::string prefix;
    /// The message text's format; never null after construction, and of this style alone unless shared on
    /// purpose.
    std::shared_ptr<QvLogFormat> format;
    /// The asset key of a sound that belongs to the style; kept only, nothing plays it.
    std::optional<std::string> errorSound;
    /// Whether a message of this style would open the console; kept only, there is no console.
    bool openConsole;
    /// A function kept with the style; nothing calls it.
    runtime::Callback<void()> callbackFunction;
    /// Receives (data, source position) of every message logged with this style.
    std::shared_ptr<LogSignal> onLog;
    /// Whether logging a message of this style throws it (as toLogString) after onLog has had it.
    bool throwException;
};

}  // namespace quorvane::system::debug::log
