#pragma once

#include <string>
#include <string_view>

namespace kit::text::utf8 {

/// Text fields count and index code points. Decoding never fails: every ill-formed sequence
/// (stray continuation bytes, truncated or overlong sequences, surrogates, values past U+10FFFF)
/// becomes one U+FFFD.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);

}  // namespace kit::text::utf8
