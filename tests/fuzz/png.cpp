#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/graphics/Image.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// The input with the checksum of every whole chunk made right. A mutation seldom keeps one, and a
// file that fails one is refused before the decoder, which would otherwise hardly be reached.
std::vector<unsigned char> pngWithChecksumsMended(const std::uint8_t* data, std::size_t size) {
    std::vector<unsigned char> png(data, data + size);
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = std::size_t{png[at]} << 24 | std::size_t{png[at + 1]} << 16 |
                                   std::size_t{png[at + 2]} << 8 | png[at + 3];
        if (length > png.size() - at - 12) break;
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), png.data() + at + 4, static_cast<uInt>(length + 4));
        unsigned char* end = png.data() + at + 8 + length;
        for (int i = 0; i < 4; ++i) end[i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return png;
}

}  // namespace

QV_FUZZ_TARGET(png) {
    using platform::graphics::Image;
    for (const std::vector<unsigned char>& bytes :
         {std::vector<unsigned char>(data, data + size), pngWithChecksumsMended(data, size)}) {
        auto image = Image::fromBytes(bytes);
        if (image && static_cast<long long>(image->get_width()) * image->get_height() > Image::MAX_PIXELS)
            std::abort();
    }
    return 0;
}
