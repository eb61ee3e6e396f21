/*
 * Loads fonts from files and bytes, registers them and looks them up by family and style. Failures
 * are expected to return null and leave a trace line, so a TraceCapture has to exist before the
 * calls it is meant to observe. Fonts registered in one test stay visible to lookups through
 * FontLibrary.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/text/Font.h"
#include "kit/text/FontFace.h"
#include "kit/text/FontLibrary.h"
#include "runtime/Trace.h"
#include "tests/kit/text/TextFixture.h"

namespace kit::text {
namespace {

TEST(Font, ReadsFamilyAndStyleFromTheFile) {
    auto font = Font::fromFile(testFontPath());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->fontName, "DejaVu Sans Mono");
    EXPECT_EQ(font->fontStyle, FontStyle::REGULAR);
    EXPECT_EQ(font->fontType, FontType::EMBEDDED);
}

TEST(Font, DataThatIsNoFontGivesNullAndATrace) {
    TraceCapture trace;
    const std::vector<unsigned char> junk = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
    EXPECT_EQ(Font::fromBytes(junk), nullptr);
    EXPECT_EQ(Font::fromBytes({}), nullptr);
    EXPECT_EQ(Font::registerFont(junk), nullptr);
    // A truncated font file is refused too.
    auto bytes = readFile(testFontPath());
    // Keeps the first fiftieth of the file, so the data begins like a real font but lacks most of
    // its content.
    bytes.resize(bytes.size() / 50);
    EXPECT_EQ(Font::fromBytes(bytes), nullptr);
    EXPECT_EQ(Font::fromFile("/nonexistent/font.ttf"), nullptr);
    // One line for each refused call: two with junk, one empty, one truncated and one missing
    // file. The last is therefore at index 4.
    ASSERT_EQ(trace.lines.size(), 5u);
    EXPECT_EQ(trace.lines[0], "Font data of 10 bytes is not a usable font");
    EXPECT_EQ(trace.lines[4], "Cannot open font file \"/nonexistent/font.ttf\"");
}

TEST(Font, RegisteredUnderAChosenNameIsFoundByIt) {
    auto font = Font::registerFont(readFile(testFontPath()), std::string("Fixture Mono Alias"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->fontName, "Fixture Mono Alias");
    const auto all = Font::enumerateFonts();
    EXPECT_NE(std::find(all.begin(), all.end(), font), all.end());
    FontFace* face = FontLibrary::resolve("Fixture Mono Alias", false, false, false);
    EXPECT_EQ(face, font->face(false, false));
    // Case does not matter when no exact name matches; a missing style is made synthetically.
    EXPECT_EQ(FontLibrary::resolve("fixture mono alias", false, false, false), face);
    // Only the regular style was registered under this name, so the bold face has to be derived
    // from it.
    FontFace* bold = FontLibrary::resolve("Fixture Mono Alias", true, false, false);
    ASSERT_NE(bold, nullptr);
    EXPECT_TRUE(bold->syntheticBold());
    EXPECT_FALSE(bold->syntheticItalic());
}

TEST(Font, UnknownFamilyFallsBackToTheDefaultWithOneWarning) {
    registerTestFont();
    // Made after the registration, so that only traces from the lookups are counted.
    TraceCapture trace;
    FontFace* face = FontLibrary::resolve("No Such Family 123", false, false, true);
    EXPECT_EQ(face, FontLibrary::defaultFace());
    EXPECT_NE(face, nullptr);
    // The repeated lookup falls back again but must not add a second warning.
    FontLibrary::resolve("No Such Family 123", false, false, true);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0], "Font \"No Such Family 123\" is not available; using the default font");
}

}  // namespace
}  // namespace kit::text
