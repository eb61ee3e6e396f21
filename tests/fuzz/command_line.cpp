// The engine's command line, the arguments split at NUL bytes: it is read or refused with one
// reason, which quotes at most a short piece of what was given; what it reads stays in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "quorvane/system/QvCommandLine.h"
#include "tests/fuzz/Arguments.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(command_line) {
    using quorvane::system::QvCommandLine;
    const std::vector<std::string> arguments = fuzz::argumentsOf(data, size);
    const QvCommandLine line = QvCommandLine::parse(arguments);
    if (line.frames && (*line.frames < 1 || *line.frames > QvCommandLine::MAX_FRAMES)) std::abort();
    if (line.png && (line.png->empty() || !line.frames) && !line.error) std::abort();
    // An unknown option is quoted in part, 80 characters at most, each of them no more than four
    // bytes written as "\xHH": the reason stays short however long the argument.
    if (line.error && line.error->rfind("unknown option", 0) == 0 && line.error->size() > 16 + 80 * 16 + 4)
        std::abort();
    return 0;
}
