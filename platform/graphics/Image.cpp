#include "platform/graphics/Image.h"

#include <stb_image.h>
#include <zlib.h>

#include <climits>
#include <cstring>

namespace platform::graphics {

namespace {

std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Whether the image data stays within limit bytes once inflated. The decoder grows its buffer for
// whatever the compressed stream yields, so a small damaged file could otherwise ask for gigabytes
// for a picture of a few pixels; so could a chunk that claims to run past the end of the file. A
// broken stream ends the count: the decoder then refuses the file itself.
bool inflatesWithin(std::span<const unsigned char> bytes, std::size_t limit) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    unsigned char scratch[16384];
    std::size_t total = 0;
    bool within = true, ended = false;
    // Every chunk whose header fits is looked at, the last one too when its CRC is cut off: the
    // decoder reads such a header and sizes its buffer from the length before reading the data.
    for (std::size_t at = 8; within && at + 8 <= bytes.size();) {
        const std::uint32_t length = bigEndian32(bytes.data() + at);
        if (bytes.size() - at < 12 || length > bytes.size() - at - 12) {
            within = false;
            break;
        }
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) break;
        const bool idat = std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0;
        if (idat && !ended) {
            z.next_in = const_cast<unsigned char*>(bytes.data() + at + 8);
            z.avail_in = length;
            while (z.avail_in > 0 && within) {
                z.next_out = scratch;
                z.avail_out = sizeof scratch;
                const int status = inflate(&z, Z_NO_FLUSH);
                total += sizeof scratch - z.avail_out;
                within = total <= limit;
                if (status == Z_STREAM_END || (status != Z_OK && status != Z_BUF_ERROR)) {
                    ended = true;
                    break;
                }
                if (status == Z_BUF_ERROR && z.avail_out != 0) break;
            }
        }
        at += 12 + std::size_t{length};
    }
    inflateEnd(&z);
    return within;
}

// Whether every chunk up to the end chunk is whole and matches its checksum. The decoder checks
// none, so a flipped byte in the header or the image data would give a wrong picture, not none.
bool chunksIntact(std::span<const unsigned char> bytes) {
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = bigEndian32(bytes.data() + at);
        if (length > bytes.size() - at - 12) return false;
        const unsigned char* typeAndData = bytes.data() + at + 4;
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), typeAndData, static_cast<uInt>(length) + 4);
        if (crc != bigEndian32(typeAndData + 4 + length)) return false;
        if (std::memcmp(typeAndData, "IEND", 4) == 0) return true;
        at += 12 + std::size_t{length};
    }
    return false;
}

}  // namespace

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
    if (!chunksIntact(bytes)) return nullptr;

    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &channels)) return nullptr;
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) return nullptr;
    if (static_cast<long long>(w) * h > MAX_PIXELS) return nullptr;
    // At most eight bytes a pixel and a filter byte a row, twice over for interlaced passes.
    const std::size_t rawLimit =
        2 * static_cast<std::size_t>(h) * (1 + 8 * static_cast<std::size_t>(w)) + 4096;
    if (!inflatesWithin(bytes, rawLimit)) return nullptr;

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
