#pragma once

#include <functional>

namespace runtime {

/// Runs the program's body; an error that escapes prints "Error : <message>" on standard output
/// and the entry answers -1, which the process turns into exit status 255. A runtime::StartError
/// prints its message alone on standard error, and the entry answers its status.
int runEntry(const std::function<int()>& body);

}  // namespace runtime
