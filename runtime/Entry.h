#pragma once

#include <functional>
#include <string>

namespace runtime {

/// Runs the program's body; an error that escapes prints "Error : <message>" on standard output,
/// and the same line on standard error unless its message, or what is wrong with a file it names,
/// was said there already (toldOnStandardError, toldOnStandardErrorAbout) or both streams are one
/// (the same file, pipe or terminal: `2>&1`); the entry answers -1, which the process turns into
/// exit status 255. A runtime::StartError prints its message alone on standard error, and the entry
/// answers its status.
int runEntry(const std::function<int()>& body);

/// Records that an error's message was said on standard error as it stands, so that the entry does
/// not say it there a second time if the error ends the program.
void toldOnStandardError(const std::string& message);

/// Records that what is wrong with `name` (a file, by the name the program knows it by) was said on
/// standard error: an uncaught error whose message names it in double quotes follows from that, and
/// the entry does not say it there too.
void toldOnStandardErrorAbout(const std::string& name);

}  // namespace runtime
