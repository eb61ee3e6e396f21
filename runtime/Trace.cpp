/*
 * Passes each trace line, its path stripped of leading relative parts, to the installed sink, or
 * prints it to standard output while the sink is empty.
 */
#include "runtime/Trace.h"

#include <cstdio>

namespace runtime {

namespace {
TraceSink& sink() {
    static TraceSink current;
    return current;
}
}  // namespace

const char* sourcePath(const char* file) {
    if (!file) return "";
    for (;;) {
        if (file[0] == '.' && file[1] == '/') {
            file += 2;
        } else if (file[0] == '.' && file[1] == '.' && file[2] == '/') {
            file += 3;
        } else {
            return file;
        }
    }
}

void trace(const char* file, int line, std::string_view message) {
    file = sourcePath(file);
    if (sink()) {
        sink()(file, line, message);
        return;
    }
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::printf("%s:%d: %.*s\n", file, line, static_cast<int>(message.size()), message.data());
    // Flushed per line so that output is not left in the buffer if the program then aborts.
    std::fflush(stdout);
}

void setTraceSink(TraceSink s) { sink() = std::move(s); }

TraceSink traceSink() { return sink(); }

}  // namespace runtime
