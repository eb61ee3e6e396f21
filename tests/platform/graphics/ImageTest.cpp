#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <vector>

#include "platform/graphics/Image.h"

using platform::graphics::Image;

namespace {

std::vector<unsigned char> encodePng(int w, int h, const std::vector<unsigned char>& rgba) {
    std::vector<unsigned char> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<unsigned char>*>(ctx);
            v->insert(v->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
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

}  // namespace
