#pragma once

#include <optional>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Trace.h"

namespace quorvane::system::debug::log {

/// The place in the calling code that a log message or trace comes from. As a defaulted argument
/// it records its caller: `void warn(const Dynamic& data, const QvSourcePos& pos = {})`.
struct QvSourcePos {
    QvSourcePos(std::source_location location = std::source_location::current())
        : fileName(runtime::sourcePath(location.file_name())),
          lineNumber(static_cast<int>(location.line())),
          methodName(location.function_name()) {}
    QvSourcePos(std::string fileName, int lineNumber, std::string className, std::string methodName)
        : fileName(runtime::sourcePath(fileName.c_str())),
          lineNumber(lineNumber),
          className(std::move(className)),
          methodName(std::move(methodName)) {}

    std::string fileName;
    int lineNumber = 0;
    std::string className;
    std::string methodName;
    /// Extra values of a trace statement.
    std::optional<std::vector<runtime::Dynamic>> customParams;
};

}  // namespace quorvane::system::debug::log
