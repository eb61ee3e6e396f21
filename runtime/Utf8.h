#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Code-point helpers for UTF-8 texts. Counts and indexes are in code points; an invalid byte sequence
// (each maximal invalid part of one) counts as one code point, U+FFFD.
namespace runtime::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

/// The code point starting at byte offset `pos`, moving `pos` past it; U+FFFD for an invalid sequence.
/// At or past the end it answers U+FFFD and leaves `pos` at the end.
char32_t decodeNext(std::string_view text, std::size_t& pos);

/// Appends a code point; surrogates and values above U+10FFFF are written as U+FFFD.
void append(std::string& out, char32_t code);
std::string encode(char32_t code);
std::string encode(std::u32string_view codes);
std::u32string decode(std::string_view text);

bool isValid(std::string_view text);
/// The text with every invalid sequence replaced by U+FFFD.
std::string sanitize(std::string_view text);

std::size_t length(std::string_view text);
/// The byte offset of the code point at `index`; the text's size for an index at or past the end.
std::size_t byteOffset(std::string_view text, std::size_t index);
/// The number of code points before byte offset `offset` (an offset inside a sequence counts it).
std::size_t codePointIndex(std::string_view text, std::size_t offset);
/// The code point at `index`; none past the end.
std::optional<char32_t> codeAt(std::string_view text, std::size_t index);
/// Up to `count` code points from `start`; empty when start is past the end. Invalid sequences in the
/// range are kept as they are.
std::string substr(std::string_view text, std::size_t start, std::size_t count = std::string_view::npos);

/// Outside text as a message may quote it: at most `most` code points, then "..." when there was
/// more; control characters and bytes that are no valid UTF-8 written as `\xHH`.
std::string excerpt(std::string_view text, std::size_t most = 80);

}  // namespace runtime::utf8
