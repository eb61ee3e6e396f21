#pragma once

#include <memory>
#include <set>
#include <string>

#include "quorvane/system/debug/log/QvLogStyle.h"
#include "quorvane/system/debug/log/QvSourcePos.h"
#include "runtime/Dynamic.h"
#include "runtime/Trace.h"

namespace quorvane::system::frontEnds {

class QvLogStylesList;

/// The engine's log: hands every message to its style's onLog signal and turns it into an error
/// when the style says so. It shows nothing and plays nothing itself; while `echo` is on (a program
/// run with --debug, or an engine built without NDEBUG) it also writes each message to standard
/// error as one line with its style's prefix, so a game maker sees what went wrong.
class LogFrontEnd {
public:
    /// On where the engine itself was built without NDEBUG (decided there, not in the including file).
    static const bool ECHO_BY_DEFAULT;

    /// Where a message comes from; defaulted, it records the caller.
    using Pos = debug::log::QvSourcePos;
    /// A shared log style.
    using Style = std::shared_ptr<debug::log::QvLogStyle>;

    LogFrontEnd();
    ~LogFrontEnd();
    LogFrontEnd(const LogFrontEnd&) = delete;
    LogFrontEnd& operator=(const LogFrontEnd&) = delete;

    /// Logs the data (a value, or an array of values joined by blanks) with the normal style.
    void add(const runtime::Dynamic& data, const Pos& pos = {});
    /// Logs the data with the warning style.
    void warn(const runtime::Dynamic& data, const Pos& pos = {});
    /// A game maker's mistake (a null added to a group, a misspelt animation): logged as warn does
    /// and written to standard error in every build, once a line, as a missing asset is.
    void warnAlways(const runtime::Dynamic& data, const Pos& pos = {});
    /// Logs the data with the error style.
    void error(const runtime::Dynamic& data, const Pos& pos = {});
    /// Logs the data with the notice style.
    void notice(const runtime::Dynamic& data, const Pos& pos = {});
    /// A missing style means the normal style; `once` is accepted and has no effect.
    void advanced(const runtime::Dynamic& data, const Style& style = nullptr, bool once = false,
                  const Pos& pos = {});
    /// Does nothing: the log keeps no messages.
    void clear() {}

    /// While true, trace lines become normal-style log messages instead of lines on standard output.
    bool set_redirectTraces(bool value);
    /// Logs a redirected trace line, followed by the trace's extra values, with the normal style.
    void processTraceData(const runtime::Dynamic& value, const Pos& info);

    /// Writes the line of a message to standard error; a line already written is not written again,
    /// so a lookup that fails every frame says so once.
    void echoLine(const Style& style, const runtime::Dynamic& data);

    /// Whether trace lines are logged rather than written to standard output; written through
    /// set_redirectTraces.
    bool redirectTraces = false;
    /// Whether each message is also written to standard error, once per distinct line.
    bool echo = ECHO_BY_DEFAULT;
    std::set<std::string> _echoed;
    /// The five styles the shortcuts log with.
    std::shared_ptr<QvLogStylesList> styles;
    /// The trace hook that was in place when this front end was made.
    runtime::TraceSink _standardTraceFunction;
};

}  // namespace quorvane::system::frontEnds
