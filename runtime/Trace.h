#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace runtime {

/// Writes "file:line: message" to standard output. The build maps __FILE__ to a
/// repository-relative path, so positions read the same on every machine.
void trace(const char* file, int line, std::string_view message);

/// A source file name as the repository names it: leading "./" and "../" parts dropped. A compile
/// cache may hand the compiler paths relative to the build folder ("../../quorvane/QvG.cpp"), which
/// the build's prefix map does not see.
const char* sourcePath(const char* file);

/// Tests capture trace lines by installing a sink; an empty sink restores standard output.
using TraceSink = std::function<void(const char* file, int line, std::string_view message)>;
void setTraceSink(TraceSink sink);
/// The sink in place (empty while lines go to standard output), so it can be put back later.
TraceSink traceSink();

}  // namespace runtime

#define QV_TRACE(message) ::runtime::trace(__FILE__, __LINE__, (message))
