// UTF-8 helpers agree with each other on any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/Utf8.h"
#include "tests/fuzz/FuzzTarget.h"

// Malformed input is the normal case here, so only the round trip asks for validity.
QV_FUZZ_TARGET(utf8) {
    namespace utf8 = runtime::utf8;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::u32string codes = utf8::decode(text);
    if (codes.size() != utf8::length(text)) std::abort();
    const std::string clean = utf8::sanitize(text);
    if (!utf8::isValid(clean)) std::abort();
    if (utf8::isValid(text) && utf8::encode(codes) != text) std::abort();
    // At most eight indices are probed, however long the text: 20 code points give step 3 and
    // indices 0, 3, up to 18.
    for (std::size_t i = 0; i <= codes.size(); i += 1 + codes.size() / 8) {
        const std::size_t offset = utf8::byteOffset(text, i);
        if (offset > size) std::abort();
        (void)utf8::codePointIndex(text, offset);
    }
    return 0;
}
