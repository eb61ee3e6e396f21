/*
 * Blends one straight ARGB pixel onto another. The plain modes go to the integer arithmetic of
 * over(); the others are worked out in floating point as a result alpha and a premultiplied
 * colour, which is divided by that alpha and rounded to bytes at the end.
 */
#include "kit/display/PixelOps.h"

#include <algorithm>
#include <cmath>

namespace kit::display {

namespace {

// Rounds a 0..1 value to the nearest byte and clamps it: 0.5 gives floor(128.0) = 128. The negated
// test also sends NaN to 0.
std::uint32_t toByte(double v) {
    double r = std::floor(v * 255 + 0.5);
    if (!(r > 0)) return 0;
    if (r >= 255) return 255;
    return static_cast<std::uint32_t>(r);
}

// The separable blend functions on straight colour in 0..1.
double separable(BlendMode mode, double s, double d) {
    switch (mode) {
        case BlendMode::MULTIPLY:
            return s * d;
        case BlendMode::SCREEN:
            return s + d - s * d;
        case BlendMode::OVERLAY:
            return d <= 0.5 ? 2 * s * d : 1 - 2 * (1 - s) * (1 - d);
        case BlendMode::HARDLIGHT:
            return s <= 0.5 ? 2 * s * d : 1 - 2 * (1 - s) * (1 - d);
        case BlendMode::DARKEN:
            return std::min(s, d);
        case BlendMode::LIGHTEN:
            return std::max(s, d);
        case BlendMode::DIFFERENCE:
            return std::abs(s - d);
        default:
            return s;
    }
}

}  // namespace

std::uint32_t PixelOps::blend(BlendMode mode, std::uint32_t src, std::uint32_t dst) {
    switch (mode) {
        case BlendMode::NORMAL:
        case BlendMode::LAYER:
        case BlendMode::SHADER:
            return over(src, dst);
        default:
            break;
    }
    double sa = (src >> 24) / 255.0, da = (dst >> 24) / 255.0;
    double s[3], d[3];
    for (int i = 0; i < 3; ++i) {
        s[i] = ((src >> (16 - 8 * i)) & 0xFF) / 255.0;
        d[i] = ((dst >> (16 - 8 * i)) & 0xFF) / 255.0;
    }
    double ra = 0, rp[3] = {0, 0, 0};  // result alpha and premultiplied colour
    switch (mode) {
        case BlendMode::ADD:
            ra = std::min(1.0, sa + da);
            for (int i = 0; i < 3; ++i) rp[i] = std::min(1.0, s[i] * sa + d[i] * da);
            break;
        case BlendMode::SUBTRACT:
            // The destination's alpha is kept, so multiplying by da here cancels in the final
            // division.
            ra = da;
            for (int i = 0; i < 3; ++i) rp[i] = std::max(0.0, d[i] - s[i] * sa) * da;
            break;
        case BlendMode::INVERT:
            ra = da;
            for (int i = 0; i < 3; ++i) rp[i] = (d[i] * (1 - sa) + (1 - d[i]) * sa) * da;
            break;
        case BlendMode::ALPHA:
            ra = da * sa;
            for (int i = 0; i < 3; ++i) rp[i] = d[i] * ra;
            break;
        case BlendMode::ERASE:
            ra = da * (1 - sa);
            for (int i = 0; i < 3; ++i) rp[i] = d[i] * ra;
            break;
        // A mode without a formula of its own gets s back from separable(), which reduces this to
        // source over. MULTIPLY of two opaque 0x80 channels gives 0.502 * 0.502 = 0.252, byte 64.
        default:  // separable modes
            ra = sa + da - sa * da;
            for (int i = 0; i < 3; ++i)
                rp[i] = (1 - da) * s[i] * sa + (1 - sa) * d[i] * da + sa * da * separable(mode, s[i], d[i]);
            break;
    }
    std::uint32_t a = toByte(ra);
    // Keeps the division below away from a zero alpha; an alpha that rounds to 0 also drops its
    // colour.
    if (a == 0) return 0;
    double alphaExact = ra;
    std::uint32_t out = a << 24;
    for (int i = 0; i < 3; ++i) out |= toByte(std::min(1.0, rp[i] / alphaExact)) << (16 - 8 * i);
    return out;
}

}  // namespace kit::display
