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
    /// The caller's place: its file relative to the repository, its line and its function's signature; no
    /// class name.
    QvSourcePos(std::source_location location = std::source_location::current())
        : fileName(runtime::sourcePath(location.file_name())),
          lineNumber(static_cast<int>(location.line())),
          methodName(location.function_name()) {}
    /// A place given by hand, as the engine's own reports name theirs ("quorvane.system.QvAssets",
    /// "resolveSound").
    QvSourcePos(std::string fileName, int lineNumber, std::string className, std::string methodName)
        : fileName(runtime::sourcePath(fileName.c_str())),
          lineNumber(lineNumber),
          className(std::move(className)),
          methodName(std::move(methodName)) {}

    /// The source file as the repository names it (leading "./" and "../" parts dropped).
    std::string fileName;
    /// The line in fileName; 0 where the reporter names none.
    int lineNumber = 0;
    /// The full dotted class name of the reporter; empty when taken from a source location.
    std::string className;
    /// The reporting method's name, or the compiler's signature of the function when taken from a source
    /// location.
    std::string methodName;
    /// Extra values of a trace statement.
    std::optional<std::vector<runtime::Dynamic>> customParams;
};

}  // namespace quorvane::system::debug::log
