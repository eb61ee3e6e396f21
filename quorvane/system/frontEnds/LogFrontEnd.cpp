/*
 * Sends every log entry through advanced, which settles the style, echoes the line to stderr when
 * echo is on, tells the style's listeners and may then throw. Redirected traces join the same path
 * through processTraceData. Echoing drops a line it has already written, but listeners still
 * receive each repeat.
 */
#include "quorvane/system/frontEnds/LogFrontEnd.h"

#include <cstdio>

#include "quorvane/system/debug/log/LogStyle.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "runtime/Error.h"

namespace quorvane::system::frontEnds {

#ifdef NDEBUG
const bool LogFrontEnd::ECHO_BY_DEFAULT = false;
#else
const bool LogFrontEnd::ECHO_BY_DEFAULT = true;
#endif

// The sink in force at construction is saved, and is the one put back when redirection ends.
LogFrontEnd::LogFrontEnd()
    : styles(std::make_shared<QvLogStylesList>()), _standardTraceFunction(runtime::traceSink()) {}

// A hook bound to this front end must not outlive it.
LogFrontEnd::~LogFrontEnd() {
    if (redirectTraces) runtime::setTraceSink(_standardTraceFunction);
}

void LogFrontEnd::add(const runtime::Dynamic& data, const Pos& pos) {
    advanced(data, styles->normal, false, pos);
}
void LogFrontEnd::warn(const runtime::Dynamic& data, const Pos& pos) {
    advanced(data, styles->warning, false, pos);
}
void LogFrontEnd::warnAlways(const runtime::Dynamic& data, const Pos& pos) {
    warn(data, pos);
    // With echo on, warn wrote the line already.
    if (!echo) echoLine(styles->warning, data);
}
void LogFrontEnd::error(const runtime::Dynamic& data, const Pos& pos) {
    advanced(data, styles->error, false, pos);
}
void LogFrontEnd::notice(const runtime::Dynamic& data, const Pos& pos) {
    advanced(data, styles->notice, false, pos);
}

void LogFrontEnd::advanced(const runtime::Dynamic& data, const Style& style, bool, const Pos& pos) {
    // A null style falls back to the shared normal one; if that is null too, the entry is dropped.
    Style used = style ? style : debug::log::LogStyle::NORMAL;
    if (!used) return;
    if (echo) echoLine(used, data);
    used->onLog->dispatch(data, pos);
    // Throwing comes last, so the line is echoed and the listeners have run before the exception
    // leaves.
    if (used->throwException) {
        if (data.isArray()) throw runtime::Error(used->toLogString(data.asArray()));
        throw runtime::Error(used->toLogString(runtime::Array{data}));
    }
}

void LogFrontEnd::echoLine(const Style& style, const runtime::Dynamic& data) {
    std::string line = style->prefix;
    if (data.isArray()) {
        const runtime::Array& items = data.asArray();
        // Array items are joined by single spaces after the prefix, so "a" and "b" give "a b".
        for (std::size_t i = 0; i < items.size(); ++i) line += (i > 0 ? " " : "") + items[i].toString();
    } else {
        line += data.toString();
    }
    // Emptying the set at 4096 lines bounds its memory; lines written before that can then appear
    // once more.
    if (_echoed.size() >= 4096) _echoed.clear();  // messages with changing numbers in them
    if (!_echoed.insert(line).second) return;
    line += '\n';
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

bool LogFrontEnd::set_redirectTraces(bool value) {
    if (value) {
        runtime::setTraceSink([this](const char* file, int line, std::string_view message) {
            processTraceData(runtime::Dynamic(message), Pos(file ? file : "", line, "", ""));
        });
    } else {
        runtime::setTraceSink(_standardTraceFunction);
    }
    return redirectTraces = value;
}

void LogFrontEnd::processTraceData(const runtime::Dynamic& value, const Pos& info) {
    // The message and its custom parameters become one array, so "x" with parameters "a" and "b"
    // is echoed as "x a b". Listeners get the fixed position below, not the one in info.
    runtime::Array items{value};
    if (info.customParams) items.insert(items.end(), info.customParams->begin(), info.customParams->end());
    advanced(runtime::Dynamic::array(std::move(items)), styles->normal, false,
             Pos("quorvane/system/frontEnds/LogFrontEnd", 0, "quorvane.system.frontEnds.LogFrontEnd",
                 "processTraceData"));
}

}  // namespace quorvane::system::frontEnds
