// The window arguments of a command line, split at NUL bytes: every "--window-" argument is applied
// or answered with one warning naming it; the settings stay within their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/system/System.h"
#include "platform/ui/WindowAttributes.h"
#include "tests/fuzz/Arguments.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(window_arguments) {
    using platform::ui::WindowAttributes;
    const std::vector<std::string> arguments = fuzz::argumentsOf(data, size);
    std::size_t windowArguments = 0;
    for (const std::string& arg : arguments) windowArguments += arg.rfind("--window-", 0) == 0;
    WindowAttributes a;
    const std::vector<std::string> warnings = platform::system::System::parseWindowArguments(a, arguments);
    if (warnings.size() > windowArguments) std::abort();
    if (!(a.frameRate >= WindowAttributes::MIN_FRAME_RATE && a.frameRate <= WindowAttributes::MAX_FRAME_RATE))
        std::abort();
    if (a.width < 1 || a.width > WindowAttributes::MAX_SIZE || a.height < 1 || a.height > WindowAttributes::MAX_SIZE)
        std::abort();
    return 0;
}
