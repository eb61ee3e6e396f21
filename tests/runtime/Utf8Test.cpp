/*
 * Checks the utf8 helpers on a string mixing one- to four-byte characters, then on malformed
 * input. Indexes and lengths count code points, while byteOffset and codePointIndex convert
 * between those and bytes. Malformed input is never refused by decode, length or sanitize: they
 * agree on how many replacement characters it becomes.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/Utf8.h"

namespace {

namespace utf8 = runtime::utf8;

// "é" is 2 bytes, "€" 3 bytes, "😀" 4 bytes.
const std::string mixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";

// The characters of mixed start at bytes 0, 1, 3, 6 and 10, so code point 2 is at byte 3 and byte
// 6 is code point 3. Past the end, byteOffset stops at the size, codeAt gives nullopt and substr
// gives an empty string.
TEST(Utf8, CountsAndIndexesCodePoints) {
    EXPECT_EQ(utf8::length(mixed), 5u);
    EXPECT_EQ(utf8::length(""), 0u);
    EXPECT_EQ(utf8::byteOffset(mixed, 2), 3u);
    EXPECT_EQ(utf8::byteOffset(mixed, 9), mixed.size());
    EXPECT_EQ(utf8::codePointIndex(mixed, 6), 3u);
    EXPECT_EQ(utf8::codeAt(mixed, 2), U'\u20AC');
    EXPECT_EQ(utf8::codeAt(mixed, 3), U'\U0001F600');
    EXPECT_EQ(utf8::codeAt(mixed, 5), std::nullopt);
    EXPECT_EQ(utf8::substr(mixed, 1, 2), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(utf8::substr(mixed, 3), "\xF0\x9F\x98\x80z");
    EXPECT_EQ(utf8::substr(mixed, 7, 2), "");
}

TEST(Utf8, EncodeAndDecodeRoundTrip) {
    std::u32string codes = U"a\u00E9\u20AC\U0001F600z";
    EXPECT_EQ(utf8::decode(mixed), codes);
    EXPECT_EQ(utf8::encode(codes), mixed);
    EXPECT_EQ(utf8::encode(0x7F), "\x7F");
    EXPECT_EQ(utf8::encode(0x80), "\xC2\x80");
    EXPECT_EQ(utf8::encode(0xD800), "\xEF\xBF\xBD");  // a lone surrogate cannot be encoded
    EXPECT_EQ(utf8::encode(0x110000), "\xEF\xBF\xBD");
}

TEST(Utf8, InvalidSequencesBecomeOneReplacementEach) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // A cut-off sequence that began correctly counts once as a whole. Where the second byte is
    // already impossible after the lead, as in E0 80 80, every byte is replaced separately.
    const Case cases[] = {
        {"\x80", U"\uFFFD"},  // stray continuation byte
        {"a\xFF"
         "b",
         U"a\uFFFDb"},  // never valid
        {"\xE2\x82"
         "A",
         U"\uFFFDA"},                                       // truncated: one replacement for the whole part
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong lead byte
        {"\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xF0\x9F\x98", U"\uFFFD"},                        // truncated at the end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::decode(c.in), c.out);
        EXPECT_FALSE(utf8::isValid(c.in));
        // Measuring must match decoding on bad input as well, or indexes would drift from the
        // decoded text.
        EXPECT_EQ(utf8::length(c.in), c.out.size());
        EXPECT_EQ(utf8::sanitize(c.in), utf8::encode(c.out));
    }
    EXPECT_TRUE(utf8::isValid(mixed));
    EXPECT_EQ(utf8::sanitize(mixed), mixed);
}

TEST(Utf8, ExcerptsAreShortAndPrintable) {
    const auto shows = [](const std::string& in, const std::string& out) {
        // The label is cut because one input below is 50 million bytes long.
        EXPECT_EQ(utf8::excerpt(in), out) << in.substr(0, 90);
    };
    shows("plain", "plain");
    shows("Invalid char \xFB", "Invalid char \\xFB");
    shows("caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC");  // printable UTF-8 as it is
    shows("a\nb\tc\x7F", "a\\x0Ab\\x09c\\x7F");
    shows("\xC2\x85", "\\xC2\\x85");        // a C1 control
    shows("\xE2\x82", "\\xE2\\x82");        // cut short
    shows("\xEF\xBF\xBD", "\xEF\xBF\xBD");  // a real replacement character
    shows(std::string(80, 'x'), std::string(80, 'x'));
    shows(std::string(81, 'x'), std::string(80, 'x') + "...");
    shows(std::string(50'000'000, 'y'), std::string(80, 'y') + "...");
    // The limit counts characters, not bytes: 79 letters and one three-byte sign fill the 80, and
    // the sign is never split.
    shows(std::string(79, 'x') + "\xE2\x82\xAC\xE2\x82\xAC", std::string(79, 'x') + "\xE2\x82\xAC...");
    EXPECT_EQ(utf8::excerpt("abcdef", 3), "abc...");
}


}  // namespace
