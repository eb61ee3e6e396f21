/*
 * Checks the whole path from a font description to a usable font. BMFont::parse first decides
 * whether its source is binary, XML or text, and the readers for those forms produce the same set
 * of parts: info, common, pages, chars and kernings. QvBitmapFont::fromAngelCode then combines
 * such a description with an image and keeps the resulting font with that image's graphic. The
 * fixture registers an asset library before each test and removes it afterwards, so ids such as
 * "fonts/tiny.bin" resolve only while a test runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/errors/EOFError.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "kit/utils/ByteArray.h"
#include "quorvane/graphics/frames/QvBitmapFont.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/bmfont/BMFont.h"
#include "quorvane/system/QvAngelCodeAsset.h"
#include "quorvane/system/QvAssetValue.h"
#include "runtime/Error.h"
#include "runtime/Xml.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"
#include "tests/support/Thrown.h"

using namespace quorvane::graphics::frames;
using namespace quorvane::graphics::frames::bmfont;
using kit::utils::ByteArray;
using quorvane::system::QvAssetValue;

namespace {

using qvtest::thrown;

std::shared_ptr<ByteArray> bytes(std::vector<std::uint8_t> v) {
    return std::make_shared<ByteArray>(std::move(v));
}

// The game's two fonts and the small fixtures, as assets.
class BMFontTest : public qvtest::GraphicsTest {
protected:
    void SetUp() override {
        // The base fixture goes first on the way in and last on the way out, so the library is
        // there only while the render mode and bitmap cache are set up for the test.
        qvtest::GraphicsTest::SetUp();
        const std::string data = std::string(QV_TEST_DATA) + "/quorvane/bmfont/";
        const std::string manifest = R"({"name": "default", "assets": [
            {"id": "fonts/glasstown.fnt", "path": "assets/fonts/glasstown.fnt", "type": "TEXT", "size": 11023},
            {"id": "fonts/glasstown.png", "path": "assets/fonts/glasstown.png", "type": "IMAGE", "size": 524},
            {"id": "fonts/glasstown_bold.fnt", "path": "assets/fonts/glasstown_bold.fnt", "type": "TEXT", "size": 11034},
            {"id": "fonts/glasstown_bold.png", "path": "assets/fonts/glasstown_bold.png", "type": "IMAGE", "size": 558},
            {"id": "fonts/tiny.bin", "path": "tests/data/quorvane/bmfont/tiny.bin", "type": "BINARY", "size": 122},
            {"id": "fonts/tiny.xml", "path": "tests/data/quorvane/bmfont/tiny.xml", "type": "TEXT", "size": 396}]})";
        kit::utils::Assets::registerLibrary(
            "default", kit::utils::AssetLibrary::parseManifest(manifest, "bmfont-test.json", QV_SOURCE_DIR));
    }
    void TearDown() override {
        // Takes the library away again, so that a later test does not find these ids by accident.
        kit::utils::Assets::registerLibrary("default", nullptr);
        qvtest::GraphicsTest::TearDown();
    }
};

TEST_F(BMFontTest, DetectsEachForm) {
    // An asset beginning with "BMF" is binary; another asset is read as XML when it parses, as text
    // otherwise; a string naming no asset is the description itself.
    const auto binary = BMFont::parse(runtime::Dynamic("fonts/tiny.bin"));
    ASSERT_TRUE(binary->info && binary->chars && binary->kernings);
    EXPECT_EQ(binary->info->face, "Tiny");
    EXPECT_EQ(binary->chars->size(), 2u);
    const auto xml = BMFont::parse(runtime::Dynamic("fonts/tiny.xml"));
    EXPECT_TRUE(xml->info->bold);
    EXPECT_EQ(xml->info->padding.right, 2);
    EXPECT_FALSE(xml->kernings);
    const auto text = BMFont::parse(runtime::Dynamic("fonts/glasstown.fnt"));
    EXPECT_EQ(text->info->face, "Glasstown");
    EXPECT_EQ(text->chars->size(), 95u);

    // A name that matches no asset is taken as the description itself. Read as text it contains no
    // known line, so the result has empty lists for pages and chars and null for the other parts.
    // A misspelt asset name therefore shows up as an empty font, not as an exception.
    for (const char* missing : {"", "fonts/misspelt.fnt"}) {
        const auto none = BMFont::parse(runtime::Dynamic(missing));
        EXPECT_FALSE(none->info || none->common || none->kernings) << missing;
        EXPECT_TRUE(none->pages && none->pages->empty() && none->chars && none->chars->empty()) << missing;
    }
    // Two bytes are not binary: they are read as text.
    EXPECT_TRUE(BMFont::parse(QvAssetValue::of(bytes({'B', 'M'})))->chars->empty());
    // A value that is neither a string nor a supported asset is refused, with the value itself in
    // the message; an empty Dynamic prints as null.
    EXPECT_EQ(thrown([] { BMFont::parse(runtime::Dynamic(5)); }), "Invalid QvAngelCodeAsset: 5");
    EXPECT_EQ(thrown([] { BMFont::parse(runtime::Dynamic()); }), "Invalid QvAngelCodeAsset: null");
    // A parsed document without a root has nothing to read through.
    EXPECT_NE(thrown([] { BMFont::parse(QvAssetValue::of(runtime::Xml::parse("<!--only-->"))); }),
              "no error");
    const auto doc =
        runtime::Xml::parse("<font><info face='A' size='1'/><common lineHeight='2'/><pages/></font>");
    // The document has info, common and pages, so reading gets as far as the missing chars
    // element. That element is required, while kernings may be left out.
    EXPECT_EQ(thrown([&] { BMFont::parse(QvAssetValue::of(doc)); }), "font is missing element chars");
    // The asset's own parse is the reader's.
    EXPECT_EQ(quorvane::system::QvAngelCodeAsset::parse("fonts/tiny.xml")->info->face, "Tiny");

    // Well-formed XML too deep to read is reported as such, not read as the text form; XML that is
    // not well-formed still is.
    std::string deep;
    // The nesting is 100,000 levels against the limit of 512 named in the message below.
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    for (int i = 0; i < 100000; ++i) deep += "</a>";
    EXPECT_EQ(thrown([&] { BMFont::parse(runtime::Dynamic(deep)); }),
              "Invalid font data: XML parse error: elements nested deeper than 512 levels");
    // Each opening tag is three characters long, so the first 300,000 characters are the 100,000
    // opening tags and none of the closing ones. That is not well-formed XML, so it falls through
    // to the text form, which finds no char lines in it.
    EXPECT_TRUE(BMFont::parse(runtime::Dynamic(deep.substr(0, 300000)))->chars->empty());
}

TEST_F(BMFontTest, TextFormLines) {
    const std::string lines =
        "info face=A size=1\ninfo face=B size=2\ncommon lineHeight=9\n\nchars count=1\n"
        "page id=1 file=\"b.png\"\npage id=0 file=\"a.png\"\nchar id=65 x=1\nkernings count=0\n";
    // The sample repeats info, lists page 1 before page 0, has a blank line and gives a kernings
    // count of 0, to pin down how each is treated.
    const auto lf = BMFont::fromText(lines);
    // The same lines with Windows line ends must give the same font; a carriage return left at the
    // end of a line would otherwise become part of its last value.
    std::string crlf;
    for (char c : lines) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const auto same = BMFont::fromText(crlf);
    for (const auto& f : {lf, same}) {
        // A later info line replaces an earlier one.
        EXPECT_EQ(f->info->face, "B");
        EXPECT_EQ(f->common->lineHeight, 9);
        ASSERT_EQ(f->pages->size(), 2u);
        // Pages stay in the order of their lines and are not sorted by id: page 1 comes first here
        // because its line does. Code that needs a certain page must look at its id, not at its
        // index.
        EXPECT_EQ((*f->pages)[0].file, "b.png");
        EXPECT_EQ(f->chars->size(), 1u);
        // The kernings list is created by the first kerning line, not by the count line, so it is
        // null here.
        EXPECT_FALSE(f->kernings);
    }
    // A single line is enough, even without a line end, and the list appears with the first pair.
    EXPECT_EQ(BMFont::fromText("kerning first=1 second=2 amount=3")->kernings->size(), 1u);
    const auto empty = BMFont::fromXml(
        runtime::Xml::parse(
            "<f><info face='A' size='1'/><common lineHeight='2'/><pages/><chars/><kernings/></f>")
            ->first_child());
    // In XML the kernings element itself creates the list, so an empty element gives an empty
    // list, where the text form with a count of 0 leaves it null.
    EXPECT_TRUE(empty->kernings && empty->kernings->empty());
}

// A description cut short still reads line by line, as a font of what it holds; the counts it
// gives up front tell a program that wants it whole.
TEST_F(BMFontTest, TextFormCutShort) {
    // The opening lines declare two pages but hold just one. A case has to add the second page
    // line to be complete; the fourth case leaves it out and so reports 1 of 2 pages.
    const std::string head = "info face=A size=1\ncommon lineHeight=9 pages=2\npage id=0 file=\"a.png\"\n";
    // Each text is paired with the message expected from whyCutShort, or null when it should find
    // nothing to report.
    const std::pair<std::string, const char*> cases[] = {
        {head + "page id=1 file=\"b.png\"\nchars count=3\nchar id=65\nchar id=66\nchar id=67\n", nullptr},
        {head + "page id=1 file=\"b.png\"\nchars count=3\nchar id=65\nchar id=66\n",
         "Invalid font data: the description is cut short: it holds 2 of its 3 characters"},
        {head + "page id=1 file=\"b.png\"\nchars count=1\nchar id=65\nkernings count=2\nkerning first=1",
         "Invalid font data: the description is cut short: it holds 1 of its 2 kerning pairs"},
        {head + "chars count=1\nchar id=65\n",
         "Invalid font data: the description is cut short: it holds 1 of its 2 pages"},
        {head + "page id=1 file=\"b.png\"\nchars count=x\nchar id=65\n", nullptr},  // no count to go by
        {"<font><chars count=\"9\"/></font>", nullptr},  // not the text form
    };
    for (const auto& [text, error] : cases) {
        // Reading is lenient for all these texts, including the shortened ones. Completeness is a
        // separate question, which a caller has to put to whyCutShort.
        EXPECT_EQ(thrown([&] { BMFont::fromText(text); }), "no error") << text;
        EXPECT_EQ(BMFont::whyCutShort(text).value_or("whole"), error ? error : "whole") << text;
    }
}

// Lines tagged "chars" or "kernings" change nothing, whatever their counts say.
TEST_F(BMFontTest, CountLinesChangeNothing) {
    const std::string body = "info face=A size=1\ncommon lineHeight=9\npage id=0 file=\"a.png\"\n";
    const auto plain = BMFont::fromText(body);
    const auto counted = BMFont::fromText(body + "chars count=9\nkernings count=4\n");
    // There is no char line in either text, so chars is an empty list in both, and the count of 9
    // does not create entries. Kernings stays null despite its count of 4.
    for (const auto& f : {plain, counted}) {
        EXPECT_EQ(f->info->face, "A");
        EXPECT_EQ(f->pages->size(), 1u);
        EXPECT_TRUE(f->chars && f->chars->empty());
        EXPECT_FALSE(f->kernings);
    }
}

TEST_F(BMFontTest, BinaryFraming) {
    // The first three bytes must be 66, 77 and 70, the letters BMF. The message names the byte
    // found and the one expected in its place: here the third byte is wrong, in the next case the
    // first.
    EXPECT_EQ(thrown([] {
                  BMFont::fromBytes(ByteArray({66, 77, 71, 3}));
              }),
              "Invalid binary .fnt file. Found 71, expected 70");
    EXPECT_EQ(thrown([] {
                  BMFont::fromBytes(ByteArray({60, 77, 70, 3}));
              }),
              "Invalid binary .fnt file. Found 60, expected 66");
    qvtest::LogCapture warnings(quorvane::QvG::log->styles->warning);
    // Version 2 is read with a warning; a type byte 0 between blocks is passed over.
    const auto font =
        BMFont::fromBytes(ByteArray({66, 77, 70, 2, 0, 3, 2, 0, 0, 0, 'a', 0, 0, 4, 0, 0, 0, 0}));
    EXPECT_EQ(warnings.messages,
              std::vector<std::string>{"The BMFont parser is made to work on files with version 3. "
                                       "Using earlier versions can cause issues!"});
    // After the three letters and the version come a 0 that is skipped, block type 3 with size 2
    // holding "a" and its terminator, another skipped 0, and block type 4 with size 0. An empty
    // chars block still creates its list, whereas the parts without a block stay null.
    ASSERT_TRUE(font->pages && font->chars);
    EXPECT_EQ((*font->pages)[0].file, "a");
    EXPECT_FALSE(font->info || font->common || font->kernings);
    // Data ending inside a block is the byte input's error.
    EXPECT_THROW(BMFont::fromBytes(ByteArray({66, 77, 70, 3, 2, 15, 0})), kit::errors::EOFError);
}

TEST_F(BMFontTest, FillsAFont) {
    const auto sheet = graphic(32, 16, "sheet");
    // The space has no area and a large y offset, letter A reaches left of its origin and B starts
    // to the right of it, so that each one tests a different rule for the measurements below.
    const auto font =
        QvBitmapFont::fromAngelCode(sheet,
                                    "info face=F size=8\ncommon lineHeight=12\n"
                                    "char id=32 x=0 y=0 width=0 height=0 xadvance=4 yoffset=20\n"
                                    "char id=65 x=0 y=0 width=4 height=10 xoffset=-2 yoffset=3 xadvance=5\n"
                                    "char id=66 x=5 y=0 width=4 height=4 xoffset=1 xadvance=6\n"
                                    "kerning first=65 second=66 amount=-1\n");
    EXPECT_EQ(font->fontName, "F");
    // The width of a space comes from the xadvance of character 32, even though that glyph is then
    // left out of the font.
    EXPECT_EQ(font->spaceWidth, 4);
    EXPECT_EQ(font->lineHeight, 13);  // 3 + 10 raises 12; the space never does
    // This is the most negative x offset with its sign turned: -2 on character 65 becomes 2.
    EXPECT_EQ(font->minOffsetX, 2);
    EXPECT_EQ(font->getKerning(65, 66), -1);
    // A pair without a kerning entry gives 0, so callers can add the result without testing for
    // it.
    EXPECT_EQ(font->getKerning(65, 67), 0);
    EXPECT_FALSE(font->charExists(32));
    EXPECT_EQ(font->getCharAdvance(32), 0);  // a skipped empty glyph keeps no advance either
    EXPECT_EQ(font->getCharWidth(66), 5);    // 4 plus the positive x offset
    // The frame's source height includes the offset above the glyph: 3 + 10 = 13.
    EXPECT_EQ(font->getCharFrame(65)->sourceSize->y, 13);

    // The same image gives the same font whatever description comes with it.
    EXPECT_EQ(QvBitmapFont::fromAngelCode(sheet, "info face=Other size=1"), font);
}

TEST_F(BMFontTest, AFailedReadLeavesNoFontBehind) {
    const auto image = graphic(16, 16, "broken");
    // The last char line has no id, which makes the description invalid, but it follows a valid
    // glyph. The failure thus comes from a description that is partly good.
    const std::string bad =
        "info face=F size=8\ncommon lineHeight=12\nchar id=65 x=0 y=0 width=2 height=2\n"
        "char x=0 y=0 width=2 height=2\n";
    // Both failing calls use the same image as the good call further down, since a font is looked
    // up by its image and anything left over would be found there.
    EXPECT_EQ(thrown([&] { QvBitmapFont::fromAngelCode(image, bad); }), "Invalid font data!");
    EXPECT_EQ(thrown([&] { QvBitmapFont::fromAngelCode(image, "common lineHeight=1\n"); }),
              "Invalid font data: the description has no info section");
    // The next call reads its own description instead of finding a half-filled font.
    const auto font = QvBitmapFont::fromAngelCode(image, "info face=G size=8\ncommon lineHeight=4\n");
    EXPECT_EQ(font->fontName, "G");
    // Exactly one font collection is stored on the image after three calls, so neither failure
    // added an entry.
    EXPECT_EQ(image->getFramesCollections(QvFrameCollectionType::FONT)->size(), 1u);
}

TEST_F(BMFontTest, TheGamesFonts) {
    const auto regular = QvBitmapFont::fromAngelCode("fonts/glasstown.png", "fonts/glasstown.fnt");
    const auto bold = QvBitmapFont::fromAngelCode("fonts/glasstown_bold.png", "fonts/glasstown_bold.fnt");
    // Asking again with the same image id returns the same font object, while the bold image has a
    // font of its own.
    EXPECT_EQ(QvBitmapFont::fromAngelCode("fonts/glasstown.png", "fonts/glasstown.fnt"), regular);
    EXPECT_NE(regular, bold);
    EXPECT_EQ(regular->fontName, "Glasstown");
    EXPECT_TRUE(bold->bold);
    EXPECT_EQ(regular->spaceWidth, 3);
    EXPECT_EQ(bold->spaceWidth, 4);
    EXPECT_EQ(regular->lineHeight, 13);
    EXPECT_EQ(regular->getCharAdvance('H'), 5);
    // The graphic behind the font is marked to persist.
    EXPECT_TRUE(regular->frame->parent->persist);
}

}  // namespace
