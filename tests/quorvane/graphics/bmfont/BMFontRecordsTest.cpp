/*
 * Checks the record types of a bitmap font description one at a time, each read from a text line,
 * an XML element or a binary block. The text and XML tests are mostly about what a field becomes
 * when its value is absent, malformed or repeated. The binary tests build each block by hand with
 * a helper that writes the size field, adds the payload and rewinds, so that a reader starts at
 * the size. All tests share the graphics fixture, and some capture the warning log to see which
 * omissions are reported.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/errors/EOFError.h"
#include "kit/utils/ByteArray.h"
#include "quorvane/graphics/frames/bmfont/BMFontChar.h"
#include "quorvane/graphics/frames/bmfont/BMFontCommon.h"
#include "quorvane/graphics/frames/bmfont/BMFontInfo.h"
#include "quorvane/graphics/frames/bmfont/BMFontKerning.h"
#include "quorvane/graphics/frames/bmfont/BMFontPage.h"
#include "runtime/Error.h"
#include "runtime/Xml.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"
#include "tests/support/Thrown.h"

using namespace quorvane::graphics::frames::bmfont;
using kit::utils::ByteArray;

namespace {

// A little-endian block: the size field, then the bytes given.
ByteArray sizedBlock(std::int32_t size, const std::vector<std::uint8_t>& bytes) {
    ByteArray b;
    // The byte order has to be set before the size is written, or the four bytes of the size field
    // would be laid out in the array's default order.
    b.set_endian(kit::utils::Endian::LITTLE);
    b.writeInt(size);
    for (std::uint8_t v : bytes) b.writeByte(v);
    // Writing leaves the position at the end; without the rewind a reader would find no data left.
    b.set_position(0);
    return b;
}

using qvtest::thrown;

class BMFontRecords : public qvtest::GraphicsTest {};

TEST_F(BMFontRecords, TextDefaultsAndConversions) {
    // A value without digits reads as 0, while a missing key leaves the default of -1.
    EXPECT_EQ(BMFontInfo::fromText("size=abc").size, 0);
    EXPECT_EQ(BMFontInfo::fromText("face=x").size, -1);
    struct Flag {
        const char* value;
        bool bold;
    };
    // Just the exact text "0" turns the flag off; "00" and an empty value still count as true.
    for (const Flag& f :
         {Flag{"0", false}, Flag{"1", true}, Flag{"false", true}, Flag{"", true}, Flag{"00", true}})
        EXPECT_EQ(BMFontInfo::fromText(std::string("bold=") + f.value).bold, f.bold) << f.value;

    // Lists may be shorter than the record: padding=1,2 fills up and right and leaves down and
    // left at 0. Further down, a fifth padding entry is ignored and blanks around the entries do
    // no harm. The stretch value 0x64 is hexadecimal for 100.
    const BMFontInfo a = BMFontInfo::fromText("padding=1,2 spacing=3 stretchH=0x64");
    EXPECT_EQ((std::vector<int>{a.padding.up, a.padding.right, a.padding.down, a.padding.left}),
              (std::vector<int>{1, 2, 0, 0}));
    EXPECT_EQ(a.spacing.x, 3);
    EXPECT_EQ(a.spacing.y, 0);
    EXPECT_EQ(a.stretchH, 100);
    const BMFontPadding five = BMFontPadding::fromString(" 1, 2, 3, 4, 5");
    EXPECT_EQ((std::vector<int>{five.up, five.right, five.down, five.left}), (std::vector<int>{1, 2, 3, 4}));

    // A text line without an amount gives -1, whereas a record built directly from two ids starts
    // at 0.
    EXPECT_EQ(BMFontKerning::fromText("first=65 second=66").amount, -1);
    EXPECT_EQ((BMFontKerning{65, 66}).amount, 0);
    // When a key is repeated the last value wins.
    const BMFontChar c = BMFontChar::fromText("id=65 id=66 y=2");
    EXPECT_EQ(c.id, 66);
    EXPECT_EQ(c.x, -1);

    // An unknown key is reported for a char line but not for an info line, which is why two calls
    // leave one message. Neither call fails.
    qvtest::LogCapture warnings(quorvane::QvG::log->styles->warning);
    EXPECT_EQ(BMFontChar::fromText("id=70 foo=1").id, 70);
    BMFontInfo::fromText("foo=1");
    EXPECT_EQ(warnings.messages, std::vector<std::string>{"Unexpected font char attribute: foo=1"});
}

TEST_F(BMFontRecords, XmlAccessPerField) {
    const auto doc = runtime::Xml::parse(
        R"(<f><char id="1" x="2" y="3" width="4" height="5"/><char id="1" x="2" y="3" width="4" xoffset="9"/>)"
        R"(<info face="F" size="8" padding=""/><common lineHeight="9"/>)"
        R"(<chars><char id="1" x="0" y="0" width="1" height="1"/><kerning first="1" second="2" amount="3"/>)"
        R"(<char id="2" x="0" y="0" width="1" height="1"/></chars></f>)");
    const pugi::xml_node f = doc->first_child();
    const BMFontChar c = BMFontChar::fromXml(f.child("char"));
    EXPECT_EQ(c.page, -1);
    EXPECT_EQ(c.chnl, -1);
    EXPECT_EQ(c.xadvance, 0);
    // The second char element has no height, and that attribute is required: its absence throws,
    // unlike page or chnl above, which fall back to -1.
    EXPECT_EQ(thrown([&] { BMFontChar::fromXml(f.child("char").next_sibling("char")); }),
              "char is missing attribute height");

    const BMFontInfo info = BMFontInfo::fromXml(f.child("info"));
    EXPECT_EQ(info.padding.up + info.padding.right + info.padding.down + info.padding.left, 0);
    qvtest::LogCapture warnings(quorvane::QvG::log->styles->warning);
    const BMFontCommon common = BMFontCommon::fromXml(f.child("common"));
    // A missing scaleW or scaleH falls back to 1 with a warning each, while a missing base becomes
    // -1 without one.
    EXPECT_EQ(common.scaleW, 1);
    EXPECT_EQ(common.base, -1);
    EXPECT_EQ(warnings.messages, (std::vector<std::string>{"common is missing attribute scaleW",
                                                           "common is missing attribute scaleH"}));
    // The kerning element between the two chars is passed over, so the list holds two records.
    EXPECT_EQ(BMFontChar::listFromXml(f.child("chars")).size(), 2u);
}

TEST_F(BMFontRecords, BinaryBlocks) {
    // size 20: 14 fixed bytes, a five-byte face and its terminator
    ByteArray info =
        sizedBlock(20, {0xF6, 0xFF, 0x90, 128, 100, 0, 2, 1, 2, 3, 4, 5, 6, 7, 'H', 'e', 'l', 'l', 'o', 0});
    const BMFontInfo i = BMFontInfo::fromBytes(info);
    // The bytes 0xF6 0xFF are the little-endian 16-bit value 0xFFF6, which is -10 when read as
    // signed.
    EXPECT_EQ(i.size, -10);
    // The flag byte 0x90 has two bits set, 0x80 and 0x10, and these give smooth and bold.
    EXPECT_TRUE(i.smooth && i.bold);
    EXPECT_FALSE(i.unicode || i.italic || i.fixedHeight);
    EXPECT_EQ(i.charset, std::string("\xC2\x80"));  // the character of code 128
    EXPECT_EQ(i.face, "Hello");
    EXPECT_EQ(i.padding.left, 4);
    EXPECT_EQ(i.spacing.y, 6);
    EXPECT_EQ(i.outline, 7);
    // The reader must end exactly after the block, here at 4 + 20 = 24 bytes, because the next
    // block of a file would start there.
    EXPECT_EQ(info.get_position(), info.get_length());
    ByteArray noCharset = sizedBlock(15, {0, 0, 0, 0, 100, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(BMFontInfo::fromBytes(noCharset).charset, "");
    // A size below the fixed part never reads a negative length.
    ByteArray small = sizedBlock(3, {0, 0, 0, 0, 100, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    // The payload has the same length as the one that was read without error just before. What
    // differs is the declared size of 3, which is 11 less than the 14 fixed bytes.
    EXPECT_THROW(BMFontInfo::fromBytes(small), kit::errors::EOFError);

    // No payload follows the size field, so getting this message and not an end-of-data error
    // shows that the size is checked before the fields are read.
    ByteArray common14 = sizedBlock(14, {});
    EXPECT_EQ(thrown([&] { BMFontCommon::fromBytes(common14); }),
              "Invalid block size for common block. Expected 15 got 14");
    for (const auto& [flags, packed] : {std::pair<std::uint8_t, bool>{0x01, false}, {0x02, true}}) {
        ByteArray common = sizedBlock(15, {10, 0, 8, 0, 16, 0, 8, 0, 1, 0, flags, 1, 2, 3, 4});
        const BMFontCommon c = BMFontCommon::fromBytes(common);
        EXPECT_EQ(c.packed, packed) << int(flags);
        EXPECT_EQ(c.blueChnl, 4);
    }

    // Each name takes five characters and a terminator, so 12 bytes hold two pages. The block
    // carries no ids; they come from the position in the list.
    ByteArray pages = sizedBlock(12, {'a', '.', 'p', 'n', 'g', 0, 'b', '.', 'p', 'n', 'g', 0});
    const auto p = BMFontPage::listFromBytes(pages);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].id, 1);
    EXPECT_EQ(p[1].file, "b.png");
    ByteArray noPages = sizedBlock(0, {});
    EXPECT_TRUE(BMFontPage::listFromBytes(noPages).empty());

    std::vector<std::uint8_t> two;
    for (int k = 0; k < 2; ++k)
        for (std::uint8_t v : {65, 0, 0, 0, 0x00, 0x80, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 255, 255})
            two.push_back(v);
    // One record takes 20 bytes, so a size of 40 means two. The x bytes 0x00 0x80 form 0x8000, the
    // lowest signed 16-bit value, while page and chnl are unsigned and keep 255.
    ByteArray chars = sizedBlock(40, two);
    const auto c = BMFontChar::listFromBytes(chars);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].x, -32768);
    EXPECT_EQ(c[1].page, 255);
    EXPECT_EQ(c[1].chnl, 255);
    EXPECT_FALSE(c[1].letter);
    ByteArray noChars = sizedBlock(0, {});
    EXPECT_TRUE(BMFontChar::listFromBytes(noChars).empty());
}

}  // namespace
