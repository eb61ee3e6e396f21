/*
 * Holds a field's characters, formats, selection and scroll position, and paints them with Cairo.
 * Setters store a value and either mark the layout stale or, when lines and glyph positions cannot
 * change, only raise the render version; layout() rebuilds on demand, and line measures, caret
 * work and drawing go through it. Typed text and editing keys end in replaceText, which keeps
 * characters, runs and selection in step. Text positions are character indexes, not bytes, and the
 * caret may stand at the text's length; lines count from 0, but from 1 in the vertical scroll
 * values.
 */
#include "kit/text/TextField.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "kit/display/Stage.h"
#include "kit/errors/RangeError.h"
#include "kit/events/Event.h"
#include "kit/events/FocusEvent.h"
#include "kit/events/KeyboardEvent.h"
#include "kit/events/MouseEvent.h"
#include "kit/events/TextEvent.h"
#include "kit/text/FontFace.h"
#include "kit/text/FontLibrary.h"
#include "kit/text/Utf8.h"
#include "runtime/Class.h"

namespace kit::text {

namespace {

// Negative, infinite and NaN sizes become 0, so the layout gets a finite width.
double saneSize(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

// Drops everything above the low 24 bits: 0xFF112233 is kept as 0x112233.
int rgb(int color) { return color & 0xFFFFFF; }

// Cairo takes channels from 0 to 1, so 0xFF8000 becomes 1, about 0.5 and 0.
void setSource(cairo_t* cr, int color) {
    cairo_set_source_rgb(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                         (color & 0xFF) / 255.0);
}

bool isBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

// Text fields start from a complete format, so that every run of text has every field set.
TextFormat initialFormat() {
    // The letter spacing is not among the constructor's arguments and is set on its own; left
    // unset, it would break the rule that runs are complete.
    TextFormat f("sans-serif", 12, 0x000000, false, false, false, "", "", TextFormatAlign::LEFT, 0, 0, 0, 0);
    f.letterSpacing = 0;
    return f;
}

[[noreturn]] void outOfRange(const std::string& what) { throw errors::RangeError(what); }

}  // namespace

const runtime::Class& TextField::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<TextField>("kit.text.TextField").parent<display::DisplayObject>().factory().done();
    return c;
}
QV_REGISTER_CLASS(TextField)

TextField::TextField() : defaultFormat_(initialFormat()) {
    using events::Listener;
    addEventListener(events::MouseEvent::MOUSE_DOWN, Listener::bind(this, &TextField::onMouseDown));
    addEventListener(events::FocusEvent::FOCUS_IN, Listener::bind(this, &TextField::onFocusChange));
    addEventListener(events::FocusEvent::FOCUS_OUT, Listener::bind(this, &TextField::onFocusChange));
    // Editing is the default action of these events: it runs after every other listener of the
    // field, and a listener may prevent it.
    constexpr int last = std::numeric_limits<int>::min();
    addEventListener(events::KeyboardEvent::KEY_DOWN, Listener::bind(this, &TextField::onKeyDown), false,
                     last);
    addEventListener(events::TextEvent::TEXT_INPUT, Listener::bind(this, &TextField::onTextInput), false,
                     last);
}

// The stage may outlive the field, and its listeners are bound to this object.
TextField::~TextField() { listenToStage(nullptr); }

void TextField::invalidateLook() { ++renderVersion_; }

// A new layout also means a new picture, so the render version rises with it.
void TextField::invalidateLayout() {
    layoutStale_ = true;
    invalidateLook();
}

// Registering a font does not notify fields. Comparing generations here brings the layout up to
// date first, so the number returned already counts the font change.
std::uint64_t TextField::renderVersion() const {
    if (fontGeneration_ != FontLibrary::generation()) layout();
    return renderVersion_;
}

const TextLayout& TextField::layout() const {
    if (layoutStale_ || fontGeneration_ != FontLibrary::generation()) {
        // A stale layout has had its version raised by invalidateLayout. A rebuild caused by a new
        // font alone must raise it here, or the old picture would pass as current.
        if (!layoutStale_) ++renderVersion_;
        std::u32string shown;
        // One star per character, line breaks included, keeps indexes and format runs valid for
        // the hidden text.
        if (displayAsPassword_) shown.assign(chars_.size(), U'*');
        TextLayout::Input in;
        in.chars = displayAsPassword_ ? &shown : &chars_;
        in.runs = &runs_;
        in.defaultFormat = &defaultFormat_;
        in.width = width_;
        in.wordWrap = wordWrap_;
        // Wrapping needs a given width to break lines at, so the width can follow the text only
        // without it.
        in.widthFollowsText = autoSize_ != TextFieldAutoSize::NONE && !wordWrap_;
        in.allowDeviceFonts = !embedFonts_;
        layout_.build(in);
        // The fields are written directly: the setters would mark the layout stale again while it
        // is being built. With word wrap only the height follows the text.
        if (autoSize_ != TextFieldAutoSize::NONE) {
            if (!wordWrap_) width_ = layout_.fieldWidth();
            height_ = layout_.textHeight() + 2 * GUTTER;
        }
        layoutStale_ = false;
        fontGeneration_ = FontLibrary::generation();
        ++layoutPasses_;
    }
    return layout_;
}

// --- text and formats ---

void TextField::set_text(const std::string& value) {
    chars_ = utf8::decode(value);
    // Encoded back from the decoded characters, so both forms hold the same text even if decoding
    // altered the input.
    text_ = utf8::encode(chars_);
    // The whole text takes the default format; formats set on ranges of the old text are gone.
    runs_.reset(static_cast<int>(chars_.size()), defaultFormat_);
    const int n = static_cast<int>(chars_.size());
    // Keeps the selection inside the new text: a caret at 8 moves to 5 when the text has five
    // characters.
    anchor_ = std::min(anchor_, n);
    caret_ = std::min(caret_, n);
    invalidateLayout();
}

// Only fields set in the argument change the default, and existing runs keep their formats. The
// layout is rebuilt because the default format is one of its inputs.
void TextField::set_defaultTextFormat(const TextFormat& format) {
    defaultFormat_.merge(format);
    invalidateLayout();
}

// Fills in indexes given as -1: both mean the whole text, a missing end means one character, a
// missing begin means the start. So (3, -1) becomes [3, 4) and (-1, 5) becomes [0, 5). The check
// comes afterwards, so (5, -1) on a text of five characters is refused as [5, 6).
void TextField::resolveRange(int& begin, int& end) const {
    const int n = static_cast<int>(chars_.size());
    if (begin == -1 && end == -1) {
        begin = 0;
        end = n;
    } else if (end == -1) {
        end = begin + 1;
    } else if (begin == -1) {
        begin = 0;
    }
    if (begin < 0 || end < begin || end > n) {
        outOfRange("Text range " + std::to_string(begin) + " to " + std::to_string(end) +
                   " is outside the text of " + std::to_string(n) + " characters");
    }
}

void TextField::setTextFormat(const TextFormat& format, int beginIndex, int endIndex) {
    resolveRange(beginIndex, endIndex);
    // An empty range has no characters to change, which spares a new layout.
    if (beginIndex == endIndex) return;
    runs_.apply(format, beginIndex, endIndex);
    invalidateLayout();
}

TextFormat TextField::getTextFormat(int beginIndex, int endIndex) const {
    resolveRange(beginIndex, endIndex);
    return runs_.common(beginIndex, endIndex, defaultFormat_);
}

void TextField::set_textColor(int value) {
    // Only the colour is set in this format, so merging it leaves font, size and the rest of each
    // run alone. The default changes too, for text still to come.
    TextFormat colour;
    colour.color = rgb(value);
    defaultFormat_.merge(colour);
    runs_.apply(colour, 0, static_cast<int>(chars_.size()));
    invalidateLayout();
}

// --- box and switches ---

double TextField::get_width() const {
    // With automatic sizing the width is a result of the layout, so pending changes must be laid
    // out before it is read.
    if (autoSize_ != TextFieldAutoSize::NONE) layout();
    return width_;
}

void TextField::set_width(double value) {
    value = saneSize(value);
    if (value == width_) return;
    width_ = value;
    invalidateLayout();
}

double TextField::get_height() const {
    if (autoSize_ != TextFieldAutoSize::NONE) layout();
    return height_;
}

void TextField::set_height(double value) {
    value = saneSize(value);
    if (value == height_) return;
    height_ = value;
    // The height takes no part in placing lines, so the layout is kept; it only decides how many
    // of them show.
    invalidateLook();
}

void TextField::set_wordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    invalidateLayout();
}

void TextField::set_autoSize(TextFieldAutoSize value) {
    if (value == autoSize_) return;
    autoSize_ = value;
    invalidateLayout();
}

void TextField::set_embedFonts(bool value) {
    if (value == embedFonts_) return;
    embedFonts_ = value;
    invalidateLayout();
}

void TextField::set_antiAliasType(AntiAliasType value) {
    if (value == antiAliasType_) return;
    antiAliasType_ = value;
    // The layout does not depend on the anti-alias type, so a redraw is enough.
    invalidateLook();
}

void TextField::set_sharpness(double value) {
    // Clamping alone would let NaN through, and NaN differs from itself, so each later call would
    // count as a change.
    value = std::isfinite(value) ? std::clamp(value, -400.0, 400.0) : 0.0;
    if (value == sharpness_) return;
    sharpness_ = value;
    invalidateLook();
}

void TextField::set_type(TextFieldType value) {
    if (value == type_) return;
    type_ = value;
    // Only input fields show a caret, so the picture may change.
    invalidateLook();
}

void TextField::set_displayAsPassword(bool value) {
    if (value == displayAsPassword_) return;
    displayAsPassword_ = value;
    // Stars have other widths than the characters they stand for, so lines must be measured again.
    invalidateLayout();
}

void TextField::set_background(bool value) {
    if (value == background_) return;
    background_ = value;
    invalidateLook();
}

void TextField::set_backgroundColor(int value) {
    value = rgb(value);
    if (value == backgroundColor_) return;
    backgroundColor_ = value;
    invalidateLook();
}

void TextField::set_border(bool value) {
    if (value == border_) return;
    border_ = value;
    invalidateLook();
}

void TextField::set_borderColor(int value) {
    value = rgb(value);
    if (value == borderColor_) return;
    borderColor_ = value;
    invalidateLook();
}

// --- measures ---

double TextField::get_textWidth() const { return layout().textWidth(); }
double TextField::get_textHeight() const { return layout().textHeight(); }
int TextField::get_numLines() const { return static_cast<int>(layout().lines().size()); }

TextLineMetrics TextField::getLineMetrics(int lineIndex) const {
    // Bringing the layout up to date first means that the index is checked against the lines as
    // they are now.
    const auto& lines = layout().lines();
    if (lineIndex < 0 || lineIndex >= static_cast<int>(lines.size())) {
        outOfRange("Line " + std::to_string(lineIndex) + " does not exist");
    }
    const auto& l = lines[lineIndex];
    return {l.x, l.width, l.height(), l.ascent, l.descent, l.leading};
}

int TextField::getLineOffset(int lineIndex) const {
    const auto& lines = layout().lines();
    if (lineIndex < 0 || lineIndex >= static_cast<int>(lines.size())) {
        outOfRange("Line " + std::to_string(lineIndex) + " does not exist");
    }
    return lines[lineIndex].offset;
}

int TextField::getLineLength(int lineIndex) const {
    const auto& lines = layout().lines();
    if (lineIndex < 0 || lineIndex >= static_cast<int>(lines.size())) {
        outOfRange("Line " + std::to_string(lineIndex) + " does not exist");
    }
    return lines[lineIndex].length;
}

int TextField::getLineIndexOfChar(int charIndex) const {
    // The text's length is a valid caret position but not a character, so it gives -1 as well.
    if (charIndex < 0 || charIndex >= static_cast<int>(chars_.size())) return -1;
    return layout().lineOfChar(charIndex);
}

std::optional<geom::Rectangle> TextField::getCharBoundaries(int charIndex) const {
    const TextLayout& lay = layout();
    // Line breaks have no box, and neither has an index outside the text.
    if (charIndex < 0 || charIndex >= lay.length() || lay.isLineBreak(charIndex)) return std::nullopt;
    const auto& line = lay.lines()[lay.lineOfChar(charIndex)];
    return geom::Rectangle(lay.charX(charIndex), line.y, lay.charWidth(charIndex), line.height());
}

int TextField::getCharAtPosition(double x, double y) const {
    const TextLayout& lay = layout();
    for (const auto& line : lay.lines()) {
        // A line's lower edge is left out, so a point on an edge shared by two lines falls in the
        // lower one.
        if (y < line.y || y >= line.y + line.height()) continue;
        for (int i = line.offset; i < line.offset + line.length; ++i) {
            if (lay.isLineBreak(i)) continue;
            if (x >= lay.charX(i) && x < lay.charX(i) + lay.charWidth(i)) return i;
        }
        // The row is found but no character lies under x, so further lines need no look.
        return -1;
    }
    return -1;
}

// --- scrolling ---

int TextField::bottomLineFor(int scrollV) const {
    // The argument and the result count lines from 1, the loop from 0. The first line counts as
    // visible even when it is taller than the field.
    const auto& lines = layout().lines();
    const int first = std::clamp(scrollV, 1, static_cast<int>(lines.size())) - 1;
    const double top = lines[first].y;
    const double room = height_ - 2 * GUTTER;
    int bottom = first;
    for (int i = first + 1; i < static_cast<int>(lines.size()); ++i) {
        // The leading under a line need not fit, only its ascent and descent. The small tolerance
        // keeps rounding errors from hiding a line that fits exactly.
        if (lines[i].y + lines[i].ascent + lines[i].descent - top > room + 1e-9) break;
        bottom = i;
    }
    return bottom + 1;
}

int TextField::get_maxScrollV() const {
    const auto& lines = layout().lines();
    const int n = static_cast<int>(lines.size());
    // Relies on the layout having at least one line, even for an empty text.
    const double bottom = lines[n - 1].y + lines[n - 1].ascent + lines[n - 1].descent;
    const double room = height_ - 2 * GUTTER;
    // Walks up from the last line for as long as everything down to the text's bottom still fits.
    // Five lines of 10 pixels in a room of 30 stop at index 2, so the result is 3.
    int first = n - 1;
    while (first > 0 && bottom - lines[first - 1].y <= room + 1e-9) --first;
    return first + 1;
}

// The stored position may lie too far down after the text shrank or the field grew, so it is
// limited on each read.
int TextField::get_scrollV() const { return std::clamp(scrollV_, 1, get_maxScrollV()); }

void TextField::set_scrollV(int value) {
    value = std::clamp(value, 1, get_maxScrollV());
    if (value == scrollV_) return;
    scrollV_ = value;
    invalidateLook();
}

int TextField::get_bottomScrollV() const { return bottomLineFor(get_scrollV()); }

int TextField::get_maxScrollH() const {
    const TextLayout& lay = layout();
    double right = 0;
    for (const auto& line : lay.lines()) right = std::max(right, line.x + line.width);
    const double over = right + GUTTER - width_;
    // Rounded up to whole pixels so that the end of the longest line can come fully into view: 4.2
    // gives 5. The tolerance keeps a rounding error just above 4 from giving 5.
    return over > 0 ? static_cast<int>(std::ceil(over - 1e-9)) : 0;
}

int TextField::get_scrollH() const { return std::clamp(scrollH_, 0, get_maxScrollH()); }

void TextField::set_scrollH(int value) {
    value = std::clamp(value, 0, get_maxScrollH());
    if (value == scrollH_) return;
    scrollH_ = value;
    invalidateLook();
}

// --- selection and editing ---

int TextField::caretLine() const {
    const TextLayout& lay = layout();
    // A caret behind the last character has no character to look up; it belongs to the last line.
    if (caret_ >= static_cast<int>(chars_.size())) return static_cast<int>(lay.lines().size()) - 1;
    return lay.lineOfChar(caret_);
}

double TextField::caretX() const {
    const TextLayout& lay = layout();
    const int n = static_cast<int>(chars_.size());
    if (caret_ < n) return lay.charX(caret_);
    // After a final line break, or in an empty text, the caret stands at the start of the last
    // line; otherwise at the right edge of the last character.
    if (n == 0 || lay.isLineBreak(n - 1)) return lay.lines().back().x;
    return lay.charX(n - 1) + lay.charWidth(n - 1);
}

void TextField::scrollToCaret() {
    const int line = caretLine() + 1;
    const int first = get_scrollV();
    int wanted = first;
    if (line < first) {
        wanted = line;
    } else if (line > bottomLineFor(first)) {
        wanted = line;
        while (wanted > 1 && bottomLineFor(wanted - 1) >= line) --wanted;
    }
    set_scrollV(wanted);

    const double x = caretX();
    const int h = get_scrollH();
    // Keeps a gutter's width between the caret and the field's sides. Rounding down on the left
    // and up on the right keeps the caret inside that margin, and set_scrollH limits the result.
    if (x - GUTTER < h) {
        set_scrollH(static_cast<int>(std::floor(x - GUTTER)));
    } else if (x > h + width_ - GUTTER) {
        set_scrollH(static_cast<int>(std::ceil(x - width_ + GUTTER)));
    }
}

void TextField::setSelection(int anchorIndex, int caretIndex) {
    const int n = static_cast<int>(chars_.size());
    // Indexes outside the text are moved to its ends rather than refused. The anchor may lie
    // behind the caret when selecting backwards.
    anchorIndex = std::clamp(anchorIndex, 0, n);
    caretIndex = std::clamp(caretIndex, 0, n);
    if (anchorIndex != anchor_ || caretIndex != caret_) {
        anchor_ = anchorIndex;
        caret_ = caretIndex;
        invalidateLook();
    }
    // Done even when the selection is unchanged, because scrolling or an edit may have left the
    // caret out of view.
    scrollToCaret();
}

void TextField::replaceText(int beginIndex, int endIndex, const std::string& newText) {
    const int n = static_cast<int>(chars_.size());
    if (beginIndex < 0 || endIndex < beginIndex || endIndex > n) {
        outOfRange("Text range " + std::to_string(beginIndex) + " to " + std::to_string(endIndex) +
                   " is outside the text of " + std::to_string(n) + " characters");
    }
    const std::u32string inserted = utf8::decode(newText);
    const int added = static_cast<int>(inserted.size());
    chars_.replace(beginIndex, endIndex - beginIndex, inserted);
    text_ = utf8::encode(chars_);
    // Inserted characters take the default format, not that of their neighbours.
    runs_.replace(beginIndex, endIndex, added, defaultFormat_);
    // Moves an index along with the edit. Replacing [2, 5) by one character takes 7 to 5, pulls 4
    // back to 3, just behind the new text, and leaves 1 alone.
    auto shift = [&](int i) {
        if (i >= endIndex) return i + added - (endIndex - beginIndex);
        return std::min(i, beginIndex + added);
    };
    anchor_ = shift(anchor_);
    caret_ = shift(caret_);
    invalidateLayout();
}

void TextField::replaceSelectedText(const std::string& value) {
    // Both ends are read before the edit, since replaceText moves the anchor and the caret.
    const int begin = get_selectionBeginIndex();
    const int end = get_selectionEndIndex();
    replaceText(begin, end, value);
    // Counts decoded characters, as a UTF-8 character may take several bytes.
    const int caret = begin + static_cast<int>(utf8::decode(value).size());
    setSelection(caret, caret);
}

bool TextField::focused() const {
    const display::Stage* stage = get_stage();
    return stage && stage->get_focus() == this;
}

// Cuts typed input down to what the field accepts: no line breaks in a single-line field and no
// more characters than the limit leaves room for. The result may be empty.
std::string TextField::typedText(const std::string& value) const {
    std::u32string typed = utf8::decode(value);
    if (!multiline_) std::erase_if(typed, isBreak);
    if (maxChars_ > 0) {
        // Selected characters will be replaced and so do not count. With a limit of 10 and 9
        // characters, 3 of them selected, 6 are kept and 4 may be typed.
        const int kept =
            static_cast<int>(chars_.size()) - (get_selectionEndIndex() - get_selectionBeginIndex());
        // A text set by the program may already exceed the limit; the room is then 0, not
        // negative.
        const int room = std::max(0, maxChars_ - kept);
        if (static_cast<int>(typed.size()) > room) typed.resize(room);
    }
    return utf8::encode(typed);
}

int TextField::indexOnLine(int line, double x) const {
    const TextLayout& lay = layout();
    const auto& l = lay.lines()[line];
    // The line's closing break is left out, since a caret behind it would stand on the next line.
    int end = l.offset + l.length;
    while (end > l.offset && lay.isLineBreak(end - 1)) --end;
    for (int i = l.offset; i < end; ++i) {
        // The middle of a character decides between its two sides: for one at 10 that is 8 wide, x
        // = 13 puts the caret before it and x = 15 after it.
        if (x < lay.charX(i) + lay.charWidth(i) / 2) return i;
    }
    return end;
}

// Extending keeps the anchor and so stretches the selection; otherwise both ends meet at the new
// index.
void TextField::moveCaret(int index, bool extend) { setSelection(extend ? anchor_ : index, index); }

// Handles one key and returns true only if the text changed, on which onKeyDown sends the change
// event. Caret moves therefore return false. Read-only fields still get caret and selection keys
// while they are selectable.
bool TextField::pressKey(int keyCode, bool shift, bool ctrl) {
    const bool editable = type_ == TextFieldType::INPUT;
    if (!editable && !selectable_) return false;
    const int n = static_cast<int>(chars_.size());
    const int begin = get_selectionBeginIndex();
    const int end = get_selectionEndIndex();
    switch (keyCode) {
        case 8:   // Backspace
        case 46:  // Delete
            if (!editable) return false;
            if (begin != end) {
                replaceSelectedText("");
                return true;
            }
            if (keyCode == 8 && caret_ > 0) {
                replaceText(caret_ - 1, caret_, "");
                // replaceText has already moved the caret, from 5 to 4 when [4, 5) is removed;
                // this call scrolls it into view.
                setSelection(caret_, caret_);
                return true;
            }
            if (keyCode == 46 && caret_ < n) {
                replaceText(caret_, caret_ + 1, "");
                setSelection(caret_, caret_);
                return true;
            }
            return false;
        case 13: {  // Enter
            if (!editable || !multiline_) return false;
            // Goes through typedText so that the length limit holds for line breaks too; in a full
            // field nothing is left to insert.
            const std::string lineBreak = typedText("\n");
            if (lineBreak.empty()) return false;
            replaceSelectedText(lineBreak);
            return true;
        }
        case 37:  // Left
            moveCaret(std::max(0, caret_ - 1), shift);
            return false;
        case 39:  // Right
            moveCaret(std::min(n, caret_ + 1), shift);
            return false;
        case 38:    // Up
        case 40: {  // Down
            const int line = caretLine() + (keyCode == 38 ? -1 : 1);
            // Moving up from the first line goes to the start of the text, moving down from the
            // last to its end. In between, the caret goes to the place nearest its present x.
            if (line < 0)
                moveCaret(0, shift);
            else if (line >= get_numLines())
                moveCaret(n, shift);
            else
                moveCaret(indexOnLine(line, caretX()), shift);
            return false;
        }
        case 36:    // Home
        case 35: {  // End
            if (ctrl) {
                moveCaret(keyCode == 36 ? 0 : n, shift);
                return false;
            }
            const auto& l = layout().lines()[caretLine()];
            // End stops before the line's break; behind it the caret would be on the next line.
            int lineEnd = l.offset + l.length;
            while (lineEnd > l.offset && layout().isLineBreak(lineEnd - 1)) --lineEnd;
            moveCaret(keyCode == 36 ? l.offset : lineEnd, shift);
            return false;
        }
        case 65:  // A
            if (ctrl) setSelection(0, n);
            return false;
        default:
            return false;
    }
}

// --- drawing ---

namespace {

// Turns the anti-alias type and sharpness into Cairo options, which the caller must destroy.
// ADVANCED hints more with rising sharpness: none up to -200, slight below 0, medium below 200,
// full from there, and without smoothing at 400, the top of the range set_sharpness allows.
cairo_font_options_t* fontOptions(AntiAliasType type, double sharpness) {
    cairo_font_options_t* o = cairo_font_options_create();
    // Glyph advances stay unrounded, whatever hinting the shapes get.
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_antialias_t aa = CAIRO_ANTIALIAS_GRAY;
    cairo_hint_style_t hint = CAIRO_HINT_STYLE_NONE;
    if (type == AntiAliasType::ADVANCED) {
        if (sharpness >= 400) {
            aa = CAIRO_ANTIALIAS_NONE;
            hint = CAIRO_HINT_STYLE_FULL;
        } else if (sharpness >= 200) {
            hint = CAIRO_HINT_STYLE_FULL;
        } else if (sharpness >= 0) {
            hint = CAIRO_HINT_STYLE_MEDIUM;
        } else if (sharpness > -200) {
            hint = CAIRO_HINT_STYLE_SLIGHT;
        }
    }
    cairo_font_options_set_antialias(o, aa);
    cairo_font_options_set_hint_style(o, hint);
    return o;
}

}  // namespace

void TextField::renderTo(cairo_t* cr) const {
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
    const TextLayout& lay = layout();
    // Read after layout(), which sets both when the field sizes itself.
    const double w = width_;
    const double h = height_;
    if (!(w > 0) || !(h > 0)) return;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double det = m.xx * m.yy - m.xy * m.yx;
    // A matrix with determinant 0 squeezes the field to a line or a point, so there is nothing to
    // draw.
    if (!std::isfinite(det) || det == 0) return;

    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    if (background_) {
        setSource(cr, backgroundColor_);
        cairo_paint(cr);
    }

    const auto& lines = lay.lines();
    const int first = get_scrollV() - 1;
    const double dx = -get_scrollH();
    // Puts the first visible line one gutter below the top. From here until the translation is
    // undone, drawing uses the layout's own coordinates.
    const double dy = -(lines[first].y - GUTTER);
    cairo_translate(cr, dx, dy);
    // A line counts once its top lies inside the field; the clip cuts off what hangs over the
    // bottom.
    auto lineVisible = [&](int l) { return l >= first && lines[l].y + dy < h; };

    // Selection: boxes behind the selected characters, which are drawn again in white over them.
    const int selBegin = get_selectionBeginIndex();
    const int selEnd = get_selectionEndIndex();
    const bool showSelection = focused() && selBegin != selEnd;
    if (showSelection) {
        for (int i = selBegin; i < selEnd; ++i) {
            const int l = lay.lineOfChar(i);
            if (!lineVisible(l) || lay.isLineBreak(i)) continue;
            cairo_rectangle(cr, lay.charX(i), lines[l].y, lay.charWidth(i), lines[l].height());
        }
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
    }

    cairo_font_options_t* options = fontOptions(antiAliasType_, sharpness_);
    cairo_set_font_options(cr, options);
    // Cairo has copied the options, so they can be released at once.
    cairo_font_options_destroy(options);
    std::vector<cairo_glyph_t> glyphs;
    // Draws the visible glyphs, boxes and underlines, in their own colours or, for the selected
    // pass, all in white.
    auto drawGlyphs = [&](bool selectedPass) {
        for (const auto& run : lay.glyphRuns()) {
            if (!run.face || !(run.size > 0) || run.glyphs.empty() || !lineVisible(run.line)) continue;
            cairo_set_font_face(cr, run.face->cairoFace());
            cairo_set_font_size(cr, run.size);
            setSource(cr, selectedPass ? 0xFFFFFF : run.color);
            glyphs.clear();
            for (const auto& g : run.glyphs) glyphs.push_back({g.index, g.x, g.y});
            cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
        }
        for (const auto& b : lay.boxes()) {
            if (!lineVisible(b.line)) continue;
            setSource(cr, selectedPass ? 0xFFFFFF : b.color);
            cairo_rectangle(cr, b.x, b.y, b.width, b.height);
            // Too small for a hole, the box is filled.
            if (b.width > 2 * b.stroke && b.height > 2 * b.stroke)
                cairo_rectangle(cr, b.x + b.stroke, b.y + b.stroke, b.width - 2 * b.stroke, b.height - 2 * b.stroke);
            // With this rule the inner rectangle cuts a hole in the outer one. The winding rule is
            // put back for the fills that follow.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        }
        for (const auto& u : lay.underlines()) {
            if (!lineVisible(u.line)) continue;
            setSource(cr, selectedPass ? 0xFFFFFF : u.color);
            cairo_rectangle(cr, u.x, u.y, u.width, u.thickness);
            cairo_fill(cr);
        }
    };
    drawGlyphs(false);
    if (showSelection) {
        // The clip to the selected boxes lets whole runs be drawn again although only part of a
        // run may be selected. If just line breaks are selected, the clip is empty and nothing
        // shows.
        cairo_save(cr);
        for (int i = selBegin; i < selEnd; ++i) {
            const int l = lay.lineOfChar(i);
            if (!lineVisible(l) || lay.isLineBreak(i)) continue;
            cairo_rectangle(cr, lay.charX(i), lines[l].y, lay.charWidth(i), lines[l].height());
        }
        cairo_clip(cr);
        drawGlyphs(true);
        cairo_restore(cr);
    }

    // The caret of a focused input field.
    if (focused() && type_ == TextFieldType::INPUT && selBegin == selEnd) {
        const int l = caretLine();
        if (lineVisible(l)) {
            setSource(cr, rgb(defaultFormat_.color.value_or(0)));
            // Rounded down so that the bar, one unit wide, fills one column of pixels when the
            // field is drawn unscaled at a whole position.
            cairo_rectangle(cr, std::floor(caretX()), lines[l].y, 1, lines[l].height());
            cairo_fill(cr);
        }
    }
    // Back to the field's own coordinates, as the border does not scroll with the text.
    cairo_translate(cr, -dx, -dy);

    if (border_) {
        setSource(cr, borderColor_);
        cairo_set_line_width(cr, 1);
        // A stroke lies half on each side of its path, so the half-unit inset keeps the whole line
        // inside the clip.
        cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// --- display object and events ---

std::optional<geom::Rectangle> TextField::__contentBounds() const {
    return geom::Rectangle(0, 0, get_width(), get_height());
}

bool TextField::__hitTestContent(double localX, double localY) const {
    // The right and bottom edges are outside, so fields side by side do not both claim a point on
    // their common edge.
    return localX >= 0 && localY >= 0 && localX < get_width() && localY < get_height();
}

void TextField::__renderCairo(cairo_t* cr, bool smoothing) const {
    (void)smoothing;  // glyphs follow the anti-alias type instead
    renderTo(cr);
}

void TextField::__setStage(display::Stage* stage) {
    if (stage != get_stage()) {
        // Focus (caret, selection) belongs to a stage: leaving it changes the look.
        if (listeningStage_ && stage != listeningStage_) listenToStage(nullptr);
        invalidateLook();
    }
    // Comes last, because the comparison above needs the stage the field is still on.
    DisplayObject::__setStage(stage);
}

void TextField::listenToStage(display::Stage* stage) {
    if (stage == listeningStage_) return;
    // Removal passes a newly bound listener, so it depends on two bindings of the same object and
    // method comparing equal.
    const auto listener = events::Listener::bind(this, &TextField::onStageMouseDown);
    if (listeningStage_) {
        listeningStage_->removeEventListener(events::MouseEvent::MOUSE_DOWN, listener, true);
        listeningStage_->removeEventListener(events::MouseEvent::MOUSE_DOWN, listener, false);
    }
    listeningStage_ = stage;
    if (stage) {
        // Capture sees presses on anything below the stage; the plain listener, presses on the
        // stage itself.
        stage->addEventListener(events::MouseEvent::MOUSE_DOWN, listener, true);
        stage->addEventListener(events::MouseEvent::MOUSE_DOWN, listener, false);
    }
}

// Sent by the key and text handlers after an edit; set_text and replaceText send none.
void TextField::dispatchChange() {
    events::Event change(events::Event::CHANGE, true);
    dispatchEvent(change);
}

void TextField::onMouseDown(events::Event& event) {
    if (type_ != TextFieldType::INPUT && !selectable_) return;
    // Focus is taken before the position is checked, so a press without usable coordinates still
    // focuses the field.
    if (display::Stage* stage = get_stage()) stage->set_focus(this);
    auto* mouse = dynamic_cast<events::MouseEvent*>(&event);
    if (!mouse || !std::isfinite(mouse->localX) || !std::isfinite(mouse->localY)) return;
    // From the view into the laid-out text.
    const TextLayout& lay = layout();
    const auto& lines = lay.lines();
    // Undoes the shift that renderTo applies, so the press meets the text where it was drawn.
    const double x = mouse->localX + get_scrollH();
    const double y = mouse->localY + lines[get_scrollV() - 1].y - GUTTER;
    // A press below the last line counts as on it; one above the first visible line goes to the
    // line whose lower edge it does not pass.
    int line = static_cast<int>(lines.size()) - 1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (y < lines[i].y + lines[i].height()) {
            line = i;
            break;
        }
    }
    moveCaret(indexOnLine(line, x), mouse->shiftKey);
}

void TextField::onStageMouseDown(events::Event& event) {
    // A press on the field itself is handled by onMouseDown and must not take the focus away
    // again.
    if (event.get_target() == static_cast<events::EventDispatcher*>(this)) return;
    display::Stage* stage = get_stage();
    if (stage && stage->get_focus() == this) stage->set_focus(nullptr);
}

void TextField::onFocusChange(events::Event& event) {
    if (event.get_target() != static_cast<events::EventDispatcher*>(this)) return;
    // The stage is listened to only while the field has the focus, which a press elsewhere then
    // clears.
    listenToStage(event.get_type() == events::FocusEvent::FOCUS_IN ? get_stage() : nullptr);
    invalidateLook();
}

void TextField::onKeyDown(events::Event& event) {
    auto* key = dynamic_cast<events::KeyboardEvent*>(&event);
    // Another listener may have cancelled the key; the field then leaves its text and caret alone.
    if (!key || event.isDefaultPrevented()) return;
    if (pressKey(key->keyCode, key->shiftKey, key->ctrlKey)) dispatchChange();
}

void TextField::onTextInput(events::Event& event) {
    auto* input = dynamic_cast<events::TextEvent*>(&event);
    if (!input || event.isDefaultPrevented() || type_ != TextFieldType::INPUT) return;
    const std::string typed = typedText(input->text);
    // Nothing acceptable was typed, so the selection is kept and no change is announced.
    if (typed.empty()) return;
    replaceSelectedText(typed);
    dispatchChange();
}

}  // namespace kit::text
