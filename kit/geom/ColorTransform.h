#pragma once

#include <cstdint>
#include <string>

namespace kit::geom {

/// Per-channel multipliers (default 1) and offsets (default 0, in 0–255 units) applied to straight
/// colour: channel' = channel × multiplier + offset, clamped to 0..255.
class ColorTransform {
public:
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double redMultiplier, double greenMultiplier = 1, double blueMultiplier = 1,
                   double alphaMultiplier = 1, double redOffset = 0, double greenOffset = 0,
                   double blueOffset = 0, double alphaOffset = 0)
        : redMultiplier(redMultiplier),
          greenMultiplier(greenMultiplier),
          blueMultiplier(blueMultiplier),
          alphaMultiplier(alphaMultiplier),
          redOffset(redOffset),
          greenOffset(greenOffset),
          blueOffset(blueOffset),
          alphaOffset(alphaOffset) {}

    /// Applies `second` after this transform, storing the combination here.
    void concat(const ColorTransform& second);

    /// The RGB offsets as one colour; setting it makes the RGB multipliers 0.
    std::uint32_t get_color() const;
    void set_color(std::uint32_t rgb);

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    bool equals(const ColorTransform& o) const {
        return redMultiplier == o.redMultiplier && greenMultiplier == o.greenMultiplier &&
               blueMultiplier == o.blueMultiplier && alphaMultiplier == o.alphaMultiplier &&
               redOffset == o.redOffset && greenOffset == o.greenOffset && blueOffset == o.blueOffset &&
               alphaOffset == o.alphaOffset;
    }

    /// The colour a straight ARGB pixel becomes: each channel floor(v × m + o + 0.5), clamped.
    std::uint32_t transformPixel(std::uint32_t argb) const;

    std::string toString() const;

    friend bool operator==(const ColorTransform& a, const ColorTransform& b) { return a.equals(b); }
};

}  // namespace kit::geom
