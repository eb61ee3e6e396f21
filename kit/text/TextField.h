#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/display/DisplayObject.h"
#include "kit/geom/Rectangle.h"
#include "kit/text/AntiAliasType.h"
#include "kit/text/FormatRuns.h"
#include "kit/text/TextFieldAutoSize.h"
#include "kit/text/TextFieldType.h"
#include "kit/text/TextFormat.h"
#include "kit/text/TextLayout.h"
#include "kit/text/TextLineMetrics.h"

namespace kit::display {
class Stage;
}  // namespace kit::display

namespace kit::events {
class Event;
}

namespace kit::text {

/// A display object showing a box of formatted text, laid out with HarfBuzz on FreeType fonts and
/// drawn with Cairo. Text is UTF-8; indices count code points. The text starts GUTTER pixels inside
/// the box on every side. Layout is lazy: changes only mark it stale, and it is redone once, when
/// something needs it.
///
/// An input field takes the stage's focus when pressed; while it has it, the key and "textInput"
/// events sent to it edit the text: "textInput" (cancelable) comes first, then "change" once the
/// text changed. A press elsewhere on the stage ends the focus ("focusOut").
class TextField : public display::DisplayObject {
    QV_OBJECT
public:
    /// The inset, in pixels, between the box and the text on every side; autoSize and scrolling count it.
    static constexpr double GUTTER = TextLayout::GUTTER;

    TextField();
    ~TextField() override;

    // --- text and formats ---
    /// The whole text, UTF-8, as set and as typed since.
    const std::string& get_text() const { return text_; }
    /// Invalid UTF-8 becomes U+FFFD. The whole text takes the default format. maxChars does not
    /// apply: it limits typing only.
    void set_text(const std::string& value);

    /// A complete copy of the format new text takes.
    TextFormat get_defaultTextFormat() const { return defaultFormat_; }
    /// Fields the format leaves unset keep their values.
    void set_defaultTextFormat(const TextFormat& format);

    /// Merges `format` into the characters [beginIndex, endIndex). -1 for both means the whole
    /// text; an end of -1 with a begin of 0 or more means the one character at the begin. Any
    /// other range outside the text raises kit::errors::RangeError.
    void setTextFormat(const TextFormat& format, int beginIndex = -1, int endIndex = -1);
    /// The settings shared by every character of the range (same index rules); fields on which
    /// the characters differ are unset.
    TextFormat getTextFormat(int beginIndex = -1, int endIndex = -1) const;

    /// The default format's colour as 0xRRGGBB (0 when it has none).
    int get_textColor() const { return defaultFormat_.color.value_or(0); }
    /// Colours the default format and every character.
    void set_textColor(int value);

    // --- box and layout switches ---
    /// The box in the field's own pixels (scale not included): setting it resizes the box rather
    /// than scaling the field.
    ///@{
    double get_width() const override;
    void set_width(double value) override;
    double get_height() const override;
    void set_height(double value) override;
    ///@}

    /// Breaks lines at the box's width; off, a line runs on and scrollH reaches the rest.
    ///@{
    bool get_wordWrap() const { return wordWrap_; }
    void set_wordWrap(bool value);
    ///@}
    /// Whether typing may enter line breaks; off, the breaks typed or pasted are dropped. Text set by the
    /// program keeps its breaks.
    ///@{
    bool get_multiline() const { return multiline_; }
    void set_multiline(bool value) { multiline_ = value; }
    ///@}
    /// Whether the user may select a dynamic field's text with the mouse; input fields always can.
    ///@{
    bool get_selectable() const { return selectable_; }
    void set_selectable(bool value) { selectable_ = value; }
    ///@}
    /// LEFT makes the box follow the text: its height always, its width too unless wordWrap; NONE keeps the
    /// box as set.
    ///@{
    TextFieldAutoSize get_autoSize() const { return autoSize_; }
    void set_autoSize(TextFieldAutoSize value);
    ///@}
    /// With embedded fonts only registered fonts are used; without, installed fonts too.
    ///@{
    bool get_embedFonts() const { return embedFonts_; }
    void set_embedFonts(bool value);
    ///@}
    /// NORMAL or ADVANCED (hinted by sharpness) glyph edges.
    ///@{
    AntiAliasType get_antiAliasType() const { return antiAliasType_; }
    void set_antiAliasType(AntiAliasType value);
    ///@}
    /// -400 (soft) to 400 (crisp); used by the ADVANCED anti-alias type as the hinting strength.
    ///@{
    double get_sharpness() const { return sharpness_; }
    void set_sharpness(double value);
    ///@}
    /// DYNAMIC for text the program sets, INPUT for text the user types (with a caret when focused).
    ///@{
    TextFieldType get_type() const { return type_; }
    void set_type(TextFieldType value);
    ///@}
    /// Shows each character as "*", for passwords; the text itself is unchanged.
    ///@{
    bool get_displayAsPassword() const { return displayAsPassword_; }
    void set_displayAsPassword(bool value);
    ///@}
    /// 0 means no limit. Limits typed text only, never text set by the program.
    ///@{
    int get_maxChars() const { return maxChars_; }
    void set_maxChars(int value) { maxChars_ = value < 0 ? 0 : value; }
    ///@}

    /// Whether the box is filled with backgroundColor behind the text.
    ///@{
    bool get_background() const { return background_; }
    void set_background(bool value);
    ///@}
    /// The box's fill, 0xRRGGBB (higher bits dropped).
    ///@{
    int get_backgroundColor() const { return backgroundColor_; }
    void set_backgroundColor(int value);
    ///@}
    /// Whether a line of borderColor is drawn round the box.
    ///@{
    bool get_border() const { return border_; }
    void set_border(bool value);
    ///@}
    /// The border's colour, 0xRRGGBB (higher bits dropped).
    ///@{
    int get_borderColor() const { return borderColor_; }
    void set_borderColor(int value);
    ///@}

    // --- measures ---
    /// Width of the laid-out text in pixels: its widest line, gutter not included.
    double get_textWidth() const;
    /// Height of the laid-out text in pixels, every line included, gutter not.
    double get_textHeight() const;
    /// Lines of the laid-out text (wrapped lines included); at least 1, even for no text.
    int get_numLines() const;
    TextLineMetrics getLineMetrics(int lineIndex) const;  ///< RangeError for a line that does not exist
    int getLineOffset(int lineIndex) const;               ///< RangeError likewise
    int getLineLength(int lineIndex) const;               ///< RangeError likewise
    /// -1 for an index outside the text.
    int getLineIndexOfChar(int charIndex) const;
    /// The box of a character in the laid-out text (inset included, scrolling not); none for a
    /// line break or an index outside the text.
    std::optional<geom::Rectangle> getCharBoundaries(int charIndex) const;
    /// The character whose box holds a point of the laid-out text (the space of
    /// getCharBoundaries); -1 when no character does.
    int getCharAtPosition(double x, double y) const;

    // --- scrolling: scrollH in pixels, scrollV the 1-based first visible line ---
    /// Pixels the text is scrolled left; set values are held to 0..maxScrollH.
    ///@{
    int get_scrollH() const;
    void set_scrollH(int value);
    ///@}
    /// The first visible line, from 1; set values are held to 1..maxScrollV.
    ///@{
    int get_scrollV() const;
    void set_scrollV(int value);
    ///@}
    /// The largest scrollH: how far the widest line reaches past the box; 0 when it fits.
    int get_maxScrollH() const;
    /// The largest scrollV: the first line of the last boxful of lines.
    int get_maxScrollV() const;
    /// The last line visible at the present scrollV, from 1.
    int get_bottomScrollV() const;

    // --- selection ---
    /// The selection as character indices [begin, end), whichever end the caret is at; equal when nothing is
    /// selected.
    ///@{
    int get_selectionBeginIndex() const { return anchor_ < caret_ ? anchor_ : caret_; }
    int get_selectionEndIndex() const { return anchor_ < caret_ ? caret_ : anchor_; }
    ///@}
    /// The caret's character index: the moving end of the selection (setSelection's second index).
    int get_caretIndex() const { return caret_; }
    /// The caret goes to the second index; the view scrolls until the caret is visible.
    void setSelection(int anchorIndex, int caretIndex);
    /// Replaces the characters [beginIndex, endIndex) with text in the default format; RangeError
    /// for a range outside the text. A selection after the range moves with the text.
    void replaceText(int beginIndex, int endIndex, const std::string& newText);
    /// Replaces the selection and puts the caret after the new text.
    void replaceSelectedText(const std::string& value);

    // --- drawing ---
    /// Draws the field in its own pixels (0, 0 at its top-left) into a Cairo context, already
    /// scrolled and clipped to the box, under the context's current transform.
    void renderTo(cairo_t* cr) const;
    /// Changes whenever the field's look changes; a copy of its pixels made at one version stays
    /// right until the version changes.
    std::uint64_t renderVersion() const;
    /// How many times the text was laid out; drawing or measuring an unchanged text adds nothing.
    int layoutPasses() const { return layoutPasses_; }

    /// Display object hooks.
    std::optional<geom::Rectangle> __contentBounds() const override;
    bool __hitTestContent(double localX, double localY) const override;
    bool __isInteractive() const override { return true; }
    void __renderCairo(cairo_t* cr, bool smoothing) const override;
    void __setStage(display::Stage* stage) override;

protected:
    /// Marks the look changed (every setter that changes the picture calls it).
    virtual void invalidateLook();

private:
    bool focused() const;
    /// Typing into an input field: the text of a "textInput" event, and editing keys. Both answer
    /// whether the text changed.
    std::string typedText(const std::string& value) const;
    bool pressKey(int keyCode, bool shift, bool ctrl);
    void onMouseDown(events::Event& event);
    void onStageMouseDown(events::Event& event);
    void onKeyDown(events::Event& event);
    void onTextInput(events::Event& event);
    void onFocusChange(events::Event& event);
    void listenToStage(display::Stage* stage);
    void dispatchChange();
    void invalidateLayout();
    const TextLayout& layout() const;
    void resolveRange(int& begin, int& end) const;
    int caretLine() const;
    double caretX() const;
    int bottomLineFor(int scrollV) const;
    void scrollToCaret();
    void moveCaret(int index, bool extend);
    int indexOnLine(int line, double x) const;

    std::u32string chars_;
    std::string text_;
    FormatRuns runs_;
    TextFormat defaultFormat_;

    /// Auto-size changes the box while the text is laid out.
    mutable double width_ = 100;
    mutable double height_ = 100;
    bool wordWrap_ = false;
    bool multiline_ = false;
    bool selectable_ = true;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::NONE;
    bool embedFonts_ = false;
    AntiAliasType antiAliasType_ = AntiAliasType::NORMAL;
    double sharpness_ = 0;
    TextFieldType type_ = TextFieldType::DYNAMIC;
    bool displayAsPassword_ = false;
    int maxChars_ = 0;
    bool background_ = false;
    int backgroundColor_ = 0xFFFFFF;
    bool border_ = false;
    int borderColor_ = 0x000000;

    int scrollH_ = 0;
    int scrollV_ = 1;
    int caret_ = 0;
    int anchor_ = 0;
    /// The stage whose presses may end the focus, while this field has it.
    display::Stage* listeningStage_ = nullptr;

    mutable TextLayout layout_;
    mutable bool layoutStale_ = true;
    mutable std::uint64_t fontGeneration_ = 0;
    mutable int layoutPasses_ = 0;
    /// Mutable: fonts registered after a layout change the look of an unchanged field.
    mutable std::uint64_t renderVersion_ = 1;
};

}  // namespace kit::text
