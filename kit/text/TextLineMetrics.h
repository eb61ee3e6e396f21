#pragma once

namespace kit::text {

/// Measures of one laid-out line, in the field's pixels: `x` is where the line's first character
/// starts (inset, margins, indent and alignment included), `height` is ascent + descent + leading.
struct TextLineMetrics {
    /// Left of the line's first glyph in the field, in pixels.
    double x = 0;
    /// Width of the line's glyphs, in pixels.
    double width = 0;
    /// ascent + descent + leading.
    double height = 0;
    /// Above the baseline, in pixels.
    double ascent = 0;
    /// Below the baseline, in pixels.
    double descent = 0;
    /// Extra space below the line, in pixels.
    double leading = 0;
};

}  // namespace kit::text
