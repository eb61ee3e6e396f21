#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform::graphics {

/// A decoded picture: width × height straight (not premultiplied) ARGB pixels, 0xAARRGGBB, row by row
/// from the top.
class Image {
public:
    /// Takes width × height pixels as they are; the caller makes the sizes agree.
    Image(int width, int height, std::vector<std::uint32_t> pixels);

    /// Width in pixels.
    int get_width() const { return width_; }
    /// Height in pixels.
    int get_height() const { return height_; }
    /// The pixels, straight ARGB row by row from the top.
    const std::vector<std::uint32_t>& get_pixels() const { return pixels_; }

    /// Decodes PNG bytes. Anything that is not a complete PNG (wrong signature, truncated, no end
    /// chunk, a chunk whose checksum does not match, corrupt, larger than MAX_SIDE on a side or than
    /// MAX_PIXELS in all) gives null.
    static std::shared_ptr<Image> fromBytes(std::span<const unsigned char> bytes);

    /// Widest and tallest picture accepted, so that a damaged header cannot ask for gigabytes.
    static constexpr int MAX_SIDE = 16384;
    /// At most 4096 × 4096 pixels (64 MiB decoded): far above any sheet the game draws, and a tiny
    /// file claiming a huge picture is refused before any of it is decoded.
    static constexpr long long MAX_PIXELS = 4096LL * 4096LL;

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace platform::graphics
