/*
 * Combines colour transforms and applies them to packed ARGB pixels. A pixel is split into bytes,
 * each byte goes through channel for scaling, rounding and clamping, and the results are packed
 * again. Combining works on the unrounded, unclamped doubles, so rounding happens only when a
 * pixel or a colour is produced.
 */
#include "kit/geom/ColorTransform.h"

#include <cmath>

#include "runtime/Std.h"

namespace kit::geom {

namespace {
std::uint32_t channel(std::uint32_t value, double multiplier, double offset) {
    // Adding 0.5 before floor rounds halves up: 255 with multiplier 0.5 gives 127.5, which becomes
    // 128.
    double v = std::floor(value * multiplier + offset + 0.5);
    if (!(v > 0)) return 0;  // NaN and negatives
    if (v >= 255) return 255;
    return static_cast<std::uint32_t>(v);
}

std::uint32_t offsetByte(double offset) {
    double v = std::floor(offset + 0.5);
    // Negated so that NaN also returns here; casting it to an integer would be undefined.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<std::uint32_t>(v);
}
}  // namespace

void ColorTransform::concat(const ColorTransform& s) {
    // The offsets come before the multipliers so that passing this same object also works:
    // multiplier 2 with offset 10 becomes multiplier 4 with offset 30.
    redOffset = redOffset * s.redMultiplier + s.redOffset;
    greenOffset = greenOffset * s.greenMultiplier + s.greenOffset;
    blueOffset = blueOffset * s.blueMultiplier + s.blueOffset;
    alphaOffset = alphaOffset * s.alphaMultiplier + s.alphaOffset;
    redMultiplier *= s.redMultiplier;
    greenMultiplier *= s.greenMultiplier;
    blueMultiplier *= s.blueMultiplier;
    alphaMultiplier *= s.alphaMultiplier;
}

std::uint32_t ColorTransform::get_color() const {
    return offsetByte(redOffset) << 16 | offsetByte(greenOffset) << 8 | offsetByte(blueOffset);
}

void ColorTransform::set_color(std::uint32_t rgb) {
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

std::uint32_t ColorTransform::transformPixel(std::uint32_t argb) const {
    std::uint32_t a = channel(argb >> 24, alphaMultiplier, alphaOffset);
    // A fully transparent result drops its colour too, so colour offsets leave no RGB behind in an
    // invisible pixel.
    if (a == 0) return 0;
    return a << 24 | channel((argb >> 16) & 0xFF, redMultiplier, redOffset) << 16 |
           channel((argb >> 8) & 0xFF, greenMultiplier, greenOffset) << 8 |
           channel(argb & 0xFF, blueMultiplier, blueOffset);
}

std::string ColorTransform::toString() const {
    return "(redMultiplier=" + runtime::Std::floatText(redMultiplier) +
           ", greenMultiplier=" + runtime::Std::floatText(greenMultiplier) +
           ", blueMultiplier=" + runtime::Std::floatText(blueMultiplier) +
           ", alphaMultiplier=" + runtime::Std::floatText(alphaMultiplier) +
           ", redOffset=" + runtime::Std::floatText(redOffset) +
           ", greenOffset=" + runtime::Std::floatText(greenOffset) +
           ", blueOffset=" + runtime::Std::floatText(blueOffset) +
           ", alphaOffset=" + runtime::Std::floatText(alphaOffset) + ")";
}

}  // namespace kit::geom
