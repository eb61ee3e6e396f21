/*
 * Walks the built-in font's text resource record by record, each a character, a width digit, a
 * height digit and then width times height pixel digits, and checks sizes, digits and character
 * order.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/Resources.h"

namespace {

// The built-in font's records: their shape is fixed, only the pixel pictures are ours.
TEST(BitmapFontData, NinetySixRecordsOfTheFixedLength) {
    const auto data = runtime::Resources::findText("quorvane/fonts/default_font_data.txt");
    ASSERT_TRUE(data);
    // 96 records with three leading characters each make 288, and the 2579 pixels counted below
    // bring it to 2867.
    ASSERT_EQ(data->size(), 2867u);
    EXPECT_EQ(data->substr(0, 21), " 36" + std::string(18, '0'));
    EXPECT_EQ(data->substr(21, 15), "!26101010001000");

    std::string order;
    for (int c = 32; c <= 91; ++c) order.push_back(static_cast<char>(c));
    // The second brace stands where the backslash would follow '[' in ASCII; the backslash comes
    // last.
    order += "}]^_'abcdefghijklmnopqrstuvwxyz{|}~\\";

    std::string letters;
    int weighted = 0;
    for (std::size_t i = 0; i + 2 < data->size();) {
        const char ch = (*data)[i];
        const int w = (*data)[i + 1] - '0', h = (*data)[i + 2] - '0';
        const bool descender = std::string("gjpqy").find(ch) != std::string::npos;
        EXPECT_TRUE(w >= 2 && w <= 6) << ch;
        EXPECT_EQ(h, descender ? 7 : 6) << ch;
        for (int p = 0; p < w * h; ++p) {
            const char d = (*data)[i + 3 + static_cast<std::size_t>(p)];
            EXPECT_TRUE(d == '0' || d == '1') << ch;
        }
        letters.push_back(ch);
        // Descenders have a seventh row, hence the extra w.
        weighted += 6 * w + (descender ? w : 0);
        i += 3 + static_cast<std::size_t>(w * h);
    }
    EXPECT_EQ(letters, order);
    EXPECT_EQ(weighted, 2579);
}

}  // namespace
