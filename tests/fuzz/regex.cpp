// A pattern (up to the first newline) and a subject: compiling and matching fail only with
// runtime::Error, never with a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/Error.h"
#include "runtime/Regex.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(regex) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    if (cut == std::string_view::npos || cut > 64 || size - cut > 4096) return 0;
    const std::string_view pattern = input.substr(0, cut), subject = input.substr(cut + 1);
    try {
        runtime::Regex plain(pattern, "g");
        (void)plain.search(subject);
        (void)plain.replace(subject, "[$1]");
        (void)plain.split(subject);
        runtime::Regex folded(pattern, "ims");
        (void)folded.matchAll(subject);
    } catch (const runtime::Error&) {
    }
    return 0;
}
