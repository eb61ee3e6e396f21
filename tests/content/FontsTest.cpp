/*
 * Checks the bitmap fonts and the TrueType fonts against each other. The description file is
 * parsed line by line into attribute maps, and a glyph's cell on the sheet becomes rows of ink
 * characters. One parameterised test checks that each description fits its sheet; the other
 * renders each TrueType font at 8 pixels and, where a sheet font is named, expects the very same
 * rows and advances.
 */
#include <ft2build.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include "Content.h"

namespace {

using Attributes = std::map<std::string, std::string>;

// One line of a bitmap-font description: its tag and its key=value pairs (values may be quoted).
std::pair<std::string, Attributes> parseLine(const std::string& line) {
    Attributes attrs;
    const auto blank = line.find(' ');
    const std::string tag = line.substr(0, blank);
    // A line without a blank is all tag, and starting at its end skips the loop.
    size_t i = blank == std::string::npos ? line.size() : blank;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') {
            ++i;
        }
        const auto eq = line.find('=', i);
        if (eq == std::string::npos) {
            break;
        }
        const std::string key = line.substr(i, eq - i);
        std::string value;
        i = eq + 1;
        // A quoted value runs to its closing quote, so it may hold blanks and equals signs; an
        // unquoted one ends at the next blank or the end of the line.
        if (i < line.size() && line[i] == '"') {
            const auto close = line.find('"', i + 1);
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const auto end = line.find(' ', i);
            value = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? line.size() : end;
        }
        attrs[key] = value;
    }
    return {tag, attrs};
}

// One parsed description, with the glyphs keyed by character code.
struct Font {
    Attributes info, common;
    std::vector<Attributes> pages;
    std::map<int, Attributes> chars;
};

// A file that cannot be read gives an empty Font rather than an error, which is why the sheet test
// asserts on info and common before reading from them. Lines with other tags are passed over.
Font readFont(const std::string& rel) {
    Font f;
    std::istringstream in(content::readAsset(rel));
    std::string line;
    while (std::getline(in, line)) {
        auto [tag, attrs] = parseLine(line);
        if (tag == "info") {
            f.info = attrs;
        } else if (tag == "common") {
            f.common = attrs;
        } else if (tag == "page") {
            f.pages.push_back(attrs);
        } else if (tag == "char") {
            // A repeated id is reported here, since the assignment below would silently replace
            // the first entry.
            EXPECT_EQ(f.chars.count(std::stoi(attrs["id"])), 0u) << "glyph listed twice";
            f.chars[std::stoi(attrs["id"])] = attrs;
        }
    }
    return f;
}

// Throws when the key is absent or its value does not start with a number, so a malformed
// description fails the test instead of counting as 0.
int num(const Attributes& a, const char* key) { return std::stoi(a.at(key)); }

// The glyph's ink as rows of '#' and '.', eight rows from the top of its cell.
std::vector<std::string> sheetGlyph(const content::Picture& pic, const Attributes& c) {
    std::vector<std::string> rows;
    for (int y = 0; y < num(c, "height"); ++y) {
        std::string r;
        for (int x = 0; x < num(c, "width"); ++x) {
            // Any alpha above 0 counts as ink; the colour is ignored.
            r += (pic.argb(num(c, "x") + x, num(c, "y") + y) >> 24) ? '#' : '.';
        }
        rows.push_back(r);
    }
    return rows;
}

// The parameter is the font's base name, from which the test derives both the description's path
// and the sheet's.
class BitmapFonts : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(BitmapFonts, DescriptionParsesAndFitsItsSheet) {
    const std::string name = GetParam();
    const Font f = readFont("assets/fonts/" + name + ".fnt");
    ASSERT_FALSE(f.info.empty());
    ASSERT_FALSE(f.common.empty());
    EXPECT_FALSE(f.info.at("face").empty());
    EXPECT_EQ(num(f.common, "lineHeight"), 13);
    EXPECT_EQ(num(f.common, "base"), 12);
    ASSERT_EQ(f.pages.size(), 1u);
    EXPECT_EQ(f.pages[0].at("file"), name + ".png");
    const auto pic = content::decodePng(content::readAsset("assets/fonts/" + name + ".png"));
    ASSERT_GT(pic.width, 0);
    EXPECT_EQ(num(f.common, "scaleW"), pic.width);
    EXPECT_EQ(num(f.common, "scaleH"), pic.height);
    for (int code = 32; code < 127; ++code) {
        ASSERT_TRUE(f.chars.count(code)) << "no glyph for " << char(code);
    }
    // With the loop above this proves that the glyphs are exactly the characters 32 to 126, and no
    // others.
    EXPECT_EQ(f.chars.size(), 95u);
    // Starts at the declared height and grows if a glyph's bottom edge lies lower, so it still
    // being 13 at the end shows that every glyph fits the line.
    int lineHeight = num(f.common, "lineHeight");
    for (const auto& [code, c] : f.chars) {
        SCOPED_TRACE(std::string(1, char(code)));
        EXPECT_GT(num(c, "xadvance"), 0);
        EXPECT_NE(num(c, "id"), -1);
        EXPECT_LE(num(c, "x") + num(c, "width"), pic.width);
        EXPECT_LE(num(c, "y") + num(c, "height"), pic.height);
        // The space needs no ink, so it skips the checks below.
        if (code == 32) {
            continue;
        }
        lineHeight = std::max(lineHeight, num(c, "yoffset") + num(c, "height"));
        int ink = 0;
        for (const auto& r : sheetGlyph(pic, c)) {
            ink += std::count(r.begin(), r.end(), '#');
        }
        EXPECT_GT(ink, 0);
    }
    // The glyphs never raise the line height: three dialogue lines of 13 pixels fit the box.
    EXPECT_EQ(lineHeight, 13);
    // Capitals stand six pixels above the baseline.
    EXPECT_EQ(num(f.chars.at('E'), "yoffset") + 6, num(f.common, "base"));
}

INSTANTIATE_TEST_SUITE_P(Fonts, BitmapFonts, ::testing::Values("glasstown", "glasstown_bold"));

TEST(Fonts, BoldIsWiderThanRegular) {
    const Font regular = readFont("assets/fonts/glasstown.fnt");
    const Font bold = readFont("assets/fonts/glasstown_bold.fnt");
    // Starts after the space, whose advance is not compared.
    for (int code = 33; code < 127; ++code) {
        EXPECT_EQ(num(bold.chars.at(code), "xadvance"), num(regular.chars.at(code), "xadvance") + 1);
    }
}

namespace {

// One TrueType font to test, with what it is expected to hold.
struct Ttf {
    const char* path;
    const char* family;
    const char* sheetFont;  // the bitmap font drawn from the same glyphs, or null
    bool letters;           // holds the letters of Latin-1 and Latin Extended-A
};

// The letters beyond ASCII that the engine's fonts hold.
std::vector<FT_ULong> latinLetters() {
    std::vector<FT_ULong> codes;
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the letters;
    // without them the 192 codes leave 190.
    for (FT_ULong c = 0xC0; c < 0x180; ++c)
        if (c != 0xD7 && c != 0xF7) codes.push_back(c);
    return codes;
}

class TrueTypeFonts : public ::testing::TestWithParam<Ttf> {};

}  // namespace

TEST_P(TrueTypeFonts, CarryTheirNameAndThePixelGlyphs) {
    const Ttf t = GetParam();
    const std::string bytes = content::readAsset(t.path);
    ASSERT_FALSE(bytes.empty()) << t.path;
    FT_Library lib = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    FT_Face face = nullptr;
    // FreeType reads from this buffer without copying it, so bytes must live until the face is
    // done.
    ASSERT_EQ(FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(bytes.data()), FT_Long(bytes.size()),
                                 0, &face),
              0);
    EXPECT_STREQ(face->family_name, t.family);
    // A width of 0 means the same as the height.
    ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 8), 0);
    Font sheet;
    content::Picture pic;
    if (t.sheetFont) {
        sheet = readFont(std::string("assets/fonts/") + t.sheetFont + ".fnt");
        pic = content::decodePng(content::readAsset(std::string("assets/fonts/") + t.sheetFont + ".png"));
    }
    for (int code = 33; code < 127; ++code) {
        SCOPED_TRACE(std::string(1, char(code)));
        // Index 0 is the missing glyph, so any other index means that the font maps the character.
        ASSERT_NE(FT_Get_Char_Index(face, FT_ULong(code)), 0u);
        if (!t.sheetFont) {
            continue;
        }
        // Monochrome rendering gives pixels that are either on or off, with no grey edges, so they
        // can be compared with the sheet's ink one for one.
        ASSERT_EQ(
            FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME), 0);
        const FT_GlyphSlot g = face->glyph;
        const auto want = sheetGlyph(pic, sheet.chars.at(code));
        // Starts as a blank cell of the sheet glyph's size, so the comparison below also catches
        // ink that the rendering lacks.
        std::vector<std::string> got(want.size(), std::string(want[0].size(), '.'));
        for (unsigned row = 0; row < g->bitmap.rows; ++row) {
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                // Eight pixels share a byte, the leftmost in the highest bit: column 10 is in byte
                // 1 under the mask 0x20. Rows are pitch bytes apart, which may be more than the
                // width needs.
                const unsigned char byte = g->bitmap.buffer[row * g->bitmap.pitch + col / 8];
                if (byte & (0x80 >> (col % 8))) {
                    // bitmap_top counts rows up from the baseline, which lies between cell rows 5
                    // and 6. A capital with a top of 6 begins in row 0, and the parts below the
                    // baseline fall in rows 6 and 7.
                    const int y = 6 - g->bitmap_top + int(row);
                    const int x = g->bitmap_left + int(col);
                    // Checked before the write, which would otherwise land outside the rows.
                    ASSERT_TRUE(y >= 0 && y < int(got.size()) && x >= 0 && x < int(got[0].size()))
                        << "ink outside the glyph cell at " << x << "," << y;
                    got[y][x] = '#';
                }
            }
        }
        EXPECT_EQ(got, want);
        // The advance is in 64ths of a pixel: 320 >> 6 is 5.
        EXPECT_EQ(g->advance.x >> 6, num(sheet.chars.at(code), "xadvance"));
    }
    // A character the font lacks draws as a box, not as nothing.
    ASSERT_EQ(FT_Load_Glyph(face, 0, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME), 0);
    EXPECT_EQ(face->glyph->bitmap.width, 3u);
    EXPECT_EQ(face->glyph->bitmap.rows, 6u);
    for (const FT_ULong code : latinLetters()) {
        SCOPED_TRACE(code);
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (!t.letters) {
            // A font marked as without these letters must map none of them, so a wrong flag fails
            // as well.
            EXPECT_EQ(index, 0u);
            continue;
        }
        ASSERT_NE(index, 0u);
        ASSERT_EQ(FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME), 0);
        const FT_GlyphSlot g = face->glyph;
        EXPECT_GT(g->bitmap.rows, 0u);
        // Marks reach one row over the capitals at most, and nothing goes below the descender row.
        EXPECT_LE(g->bitmap_top, 7);
        // The difference is the bottom edge measured from the baseline: a top of 6 with 7 rows
        // gives -1, the lowest allowed.
        EXPECT_GE(g->bitmap_top - int(g->bitmap.rows), -1);
    }
    // The line stays six rows up and two down (of 128 units) whatever the letters reach.
    EXPECT_EQ(face->ascender, 768);
    EXPECT_EQ(face->descender, -256);
    // The face goes first, because closing the library also frees the faces opened from it.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

// Two fonts share each sheet, so both must draw the same pixels. The family name is given apart
// from the path, as the two can differ. The font with a null sheet is checked only for its name,
// its mapped characters, the box and the line metrics.
INSTANTIATE_TEST_SUITE_P(
    Fonts, TrueTypeFonts,
    ::testing::Values(Ttf{"assets/fonts/glasstown.ttf", "Glasstown", "glasstown", false},
                      Ttf{"assets/fonts/sonic_advance.ttf", "Pawrindle Bold", "glasstown_bold", false},
                      Ttf{"assets/fonts/atlantis_international.ttf", "Atlantis International", nullptr, false},
                      Ttf{"resources/quorvane/fonts/nokiafc22.ttf", "Nokia Cellphone FC Small", "glasstown", true},
                      Ttf{"resources/quorvane/fonts/monsterrat.ttf", "Monsterrat", "glasstown_bold", true}));
