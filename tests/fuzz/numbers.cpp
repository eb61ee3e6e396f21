// Number texts: every parse ends, and floats written as exact text read back as the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "runtime/Error.h"
#include "runtime/Std.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(numbers) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)runtime::Std::parseInt(text);
    const double f = runtime::Std::parseFloat(text);
    std::size_t pos = 0;
    (void)runtime::Std::readDecimal(text, pos);
    // A position equal to the size is fine: the number then ran to the end of the text.
    if (pos > text.size()) std::abort();
    try {
        (void)runtime::Std::parseInt64(text);
    } catch (const runtime::Error&) {
    }
    (void)runtime::Std::floatText(f);
    // NaN has to be left out, as it never equals itself and would abort here.
    if (std::isfinite(f) && runtime::Std::parseFloat(runtime::Std::exactFloatText(f)) != f) std::abort();
    if (size >= sizeof(double)) {
        double d;
        // Raw bits reach doubles that text seldom spells, such as subnormals, and memcpy needs no
        // alignment of data. The digit counts below run from 0 to 19.
        std::memcpy(&d, data, sizeof d);
        if (std::isfinite(d) && runtime::Std::parseFloat(runtime::Std::exactFloatText(d)) != d) std::abort();
        (void)runtime::Std::debugText(d, static_cast<int>(data[0] % 20));
        (void)runtime::Std::fixedText(d, static_cast<int>(data[0] % 20));
    }
    return 0;
}
