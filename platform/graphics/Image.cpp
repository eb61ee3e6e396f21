#include "platform/graphics/Image.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

namespace platform::graphics {

Image::Image(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

std::shared_ptr<Image> Image::fromBytes(std::span<const unsigned char> bytes) {
    // Only PNG: stb_image also guesses formats without a signature, which would turn random bytes
    // into a picture.
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < sizeof signature || std::memcmp(bytes.data(), signature, sizeof signature) != 0)
        return nullptr;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    int len = static_cast<int>(bytes.size());

    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &channels)) return nullptr;
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) return nullptr;

    unsigned char* rgba = stbi_load_from_memory(bytes.data(), len, &w, &h, &channels, 4);
    if (!rgba) return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const unsigned char* p = rgba + i * 4;
        pixels[i] = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    stbi_image_free(rgba);
    return std::make_shared<Image>(w, h, std::move(pixels));
}

}  // namespace platform::graphics
