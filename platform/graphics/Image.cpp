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
    if (static_cast<long long>(w) * h > MAX_PIXELS) return nullptr;

    // Decoded in the file's own channels and widened straight into the pixels: one full-size copy
    // fewer than asking the decoder for four channels.
    unsigned char* raw = stbi_load_from_memory(bytes.data(), len, &w, &h, &channels, 0);
    if (!raw) return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const std::size_t step = static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const unsigned char* p = raw + i * step;
        std::uint32_t a = 255, r, g, b;
        switch (channels) {
            case 1:
                r = g = b = p[0];
                break;
            case 2:
                r = g = b = p[0];
                a = p[1];
                break;
            case 3:
                r = p[0], g = p[1], b = p[2];
                break;
            default:
                r = p[0], g = p[1], b = p[2], a = p[3];
                break;
        }
        pixels[i] = a << 24 | r << 16 | g << 8 | b;
    }
    stbi_image_free(raw);
    return std::make_shared<Image>(w, h, std::move(pixels));
}

}  // namespace platform::graphics
