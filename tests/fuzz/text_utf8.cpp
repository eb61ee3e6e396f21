// The text fields' UTF-8: any bytes decode, one U+FFFD for each ill-formed sequence; what is
// encoded again is valid, decodes the same, and is the input itself when that was valid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kit/text/Utf8.h"
#include "runtime/Utf8.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(text_utf8) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::u32string codes = kit::text::utf8::decode(text);
    if (codes.size() > size) std::abort();
    for (char32_t c : codes)
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) std::abort();
    const std::string again = kit::text::utf8::encode(codes);
    if (!runtime::utf8::isValid(again)) std::abort();
    if (kit::text::utf8::decode(again) != codes) std::abort();
    if (runtime::utf8::isValid(text) && again != text) std::abort();
    return 0;
}
