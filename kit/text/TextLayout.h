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
    static constexpr double GUTTER = 2;

    struct Input {
        const std::u32string* chars = nullptr;
        const FormatRuns* runs = nullptr;
        const TextFormat* defaultFormat = nullptr;  ///< complete; gives the metrics of an empty text
        double width = 0;                           ///< the field's width
        bool wordWrap = false;
        bool widthFollowsText = false;  ///< the field's width becomes the text's (auto-size without wrap)
        bool allowDeviceFonts = false;
    };

    struct Line {
        int offset = 0;
        int length = 0;  ///< characters, the line break that ends it included
        double x = 0;
        double y = 0;
        double width = 0;
        double ascent = 0;
        double descent = 0;
        double leading = 0;
        double height() const { return ascent + descent + leading; }
    };

    /// A shaped glyph: its index in the face, x from the field's left, y the baseline.
    struct Glyph {
        unsigned long index = 0;
        double x = 0;
        double y = 0;
    };

    struct GlyphRun {
        FontFace* face = nullptr;
        double size = 0;
        int color = 0;
        int line = 0;
        std::vector<Glyph> glyphs;
    };

    struct Underline {
        int line = 0;
        double x = 0;
        double y = 0;  ///< top of the stroke
        double width = 0;
        double thickness = 1;
        int color = 0;
    };

    void build(const Input& input);

    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<GlyphRun>& glyphRuns() const { return glyphRuns_; }
    const std::vector<Underline>& underlines() const { return underlines_; }

    int length() const { return static_cast<int>(charX_.size()); }
    double charX(int index) const { return charX_[index]; }
    double charWidth(int index) const { return charWidth_[index]; }
    int lineOfChar(int index) const { return charLine_[index]; }
    bool isLineBreak(int index) const;

    double textWidth() const { return textWidth_; }
    double textHeight() const { return textHeight_; }
    /// The width the lines were aligned in: the given width, or the text's when it follows the text.
    double fieldWidth() const { return fieldWidth_; }

private:
    struct Style;

    std::vector<Line> lines_;
    std::vector<GlyphRun> glyphRuns_;
    std::vector<Underline> underlines_;
    std::vector<double> charX_;
    std::vector<double> charWidth_;
    std::vector<int> charLine_;
    std::u32string chars_;
    double textWidth_ = 0;
    double textHeight_ = 0;
    double fieldWidth_ = 0;
};

}  // namespace kit::text
