/*
 * Checks a growable byte buffer in which reads and writes share one position, and the byte order
 * applies to the multi-byte calls made after it is set. A read moves the position on, but one that
 * fails leaves it where it was. Decompression replaces the whole content, or changes nothing when
 * it throws.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "kit/errors/EOFError.h"
#include "kit/errors/Error.h"
#include "kit/utils/ByteArray.h"

namespace {

using kit::utils::ByteArray;
using kit::utils::Endian;

// The leading :: on the call picks zlib's function, as this helper hides the name. size goes in as
// the room available and comes back as the bytes used, so the resize drops the unused tail.
std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& in) {
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    std::vector<std::uint8_t> out(size);
    EXPECT_EQ(::compress(out.data(), &size, in.data(), static_cast<uLong>(in.size())), Z_OK);
    out.resize(size);
    return out;
}

TEST(ByteArray, ReadsInBothByteOrders) {
    const std::vector<std::uint8_t> raw{0xFE, 0xDC, 0xBA, 0x98, 0x01, 0x02};
    struct Case {
        Endian endian;
        int s16;
        unsigned u16;
        int s32;
        std::uint32_t u32;
    };
    // The bytes FE DC read as 0xFEDC = 65244, which is 65244 - 65536 = -292 when signed. In
    // little-endian order they are 0xDCFE = 56574, or -8962.
    for (const Case& c : {Case{Endian::BIG, -292, 0xFEDC, -19088744, 0xFEDCBA98u},
                          Case{Endian::LITTLE, -8962, 0xDCFE, -1732584194, 0x98BADCFEu}}) {
        ByteArray b(raw);
        b.set_endian(c.endian);
        EXPECT_EQ(b.readShort(), c.s16);
        b.set_position(0);
        EXPECT_EQ(b.readUnsignedShort(), c.u16);
        b.set_position(0);
        EXPECT_EQ(b.readInt(), c.s32);
        b.set_position(0);
        EXPECT_EQ(b.readUnsignedInt(), c.u32);
        EXPECT_EQ(b.get_position(), 4u);
        EXPECT_EQ(b.readByte(), 1);
        EXPECT_EQ(b.readUnsignedByte(), 2u);
    }
    ByteArray b(raw);
    EXPECT_EQ(b.readByte(), -2);
    b.set_position(0);
    EXPECT_EQ(b.readUnsignedByte(), 0xFEu);
}

TEST(ByteArray, WritesOverwriteAndExtend) {
    ByteArray b;
    b.set_endian(Endian::LITTLE);
    b.writeUnsignedInt(0x11223344u);
    b.writeShort(0xABCD);
    // The order can change in mid-buffer; what is already written stays as it is.
    b.set_endian(Endian::BIG);
    b.writeInt(-2);
    // Only the low eight bits are kept, so 0x1FF is stored as 0xFF.
    b.writeByte(0x1FF);
    EXPECT_EQ(b.bytes(),
              (std::vector<std::uint8_t>{0x44, 0x33, 0x22, 0x11, 0xCD, 0xAB, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF}));
    // Going back overwrites and does not insert: bytes 2 and 3 become 0, the length stays 4 + 2 +
    // 4 + 1 = 11, and byte 4 keeps its 0xCD.
    b.set_position(2);
    b.writeShort(0);
    EXPECT_EQ(b.get_length(), 11u);
    EXPECT_EQ(b.bytes()[2], 0);
    EXPECT_EQ(b.bytes()[4], 0xCD);

    // Writing past the end fills the gap with zeros.
    ByteArray gap;
    gap.set_position(3);
    gap.writeByte(7);
    EXPECT_EQ(gap.bytes(), (std::vector<std::uint8_t>{0, 0, 0, 7}));
}

TEST(ByteArray, TextAndUTFBytes) {
    ByteArray b = ByteArray::fromText("h\xC3\xA9llo");  // "héllo"
    EXPECT_EQ(b.get_length(), 6u);
    EXPECT_EQ(b.get_position(), 0u);
    // The argument counts bytes, not characters: "é" takes two, so three bytes give two letters.
    EXPECT_EQ(b.readUTFBytes(3), "h\xC3\xA9");
    EXPECT_EQ(b.readUTFBytes(3), "llo");
    EXPECT_EQ(b.readUTFBytes(0), "");
}

TEST(ByteArray, ReadingPastTheEndThrowsAndKeepsPosition) {
    ByteArray b(std::vector<std::uint8_t>{1, 2, 3});
    b.set_position(1);
    try {
        // Four bytes from position 1 would end at 5, past the length of 3.
        b.readInt();
        FAIL() << "no EOFError";
    } catch (const kit::errors::EOFError& e) {
        EXPECT_STREQ(e.what(), "End of data: 4 bytes wanted at position 1 of a 3-byte buffer");
    }
    EXPECT_EQ(b.get_position(), 1u);
    EXPECT_THROW(b.readUTFBytes(3), kit::errors::EOFError);
    // The two bytes left can still be read after the failures, and 0x0203 shows that a new buffer
    // starts in big-endian order.
    EXPECT_EQ(b.readUnsignedShort(), 0x0203u);
    EXPECT_THROW(b.readByte(), kit::errors::EOFError);
    // Moving past the end is allowed; the error comes with the read.
    b.set_position(100);
    EXPECT_THROW(b.readUnsignedByte(), kit::errors::EOFError);
    EXPECT_THROW(ByteArray().readShort(), kit::errors::EOFError);
    // Reading nothing is fine anywhere, even past the end of an empty buffer.
    ByteArray empty;
    empty.set_position(5);
    EXPECT_EQ(empty.readUTFBytes(0), "");
}

TEST(ByteArray, UncompressInflatesAndRewinds) {
    std::vector<std::uint8_t> plain;
    for (int i = 0; i < 200000; ++i) plain.push_back(static_cast<std::uint8_t>(i * 7 % 251));
    ByteArray b(compress(plain));
    // The position has no say in where inflating starts: the whole buffer is taken, and reading
    // begins anew at 0.
    b.set_position(5);
    b.uncompress();
    EXPECT_EQ(b.bytes(), plain);
    EXPECT_EQ(b.get_position(), 0u);

    // Exactly at the limit is allowed.
    ByteArray exact(compress(plain));
    exact.uncompress(plain.size());
    EXPECT_EQ(exact.get_length(), plain.size());
}

TEST(ByteArray, UncompressRefusesBrokenAndOversizedData) {
    const std::vector<std::uint8_t> plain(100000, 'a');
    const auto packed = compress(plain);
    auto truncated = packed;
    truncated.resize(truncated.size() / 2);
    auto corrupt = packed;
    // Flipping the first byte spoils the zlib header, whereas the halved copy has a good header
    // and lacks its end.
    corrupt[0] ^= 0xFF;
    struct Case {
        std::vector<std::uint8_t> data;
        std::size_t limit;
        const char* message;
    };
    const Case cases[] = {
        {{},
         ByteArray::DEFAULT_UNCOMPRESS_LIMIT,
         "ByteArray.uncompress: the data is not valid zlib data (it ends before the compressed stream)"},
        {truncated, ByteArray::DEFAULT_UNCOMPRESS_LIMIT,
         "ByteArray.uncompress: the data is not valid zlib data (it ends before the compressed stream)"},
        {corrupt, ByteArray::DEFAULT_UNCOMPRESS_LIMIT,
         "ByteArray.uncompress: the data is not valid zlib data (incorrect header check)"},
        {{'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'},
         ByteArray::DEFAULT_UNCOMPRESS_LIMIT,
         "ByteArray.uncompress: the data is not valid zlib data (incorrect header check)"},
        // A header asking for a preset dictionary: zlib gives no reason of its own.
        {{0x78, 0xBB, 0, 0, 0, 1},
         ByteArray::DEFAULT_UNCOMPRESS_LIMIT,
         "ByteArray.uncompress: the data is not valid zlib data (needs a preset dictionary)"},
        {packed, plain.size() - 1, "ByteArray.uncompress: the data inflates to more than 99999 bytes"},
    };
    for (const Case& c : cases) {
        ByteArray b(c.data);
        // Starting a third of the way in shows up a call that rewinds on failure: for the 8-byte
        // text the position must still be 2 afterwards. The empty case stays at 0.
        b.set_position(static_cast<std::uint32_t>(c.data.size() / 3));
        try {
            b.uncompress(c.limit);
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const kit::errors::Error& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(b.bytes(), c.data);  // unchanged
        EXPECT_EQ(b.get_position(), c.data.size() / 3);
    }
}

}  // namespace
