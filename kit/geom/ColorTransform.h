#pragma once

#include <cstdint>
#include <string>

namespace kit::geom {

/// Per-channel multipliers (default 1) and offsets (default 0, in 0–255 units) applied to straight
/// colour: channel' = channel × multiplier + offset, clamped to 0..255.
class ColorTransform {
public:
    /// Each channel becomes value × multiplier + offset, channels 0..255 and the result clamped; the identity
    /// has multipliers 1 and offsets 0.
    ///@{
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;
    ///@}

    ColorTransform() = default;
    /// The transform of those multipliers and offsets (offsets in 0..255 units).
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
    /// Paints every pixel the colour 0xRRGGBB: RGB offsets from it, RGB multipliers 0; alpha is kept.
    void set_color(std::uint32_t rgb);

    /// Whether the transform leaves every colour as it is.
    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    /// All eight values exactly equal.
    bool equals(const ColorTransform& o) const {
        return redMultiplier == o.redMultiplier && greenMultiplier == o.greenMultiplier &&
               blueMultiplier == o.blueMultiplier && alphaMultiplier == o.alphaMultiplier &&
               redOffset == o.redOffset && greenOffset == o.greenOffset && blueOffset == o.blueOffset &&
               alphaOffset == o.alphaOffset;
    }

    /// The colour a straight ARGB pixel becomes: each channel floor(v × m + o + 0.5), clamped.
    std::uint32_t transformPixel(std::uint32_t argb) const;

    /// "(redMultiplier=1, ..., alphaOffset=0)", every value named, for messages.
    std::string toString() const;

    /// As equals.
    friend bool operator==(const ColorTransform& a, const ColorTransform& b) { return a.equals(b); }
};

}  // namespace kit::geom
