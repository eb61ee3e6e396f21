#pragma once

#include <cstdint>

#include "kit/display/BlendMode.h"

namespace kit::display {

/// Pixel arithmetic shared by the bitmap operations. Pixels are 0xAARRGGBB; "straight" means the
/// colour is not multiplied by alpha (the API form), "premultiplied" is the form Cairo and textures use.
struct PixelOps {
    /// The alpha byte of an ARGB pixel.
    static std::uint32_t alpha(std::uint32_t p) { return p >> 24; }

    /// Straight source over straight destination, exact to the nearest byte: an opaque source replaces,
    /// a transparent one leaves the destination as it was, and so does any source over nothing.
    static std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
        std::uint32_t sa = src >> 24;
        if (sa == 255) return src;
        if (sa == 0) return dst;
        std::uint32_t da = dst >> 24;
        if (da == 0) return src;
        // Alpha and premultiplied colour, both scaled by 255².
        std::uint32_t A = sa * 255 + da * (255 - sa);
        auto mix = [&](int shift) {
            std::uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
            std::uint32_t C = s * sa * 255 + d * da * (255 - sa);
            return (2 * C + A) / (2 * A);
        };
        return ((A + 127) / 255) << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
    }

    /// Straight source combined with straight destination by a blend mode (null: NORMAL).
    static std::uint32_t blend(BlendMode mode, std::uint32_t src, std::uint32_t dst);

    /// A straight ARGB pixel premultiplied (colour × alpha, rounded); alpha 0 gives 0.
    static std::uint32_t premultiply(std::uint32_t p) {
        std::uint32_t a = p >> 24;
        if (a == 255) return p;
        if (a == 0) return 0;
        auto m = [&](int shift) { return (((p >> shift) & 0xFF) * a + 127) / 255; };
        return a << 24 | m(16) << 16 | m(8) << 8 | m(0);
    }

    /// A premultiplied ARGB pixel made straight (colour ÷ alpha, rounded, at most 255); alpha 0 gives 0.
    static std::uint32_t unpremultiply(std::uint32_t p) {
        std::uint32_t a = p >> 24;
        if (a == 255) return p;
        if (a == 0) return 0;
        auto u = [&](int shift) {
            std::uint32_t v = (((p >> shift) & 0xFF) * 255 + a / 2) / a;
            return v > 255 ? 255u : v;
        };
        return a << 24 | u(16) << 16 | u(8) << 8 | u(0);
    }
};

}  // namespace kit::display
