/*
 * Decodes PNG bytes to pixels with stb_image, and separately reads the header fields without
 * decoding. Both report failure by returning an empty value.
 */
#include <cstring>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "Content.h"

namespace content {

Picture decodePng(const std::string& bytes) {
    Picture pic;
    int n = 0;
    // The final 4 asks for RGBA whatever the file stores, hence four bytes a pixel below.
    unsigned char* data =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &pic.width, &pic.height, &n, 4);
    if (!data) {
        return {};
    }
    pic.rgba.assign(data, data + static_cast<size_t>(pic.width) * pic.height * 4);
    stbi_image_free(data);
    return pic;
}

PngHeader pngHeader(const std::string& bytes) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 29 bytes reach the end of the IHDR data: signature 8, length 4, type 4, fields 13.
    if (bytes.size() < 29 || std::memcmp(bytes.data(), signature, 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {};
    }
    auto be32 = [&](size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
        return int((unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3]);
    };
    return {be32(16), be32(20), static_cast<unsigned char>(bytes[24]), static_cast<unsigned char>(bytes[25])};
}

}  // namespace content
