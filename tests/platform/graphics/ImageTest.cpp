#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics/Image.h"

using platform::graphics::Image;

namespace {

std::vector<unsigned char> encodePng(int w, int h, const std::vector<unsigned char>& rgba, int channels = 4) {
    std::vector<unsigned char> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<unsigned char>*>(ctx);
            v->insert(v->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        },
        &out, w, h, channels, rgba.data(), w * channels);
    return out;
}

TEST(Image, DecodesPngToStraightArgb) {
    auto png = encodePng(2, 1, {255, 0, 0, 255, 16, 32, 48, 128});
    auto image = Image::fromBytes(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->get_width(), 2);
    EXPECT_EQ(image->get_height(), 1);
    EXPECT_EQ(image->get_pixels(), (std::vector<std::uint32_t>{0xFFFF0000u, 0x80102030u}));
}

TEST(Image, BadBytesGiveNone) {
    auto png = encodePng(8, 8, std::vector<unsigned char>(8 * 8 * 4, 200));
    for (std::size_t cut : {std::size_t(0), std::size_t(7), std::size_t(20), png.size() / 2, png.size() - 13})
        EXPECT_FALSE(Image::fromBytes(std::span(png.data(), cut))) << cut;
    auto corrupt = png;
    for (std::size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;
    EXPECT_FALSE(Image::fromBytes(corrupt));
    std::vector<unsigned char> tgaLike{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 0, 1, 2, 3, 4};
    EXPECT_FALSE(Image::fromBytes(tgaLike));  // only PNG is taken
}

// The offset of a chunk of the type in a PNG made by encodePng: its length field.
std::size_t chunkAt(const std::vector<unsigned char>& png, const char* type) {
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = std::size_t{png[at]} << 24 | std::size_t{png[at + 1]} << 16 |
                                   std::size_t{png[at + 2]} << 8 | png[at + 3];
        if (std::equal(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(at + 4))) return at;
        at += 12 + length;
    }
    ADD_FAILURE() << "no " << type;
    return 0;
}

// One byte flipped where the decoder would still make a picture of it. Each must give none.
TEST(Image, AChunkWhoseChecksumDoesNotMatchGivesNone) {
    const auto png = encodePng(4, 4, std::vector<unsigned char>(4 * 4 * 4, 90));
    ASSERT_TRUE(Image::fromBytes(png));
    const std::size_t ihdr = chunkAt(png, "IHDR"), idat = chunkAt(png, "IDAT"), iend = chunkAt(png, "IEND");
    const std::size_t idatLength = iend - idat - 12;
    const struct {
        const char* name;
        std::size_t at;
    } flips[] = {
        {"the header's checksum", ihdr + 8 + 13},
        {"the image data's own checksum, which the decoder skips", idat + 8 + idatLength - 1},
        {"the image data's checksum", idat + 8 + idatLength + 3},
        {"the end chunk's checksum", iend + 8},
    };
    for (const auto& flip : flips) {
        auto bad = png;
        bad[flip.at] ^= 0x01;
        EXPECT_FALSE(Image::fromBytes(bad)) << flip.name;
    }
    // A file that stops after its image data, end chunk and all, is not whole either.
    EXPECT_FALSE(Image::fromBytes(std::span(png.data(), iend)));
}

TEST(Image, EveryChannelLayoutWidensToArgb) {
    struct Case {
        int channels;
        std::vector<unsigned char> data;
        std::vector<std::uint32_t> pixels;
    };
    const Case cases[] = {
        {1, {0, 255}, {0xFF000000u, 0xFFFFFFFFu}},
        {2, {16, 0, 200, 128}, {0x00101010u, 0x80C8C8C8u}},
        {3, {1, 2, 3, 250, 251, 252}, {0xFF010203u, 0xFFFAFBFCu}},
    };
    for (const Case& c : cases) {
        auto image = Image::fromBytes(encodePng(2, 1, c.data, c.channels));
        ASSERT_TRUE(image) << c.channels;
        EXPECT_EQ(image->get_pixels(), c.pixels) << c.channels;
    }
}

TEST(Image, PicturesOverThePixelCapAreRefusedBeforeDecoding) {
    // Within the side limit but above the pixel count: a few kilobytes asking for 64 MiB and more.
    const int w = 4097, h = 4096;
    auto png = encodePng(w, h, std::vector<unsigned char>(static_cast<std::size_t>(w) * h, 0), 1);
    EXPECT_LT(png.size(), 200000u);
    EXPECT_FALSE(Image::fromBytes(png));
}

TEST(Image, AChunkClaimingToRunPastTheFileIsRefusedBeforeDecoding) {
    // A 16 x 16 picture whose second data chunk claims 1.1 GB: the decoder would size a buffer for it.
    auto png = encodePng(16, 16, std::vector<unsigned char>(16 * 16, 7), 1);
    ASSERT_TRUE(Image::fromBytes(png));
    const std::size_t iend = png.size() - 12;
    const unsigned char claim[] = {0x46, 0, 0, 0, 'I', 'D', 'A', 'T', 1, 2, 3, 4};
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(iend), std::begin(claim), std::end(claim));
    EXPECT_FALSE(Image::fromBytes(png));
}

TEST(Image, ALastChunkCutInsideItsChecksumIsRefusedBeforeDecoding) {
    // 58 bytes: after one whole data chunk, a header claiming about 2 GB of data, then three bytes.
    std::ifstream in(std::string(QV_TEST_DATA) + "/platform/fuzz-found/png_idat_length_in_truncated_last_chunk.png",
                     std::ios::binary);
    const std::vector<unsigned char> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(png.size(), 58u);
    EXPECT_FALSE(Image::fromBytes(png));

    // The same cut made to a good file's end chunk.
    auto good = encodePng(4, 4, std::vector<unsigned char>(16, 9), 1);
    ASSERT_TRUE(Image::fromBytes(good));
    const unsigned char claim[] = {0x7F, 0, 0, 0, 'I', 'D', 'A', 'T', 0, 0, 0};
    good.insert(good.end() - 12, std::begin(claim), std::end(claim));
    good.resize(good.size() - 12);
    EXPECT_FALSE(Image::fromBytes(good));
}

}  // namespace
