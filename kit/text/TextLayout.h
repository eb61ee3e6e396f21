#pragma once

#include <string>
#include <vector>

#include "kit/text/FormatRuns.h"
#include "kit/text/TextFormat.h"

namespace kit::text {

class FontFace;

/// Lays a formatted text out in a field: shapes it with HarfBuzz, breaks it into lines, aligns the
/// lines and places every glyph. Positions are in the field's own pixels, before scrolling; the
/// field's 2-pixel inset is included.
class TextLayout {
public:
    /// The field's inset on every side, in pixels.
    static constexpr double GUTTER = 2;

    /// What a layout is built from; the pointers must stay valid during build only.
    struct Input {
        /// The text, one code point a character.
        const std::u32string* chars = nullptr;
        /// The formats of the characters.
        const FormatRuns* runs = nullptr;
        const TextFormat* defaultFormat = nullptr;  ///< complete; gives the metrics of an empty text
        double width = 0;                           ///< the field's width
        /// Break lines at the width; off, only line breaks end lines.
        bool wordWrap = false;
        bool widthFollowsText = false;  ///< the field's width becomes the text's (auto-size without wrap)
        /// Installed fonts may stand in for names not registered in FontLibrary.
        bool allowDeviceFonts = false;
    };

    /// One laid-out line.
    struct Line {
        /// Index of its first character.
        int offset = 0;
        int length = 0;  ///< characters, the line break that ends it included
        /// Left of its first glyph, alignment and margins applied.
        double x = 0;
        /// Its top; the baseline is at y + ascent.
        double y = 0;
        /// Width of its glyphs, in pixels.
        double width = 0;
        /// Above the baseline: the largest of its fonts', in pixels.
        double ascent = 0;
        /// Below the baseline: the largest of its fonts', in pixels.
        double descent = 0;
        /// Extra space below the line before the next one, in pixels: the largest of its formats', maybe
        /// negative.
        double leading = 0;
        /// The room the line takes: ascent, descent and leading.
        double height() const { return ascent + descent + leading; }
    };

    /// A shaped glyph: its index in the face, x from the field's left, y the baseline.
    struct Glyph {
        /// The glyph's index in its face.
        unsigned long index = 0;
        /// From the field's left.
        double x = 0;
        /// The baseline.
        double y = 0;
    };

    /// Glyphs of one line drawn in one face, size and colour.
    struct GlyphRun {
        /// The face; lives in FontLibrary for the program's run.
        FontFace* face = nullptr;
        /// Font size in pixels.
        double size = 0;
        /// 0xRRGGBB.
        int color = 0;
        /// Index of the line in lines().
        int line = 0;
        /// The glyphs in drawing order.
        std::vector<Glyph> glyphs;
    };

    /// One stroke of underlined text on one line.
    struct Underline {
        /// Index of the line in lines().
        int line = 0;
        /// Left end.
        double x = 0;
        double y = 0;  ///< top of the stroke
        /// Length, in pixels.
        double width = 0;
        /// Height of the stroke, in pixels.
        double thickness = 1;
        /// 0xRRGGBB.
        int color = 0;
    };

    /// The hollow box that stands for a character its font lacks, when the font's own glyph for
    /// such characters has no ink.
    struct Box {
        /// Index of the line in lines().
        int line = 0;
        /// Left of the outline, in whole pixels.
        double x = 0;
        double y = 0;  ///< top of the outline
        /// The outline's outer size, in pixels.
        double width = 0;
        double height = 0;  ///< the outline's outer height, in pixels
        /// Width of the outline's lines, in pixels.
        double stroke = 1;
        /// 0xRRGGBB.
        int color = 0;
    };

    /// Lays the text out afresh, replacing the previous layout.
    void build(const Input& input);

    /// The lines, top to bottom; at least one, even for no text.
    const std::vector<Line>& lines() const { return lines_; }
    /// The glyph runs in text order, one per line and style.
    const std::vector<GlyphRun>& glyphRuns() const { return glyphRuns_; }
    /// The underline strokes, in text order.
    const std::vector<Underline>& underlines() const { return underlines_; }
    /// The boxes of the characters drawn as one, in text order.
    const std::vector<Box>& boxes() const { return boxes_; }

    /// Characters laid out; the index range of charX, charWidth and lineOfChar.
    int length() const { return static_cast<int>(charX_.size()); }
    /// The character's left, in field pixels; index below length().
    double charX(int index) const { return charX_[index]; }
    /// The character's advance in pixels; index below length().
    double charWidth(int index) const { return charWidth_[index]; }
    /// Index of the character's line; index below length().
    int lineOfChar(int index) const { return charLine_[index]; }
    /// Whether the character is a line break (`\n` or `\r`); false outside the text.
    bool isLineBreak(int index) const;

    /// Width of the widest line, in pixels.
    double textWidth() const { return textWidth_; }
    /// From the first line's top to the last one's bottom (its leading left out), in pixels.
    double textHeight() const { return textHeight_; }
    /// The width the lines were aligned in: the given width, or the text's when it follows the text.
    double fieldWidth() const { return fieldWidth_; }

private:
    struct Style;
    struct Builder;

    std::vector<Line> lines_;
    std::vector<GlyphRun> glyphRuns_;
    std::vector<Underline> underlines_;
    std::vector<Box> boxes_;
    std::vector<double> charX_;
    std::vector<double> charWidth_;
    std::vector<int> charLine_;
    std::u32string chars_;
    double textWidth_ = 0;
    double textHeight_ = 0;
    double fieldWidth_ = 0;
};

}  // namespace kit::text
