#include <gtest/gtest.h>

#include "kit/text/Utf8.h"

namespace kit::text {
namespace {

TEST(Utf8, DecodesWellFormedText) {
    EXPECT_EQ(utf8::decode("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    EXPECT_EQ(utf8::encode(U"a\u00E9\u20AC\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(Utf8, IllFormedSequencesBecomeReplacementCharacters) {
    struct Case {
        const char* bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"a\x80z", U"a\uFFFDz"},                            // stray continuation byte
        {"a\xE2\x82z", U"a\uFFFDz"},                        // truncated sequence counts once
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong lead byte
        {"\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xF0\x9F\x98", U"\uFFFD"},                        // truncated at the end
    };
    for (const auto& c : cases) EXPECT_EQ(utf8::decode(c.bytes), c.expected) << c.bytes;
}

}  // namespace
}  // namespace kit::text
