#include "runtime/Trace.h"

#include <cstdio>

namespace runtime {

namespace {
TraceSink& sink() {
    static TraceSink current;
    return current;
}
}  // namespace

void trace(const char* file, int line, std::string_view message) {
    if (sink()) {
        sink()(file, line, message);
        return;
    }
    std::printf("%s:%d: %.*s\n", file, line, static_cast<int>(message.size()), message.data());
    std::fflush(stdout);
}

void setTraceSink(TraceSink s) { sink() = std::move(s); }

TraceSink traceSink() { return sink(); }

}  // namespace runtime
