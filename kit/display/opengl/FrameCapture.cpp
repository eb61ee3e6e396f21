/*
 * Turns a bitmap into PNG bytes in memory and can write those bytes to a file. The file is opened
 * after the encoding, and only when there are bytes, so a bitmap without pixels leaves an existing
 * file as it was.
 */
#include "kit/display/opengl/FrameCapture.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>

#include "kit/display/BitmapData.h"

namespace kit::display::opengl {

std::vector<std::uint8_t> FrameCapture::encodePNG(const BitmapData& bitmap) {
    int w = bitmap.get_width(), h = bitmap.get_height();
    std::vector<std::uint8_t> out;
    if (w <= 0 || h <= 0) return out;
    std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
    std::uint8_t* p = rgba.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 4) {
            std::uint32_t c = bitmap.getPixel32(x, y);
            // getPixel32 has alpha in the top byte, while PNG takes red, green, blue, alpha:
            // 0x80FF0000 is stored as FF 00 00 80.
            p[0] = std::uint8_t(c >> 16), p[1] = std::uint8_t(c >> 8), p[2] = std::uint8_t(c),
            p[3] = std::uint8_t(c >> 24);
        }
    // When stb fails to encode it does not call back, so out stays empty and writePNG answers
    // false.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* d = static_cast<const std::uint8_t*>(data);
            bytes->insert(bytes->end(), d, d + size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

bool FrameCapture::writePNG(const BitmapData& bitmap, const std::string& path) {
    std::vector<std::uint8_t> png = encodePNG(bitmap);
    if (png.empty()) {
        errno = EINVAL;
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // A full disk often shows only when the buffer goes out, at the close: that counts too.
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose may set errno itself, so the write's own error is kept and put back below.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written) errno = writeError;
    return written && closed;
}

}  // namespace kit::display::opengl
