/*
 * Turns formatted text into positioned lines, glyph runs, underline strokes and missing-character
 * boxes. The build method copies the text, resets the results and runs a Builder, which splits
 * paragraphs, shapes stretches of one style into glyphs and advances, breaks lines on those
 * advances, and only then assigns positions. The character index ties the steps together:
 * advances, styles, x positions and line numbers are arrays over the text, and a glyph finds its
 * place through its cluster's first character. The order of the steps matters, as later ones read
 * what earlier ones stored.
 */
#include "kit/text/TextLayout.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "kit/text/FontFace.h"
#include "kit/text/FontLibrary.h"

namespace kit::text {

namespace {

constexpr double kMaxSize = 2048;
constexpr double kMaxSpacing = 100000;

// Unset, NaN and infinite values give the fallback, and finite ones are clamped: a font size of
// 5000 becomes 2048, a NaN size becomes 12.
double sane(const std::optional<double>& v, double lo, double hi, double fallback) {
    if (!v || !std::isfinite(*v)) return fallback;
    return std::clamp(*v, lo, hi);
}

bool isBreakChar(char32_t c) { return c == U'\n' || c == U'\r'; }
// The ideographic space U+3000 counts as a space, so lines can break after it and justification
// widens it; a no-break space does not count.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Halves go up for negative values too: -0.5 gives 0, where std::round would give -1.
double roundHalfUp(double v) { return std::floor(v + 0.5); }

// A glyph between shaping and placement. Its line is not known yet, so it holds only offsets
// within its cluster; placeGlyphs adds the line's baseline and the character's x.
struct ShapedGlyph {
    unsigned int id;
    // Index in the whole text, not in the shaped stretch, so it can index charX_ and charLine_
    // directly.
    int cluster;
    double dx;  // from the x of its cluster's first character
    double dy;
    int style;
    bool box;  // drawn as the face's MissingBox instead
};

}  // namespace

// Everything the layout needs of one format run, with the font looked up once.
struct TextLayout::Style {
    FontFace* face = nullptr;
    double size = 0;
    double ascent = 0;
    double descent = 0;
    double leading = 0;
    double letterSpacing = 0;
    double leftMargin = 0;
    double rightMargin = 0;
    double indent = 0;
    TextFormatAlign align = TextFormatAlign::LEFT;
    int color = 0;
    bool underline = false;

    static Style of(const TextFormat& f, bool allowDevice) {
        Style s;
        s.size = sane(f.size, 0, kMaxSize, 12);
        s.face = FontLibrary::resolve(f.font.value_or(""), f.bold.value_or(false), f.italic.value_or(false),
                                      allowDevice);
        if (s.face) {
            s.ascent = s.face->ascent(s.size);
            s.descent = s.face->descent(s.size);
        } else {
            // Without a face the line still gets a height from the size alone: size 12 gives an
            // ascent of 10 (from 9.6) and a descent of 2 (from 2.4).
            s.ascent = roundHalfUp(s.size * 0.8);
            s.descent = roundHalfUp(s.size * 0.2);
        }
        s.leading = sane(f.leading, -kMaxSpacing, kMaxSpacing, 0);
        s.letterSpacing = sane(f.letterSpacing, -kMaxSpacing, kMaxSpacing, 0);
        s.leftMargin = sane(f.leftMargin, 0, kMaxSpacing, 0);
        s.rightMargin = sane(f.rightMargin, 0, kMaxSpacing, 0);
        s.indent = sane(f.indent, -kMaxSpacing, kMaxSpacing, 0);
        s.align = f.align.value_or(TextFormatAlign::LEFT);
        s.color = f.color.value_or(0) & 0xFFFFFF;
        s.underline = f.underline.value_or(false);
        return s;
    }
};

bool TextLayout::isLineBreak(int index) const {
    return index >= 0 && index < static_cast<int>(chars_.size()) && isBreakChar(chars_[index]);
}

// One build of a layout, in named steps; each step fills what the next reads.
struct TextLayout::Builder {
    // Text, then the line break characters after it.
    struct Paragraph {
        // The content is [begin, end) and its line break [end, breakEnd): "a\r\nb" gives {0, 1, 3}
        // and {3, 4, 4}.
        int begin, end, breakEnd;
    };
    struct PendingLine {
        // A wrapped line has breakEnd equal to end; they differ only on the last line of a
        // paragraph that a line break closes.
        int begin, end, breakEnd;
        bool firstOfParagraph, lastOfParagraph;
    };

    TextLayout& out;
    const Input& in;
    // Refers to the layout's own copy of the text, which must be filled before the Builder is
    // constructed, since n and the array sizes are taken from it.
    const std::u32string& chars;
    const int n;
    const double givenWidth;
    // Styles, one per format run, and the style of every character.
    std::vector<Style> styles;
    std::vector<int> styleOf;
    // Resolved after the runs' styles, as their fonts are.
    Style defaultStyle;
    // The advance of every character, letter spacing included.
    std::vector<double> adv;
    std::vector<ShapedGlyph> glyphs;
    std::vector<Paragraph> paragraphs;
    std::vector<PendingLine> pending;
    // The width of every pending line's content.
    std::vector<double> widths;

    Builder(TextLayout& out, const Input& in)
        : out(out),
          in(in),
          chars(out.chars_),
          n(static_cast<int>(out.chars_.size())),
          givenWidth(std::isfinite(in.width) ? std::max(0.0, in.width) : 0.0),
          styleOf(n, 0),
          adv(n, 0) {
        for (const auto& run : in.runs->runs()) {
            const int idx = static_cast<int>(styles.size());
            styles.push_back(Style::of(run.format, in.allowDeviceFonts));
            // Runs are clipped to the text. A character no run covers keeps index 0, the first
            // run's style.
            for (int i = std::max(0, run.begin); i < std::min(n, run.end); ++i) styleOf[i] = idx;
        }
        defaultStyle = Style::of(*in.defaultFormat, in.allowDeviceFonts);
    }

    const Style& styleAt(int i) const { return styles.empty() ? defaultStyle : styles[styleOf[i]]; }
    // The style of the character at the index; past the text, the last character's.
    const Style& styleFrom(int i) const {
        // The empty line after a final line break starts at n, where there is no character to look
        // up.
        return i < n ? styleAt(i) : (n > 0 ? styleAt(n - 1) : defaultStyle);
    }
    // The end of a line's content: a wrapped line leaves its trailing spaces out.
    int contentEnd(const PendingLine& pl) const {
        int end = pl.end;
        // The last line of a paragraph keeps its trailing spaces, so they count in its width. A
        // wrapped "ab " has its content end after "b".
        if (!pl.lastOfParagraph) {
            while (end > pl.begin && isSpace(chars[end - 1])) --end;
        }
        return end;
    }

    void run() {
        splitParagraphs();
        std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(),
                                                                          &hb_buffer_destroy);
        for (const auto& p : paragraphs) {
            int s = p.begin;
            while (s < p.end) {
                // Each shaped stretch stays inside one paragraph and one style. Line break
                // characters are never shaped, so their advance stays 0.
                int e = s + 1;
                while (e < p.end && styleOf[e] == styleOf[s]) ++e;
                shape(buffer.get(), s, e);
                s = e;
            }
        }
        breakLines();
        measureLines();
        placeLines();
        placeGlyphs();
        underline();
    }

    void splitParagraphs() {
        // The condition allows i == n so that an empty text still yields one paragraph, and
        // through it the one line that lines() promises.
        for (int i = 0; i <= n;) {
            int j = i;
            while (j < n && !isBreakChar(chars[j])) ++j;
            int k = j;
            // "\r\n" is one line break of two characters; a lone "\r" or "\n" is a break of one.
            if (k < n) k += (chars[k] == U'\r' && k + 1 < n && chars[k + 1] == U'\n') ? 2 : 1;
            paragraphs.push_back({i, j, k});
            if (k == n && j < n) {
                // The text ends with a line break: an empty last line follows it.
                paragraphs.push_back({n, n, n});
                break;
            }
            if (k >= n) break;
            i = k;
        }
    }

    // Shapes the characters from start to end, all of one style, into glyphs and advances.
    void shape(hb_buffer_t* buf, int start, int end) {
        const Style& st = styleAt(start);
        const int styleIndex = styles.empty() ? 0 : styleOf[start];
        if (!st.face || st.size <= 0) {
            // With no face or a zero size no glyphs are made, and the characters advance by their
            // letter spacing alone.
            for (int i = start; i < end; ++i) adv[i] = st.letterSpacing;
            return;
        }
        hb_buffer_clear_contents(buf);
        // Passing the whole text with an offset lets HarfBuzz see the neighbouring characters as
        // context and makes cluster values indexes into the whole text.
        hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(chars.data()), n,
                            static_cast<unsigned>(start), end - start);
        // Set before the guess, which fills in only properties that are still unset, so the
        // direction stays left to right whatever the script.
        hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buf);
        // Ligatures would hide the letter spacing between the letters they join.
        hb_feature_t noLigatures[2];
        hb_feature_from_string("-liga", -1, &noLigatures[0]);
        hb_feature_from_string("-clig", -1, &noLigatures[1]);
        const bool spaced = st.letterSpacing != 0;
        hb_shape(st.face->shapingFont(st.size), buf, spaced ? noLigatures : nullptr, spaced ? 2 : 0);
        unsigned int count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
        const double bolden = st.face->emboldenAdvance(st.size);
        unsigned int g = 0;
        while (g < count) {
            const int cluster = static_cast<int>(info[g].cluster);
            double pen = 0;
            unsigned int h = g;
            // Glyphs with the same cluster value belong together, such as a base letter and its
            // marks. The pen runs on through them, so each dx is measured from the cluster's
            // start.
            for (; h < count && static_cast<int>(info[h].cluster) == cluster; ++h) {
                // Glyph 0 is the font's glyph for characters it lacks.
                const bool box = info[h].codepoint == 0 && st.face->boxesMissing();
                // Positions are divided by 64 to get pixels, so 640 is 10 pixels. The y offset is
                // negated because HarfBuzz counts upwards and the layout downwards.
                glyphs.push_back({info[h].codepoint, cluster, pen + pos[h].x_offset / 64.0,
                                  -pos[h].y_offset / 64.0, styleIndex, box});
                pen += box ? st.face->missingBox(st.size).advance : pos[h].x_advance / 64.0 + bolden;
            }
            const int next = h < count ? static_cast<int>(info[h].cluster) : end;
            const int first = std::clamp(cluster, start, end);
            // The cluster reaches to the next one's first character, or to the end of the stretch,
            // and covers at least one character. That keeps the division below from dividing by
            // zero.
            const int last = std::clamp(next, first + 1, end);
            // A cluster of several characters (a ligature) shares its advance evenly.
            for (int i = first; i < last; ++i) adv[i] = pen / (last - first) + st.letterSpacing;
            g = h;
        }
    }

    void breakLines() {
        for (const auto& p : paragraphs) {
            const Style& ps = styleFrom(p.begin);
            const double room = givenWidth - 2 * GUTTER - ps.leftMargin - ps.rightMargin;
            int lineStart = p.begin;
            // The indent narrows only the paragraph's first line; later lines get the full room.
            double avail = room - ps.indent;
            bool first = true;
            double x = 0;
            // Index at which the next line would start if the line were cut at its last break
            // opportunity; -1 while it has none.
            int lastBreak = -1;
            for (int i = p.begin; i < p.end; ++i) {
                // Spaces never start a wrap, so they may hang past the edge. The first character
                // of a line is accepted whatever its width, which guarantees progress, and the
                // small tolerance absorbs rounding in the summed advances. It is a loop because
                // the part carried over may itself be too wide for the new line.
                while (in.wordWrap && i > lineStart && !isSpace(chars[i]) && x + adv[i] > avail + 1e-9) {
                    // Without a break opportunity the word is cut before character i. With 50
                    // pixels of room and 10 per character, "ab cdef" overflows at "e" and is cut
                    // at index 3, giving "ab " and "cdef".
                    const int cut = lastBreak > lineStart ? lastBreak : i;
                    pending.push_back({lineStart, cut, cut, first, false});
                    first = false;
                    avail = room;
                    lineStart = cut;
                    lastBreak = -1;
                    x = 0;
                    // Measures again the characters carried over to the new line, here "cd", 20
                    // pixels.
                    for (int k = cut; k < i; ++k) x += adv[k];
                }
                x += adv[i];
                // A line may break after a space, or after a hyphen directly followed by a
                // non-space, so the space or hyphen stays on the earlier line.
                if (isSpace(chars[i]))
                    lastBreak = i + 1;
                else if (chars[i] == U'-' && i + 1 < p.end && !isSpace(chars[i + 1]))
                    lastBreak = i + 1;
            }
            // Runs for an empty paragraph too, so a blank line in the text gets a line of its own.
            pending.push_back({lineStart, p.end, p.breakEnd, first, true});
        }
    }

    // Line measures and the width the lines are aligned in.
    void measureLines() {
        widths.assign(pending.size(), 0);
        double needed = 0;
        for (std::size_t l = 0; l < pending.size(); ++l) {
            const auto& pl = pending[l];
            const int end = contentEnd(pl);
            double w = 0;
            for (int i = pl.begin; i < end; ++i) w += adv[i];
            widths[l] = w;
            out.textWidth_ = std::max(out.textWidth_, w);
            const Style& ps = styleFrom(pl.begin);
            needed =
                std::max(needed, w + ps.leftMargin + ps.rightMargin + (pl.firstOfParagraph ? ps.indent : 0));
        }
        // Must happen before placeLines, as align reads fieldWidth_. A widest line of 80 with
        // margins of 5 and 5 and an indent of 10 needs 100, which makes the field 104 wide.
        if (in.widthFollowsText) out.fieldWidth_ = needed + 2 * GUTTER;
    }

    // The tallest style on the line; an empty line takes its line break's style, or the style
    // before it.
    void measureHeight(Line& line, const PendingLine& pl) const {
        // The first character's values are taken as they are instead of being compared with 0.
        // Otherwise negative leading would be lost: -3 and -1 must give -1, not 0.
        bool any = false;
        for (int i = pl.begin; i < pl.end; ++i) {
            const Style& st = styleAt(i);
            line.ascent = any ? std::max(line.ascent, st.ascent) : st.ascent;
            line.descent = any ? std::max(line.descent, st.descent) : st.descent;
            line.leading = any ? std::max(line.leading, st.leading) : st.leading;
            any = true;
        }
        if (!any) {
            const Style& st = styleFrom(pl.begin);
            line.ascent = st.ascent;
            line.descent = st.descent;
            line.leading = st.leading;
        }
    }

    // Places the line by its paragraph's alignment, then its characters; answers the width each
    // space of a justified line gains.
    double align(Line& line, const PendingLine& pl, const Style& ps) const {
        const double indent = pl.firstOfParagraph ? ps.indent : 0;
        const double avail = out.fieldWidth_ - 2 * GUTTER - ps.leftMargin - ps.rightMargin - indent;
        const double extra = avail - line.width;
        double offset = 0;
        switch (ps.align) {
            case TextFormatAlign::RIGHT:
            case TextFormatAlign::END:
                offset = extra;
                break;
            case TextFormatAlign::CENTER:
                offset = extra / 2;
                break;
            default:
                break;
        }
        // A line wider than its room starts at the left margin instead of moving out to the left.
        // When centred, 15 spare pixels give 7.5, rounded to 8.
        offset = std::max(0.0, roundHalfUp(offset));
        line.x = GUTTER + ps.leftMargin + indent + offset;
        // The last line of a justified paragraph keeps its natural width, as does a line with no
        // spare room.
        if (ps.align != TextFormatAlign::JUSTIFY || pl.lastOfParagraph || extra <= 0) return 0;
        const int end = contentEnd(pl);
        int spaces = 0;
        for (int i = pl.begin; i < end; ++i) spaces += isSpace(chars[i]) ? 1 : 0;
        if (spaces == 0) return 0;
        // The line now fills its room, so its reported width must include the stretched spaces.
        line.width = avail;
        // For example, 12 spare pixels over 3 spaces add 4 to each.
        return extra / spaces;
    }

    void placeLines() {
        double y = GUTTER;
        // Wrapped lines take alignment and margins from the paragraph's first character, even if
        // their own first character has another format.
        int paragraphFirst = 0;
        for (std::size_t l = 0; l < pending.size(); ++l) {
            const auto& pl = pending[l];
            if (pl.firstOfParagraph) paragraphFirst = pl.begin;
            const Style& ps = styleFrom(paragraphFirst);
            Line line;
            line.offset = pl.begin;
            line.length = pl.breakEnd - pl.begin;
            line.width = widths[l];
            const int lineIndex = static_cast<int>(out.lines_.size());
            measureHeight(line, pl);
            const double spaceExtra = align(line, pl, ps);
            line.y = y;
            const int end = contentEnd(pl);
            double x = line.x;
            for (int i = pl.begin; i < pl.breakEnd; ++i) {
                out.charX_[i] = x;
                out.charLine_[i] = lineIndex;
                // Line break characters get a position at the line's end but no width. Trailing
                // spaces of a wrapped line keep their advance without the justification extra,
                // since align did not count them.
                const double w = i < pl.end ? adv[i] + (i < end && isSpace(chars[i]) ? spaceExtra : 0) : 0;
                out.charWidth_[i] = w;
                x += w;
            }
            out.lines_.push_back(line);
            y += line.height();
        }
        // An empty text keeps a height of 0 although it has one line.
        if (n > 0) {
            const Line& last = out.lines_.back();
            out.textHeight_ = last.y + last.ascent + last.descent - GUTTER;
        }
        // Measured again from the placed lines, because align widens justified ones.
        out.textWidth_ = 0;
        for (const auto& line : out.lines_) out.textWidth_ = std::max(out.textWidth_, line.width);
    }

    // Glyph runs: one per line and style, in text order; boxes for the glyphs drawn as one.
    void placeGlyphs() {
        auto& runs = out.glyphRuns_;
        for (const ShapedGlyph& g : glyphs) {
            const int line = out.charLine_[g.cluster];
            const Style& st = styles.empty() ? defaultStyle : styles[g.style];
            if (g.box) {
                const Line& ln = out.lines_[line];
                const FontFace::MissingBox mb = st.face->missingBox(st.size);
                // A box stands on the baseline, so its top is the baseline less its height.
                out.boxes_.push_back({line, roundHalfUp(out.charX_[g.cluster] + g.dx + mb.left),
                                      ln.y + ln.ascent - mb.height, mb.width, mb.height, mb.stroke, st.color});
                // A box does not end the current glyph run; glyphs after it on the same line can
                // still join that run.
                continue;
            }
            // Compares what affects the drawing of glyphs, not the style index, so neighbouring
            // formats that differ only in underline share a run.
            if (runs.empty() || runs.back().line != line || runs.back().face != st.face ||
                runs.back().size != st.size || runs.back().color != st.color) {
                GlyphRun run;
                run.face = st.face;
                run.size = st.size;
                run.color = st.color;
                run.line = line;
                runs.push_back(std::move(run));
            }
            const Line& ln = out.lines_[line];
            runs.back().glyphs.push_back({g.id, out.charX_[g.cluster] + g.dx, ln.y + ln.ascent + g.dy});
        }
    }

    // Underlines: one stroke per line and underlined style run.
    void underline() {
        const auto& charX = out.charX_;
        const auto& charLine = out.charLine_;
        for (int i = 0; i < n;) {
            const Style& st = styleAt(i);
            if (!st.underline || isBreakChar(chars[i])) {
                ++i;
                continue;
            }
            int j = i + 1;
            // A stroke ends where the style index changes, so two adjacent underlined runs give
            // two strokes, each with its own colour and thickness.
            while (j < n && charLine[j] == charLine[i] && styleOf[j] == styleOf[i] && !isBreakChar(chars[j]))
                ++j;
            const Line& ln = out.lines_[charLine[i]];
            Underline u;
            u.line = charLine[i];
            u.x = charX[i];
            // Reaches the right edge of the last character, its letter spacing and any
            // justification extra included.
            u.width = charX[j - 1] + out.charWidth_[j - 1] - charX[i];
            u.thickness = st.face ? st.face->underlineThickness(st.size) : 1;
            // Whole pixel rows keep the stroke crisp; it never touches the baseline row.
            const double below = st.face ? std::max(1.0, std::round(st.face->underlinePosition(st.size))) : 1;
            u.y = ln.y + ln.ascent + below - std::floor(u.thickness / 2);
            u.color = st.color;
            // Characters without a positive total width, such as those of a zero-size font, leave
            // no stroke.
            if (u.width > 0) out.underlines_.push_back(u);
            i = j;
        }
    }
};

void TextLayout::build(const Input& in) {
    // The copy lets isLineBreak answer after the caller's string is gone. The three pointers in
    // the input must not be null.
    chars_ = *in.chars;
    const int n = static_cast<int>(chars_.size());
    lines_.clear();
    glyphRuns_.clear();
    underlines_.clear();
    boxes_.clear();
    // Sized here because placeLines writes these arrays by index, whereas the lists above are
    // appended to and must start empty.
    charX_.assign(n, 0);
    charWidth_.assign(n, 0);
    charLine_.assign(n, 0);
    textWidth_ = 0;
    textHeight_ = 0;
    // A negative or non-finite width counts as 0. This value stands unless measureLines replaces
    // it with the text's own width.
    fieldWidth_ = std::isfinite(in.width) ? std::max(0.0, in.width) : 0.0;
    Builder(*this, in).run();
}

}  // namespace kit::text
