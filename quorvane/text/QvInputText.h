#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/geom/Rectangle.h"
#include "kit/text/TextFormat.h"
#include "platform/math/Rectangle.h"
#include "quorvane/text/IQvInputText.h"
#include "quorvane/text/QvInputTextFilterMode.h"
#include "quorvane/text/QvInputTextManager.h"
#include "quorvane/text/QvText.h"
#include "quorvane/util/QvSignal1.h"
#include "quorvane/util/QvSignal2.h"

namespace quorvane::input {
class QvPointer;
}

namespace quorvane::text {

/// The integer type of forceCase; any other value leaves typed text as it is.
using QvTextCaseMode = int;
/// Typed text keeps its case.
inline constexpr QvTextCaseMode CASE_AS_TYPED = 0;
/// Typed ASCII letters become capitals.
inline constexpr QvTextCaseMode CASE_UPPER = 1;
/// Typed ASCII letters become small letters.
inline constexpr QvTextCaseMode CASE_LOWER = 2;

/// An editable text: a caret and a selection, typed text filtered and inserted, word and line
/// moves, clipboard commands, scrolling, a blinking caret with selection boxes and an optional
/// background frame, and the mouse read once a frame. It never listens to the keyboard: its
/// manager gives it the focus and hands it typing actions. The caret, box and background sprites
/// are its own, in no group, drawn only by it.
///
/// Typed and pasted text is outside data: invalid UTF-8 becomes U+FFFD and indices count code
/// points, so no edit splits a character.
class QvInputText : public QvText, public IQvInputText {
    QV_OBJECT
    /// One of the field's own sprites: caret, selection box, background or border.
    using SpritePtr = std::shared_ptr<QvSprite>;
    /// The manager that gives the field its focus and typing actions.
    using ManagerPtr = std::shared_ptr<QvInputTextManager>;

    /// The inset between the kit field's edge and its first line and column.
    static constexpr int GUTTER = 2;
    /// Characters that end a word, for word moves and the double press.
    static const std::vector<std::string> DELIMITERS;
    /// The shared manager, made by the plugin front end; fields made without one register here.
    static inline ManagerPtr globalManager;

    /// An input text at (x, y), fieldWidth wide (0: as wide as the text), at a size in pixels, in a text
    /// colour, on a background colour (0: no background frame), in the compiled-in fonts (embedded) or
    /// the system's, registered with manager (null: globalManager). Starts single-line, without focus.
    static std::shared_ptr<QvInputText> make(double x = 0, double y = 0, double fieldWidth = 0,
                                             const std::string& text = "", int size = 8,
                                             util::QvColor textColor = static_cast<int>(0xFF000000u),
                                             util::QvColor backgroundColor = util::QvColor::WHITE,
                                             bool embedded = true, const ManagerPtr& manager = nullptr);
    /// Unregisters from the manager even when dropped without destroy.
    ~QvInputText() override;

    // --- overrides
    void destroy() override;
    void update(double elapsed) override;
    void draw() override;
    double set_x(double value) override;
    double set_y(double value) override;
    util::QvColor set_color(util::QvColor color) override;
    math::QvRect* set_clipRect(math::QvRect* rect) override;
    double set_fieldWidth(double value) override;
    double set_fieldHeight(double value) override;
    const std::string& set_text(const std::string& value) override;
    int set_size(int value) override;
    std::optional<std::string> set_font(const std::optional<std::string>& value) override;
    std::optional<std::string> set_systemFont(const std::optional<std::string>& value) override;
    bool set_bold(bool value) override;
    bool set_italic(bool value) override;
    void regenGraphic() override;
    void applyFormats(kit::text::TextFormat& formatAdjusted, bool useBorderColor = false) override;

    // --- manager and focus
    /// Whether typed text, deletions, cut and paste change the text.
    bool get_editable() const override { return editable; }
    /// Null is refused with an error in the log: a field always has a manager.
    void setManager(const ManagerPtr& manager);
    void startFocus() override;
    void endFocus() override;
    /// Inserts text (when editable), moves the caret or runs a command.
    void dispatchTypingAction(const TypingAction& action) override;

    // --- editing
    /// Typed or pasted text: made valid UTF-8, cased and filtered, put in place of the selection; then
    /// onTextChange with "input". Text that filters to nothing changes nothing.
    void addText(const std::string& newText);
    /// Puts newText in place of the selection, leaving the caret after it; unfiltered. A caret with no
    /// selection inserts nothing once maxChars characters are there.
    void replaceSelectedText(const std::string& newText);
    /// Ignored for begin < 0, end < begin or end beyond the text.
    void replaceText(int begin, int end, const std::string& newText);
    /// Selects from anchorIndex to caretIndex (code points), unchecked: edits and moves clamp later.
    void setSelection(int anchorIndex, int caretIndex);
    /// newText with forceCase applied, then without the characters filterMode drops.
    std::string filterText(const std::string& newText) const;
    /// Moves the caret by one character, line, word, to a line's start or end or to the text's; without
    /// shiftKey the selection collapses onto it. Restarts the caret's blink.
    void moveCursor(MoveCursorAction type, bool shiftKey);
    /// Runs an editing command: new line (a line break only when multiline and editable; onEnter
    /// always), deletions (onTextChange with "backspace" or "delete"), the clipboard and select-all.
    /// Copy and cut do nothing in password mode.
    void runCommand(TypingCommand cmd);
    /// Shows the caret at once and restarts its blink, so it stays visible while the user acts.
    void restartCaretTimer() { _caretTimer = 0; }
    /// Hands the selection to the kit field; the view follows the caret unless keepScroll.
    void updateSelection(bool keepScroll = false);

    // --- geometry of the laid-out text
    /// The character's box in the kit field's pixels (scroll not applied); none outside the text.
    std::optional<kit::geom::Rectangle> getCharBoundaries(int charIndex) const;
    /// The line of a character; the end of the text belongs to the last line. -1 after destroy.
    int getLineIndexOfChar(int charIndex) const;
    /// Pixels from the first line's top to the top of line (heights of the lines before it).
    double getLineY(int line) const;
    /// Pixels the text is scrolled up: the height of the lines above the top visible one.
    double getScrollVOffset() const;
    /// The caret index nearest a point in the kit field's pixels (scroll added by the caller): a
    /// character's left half gives its index, its right half the next; below the text, its end.
    int getCharAtPosition(double x, double y) const;
    /// -1 for an index or a line out of range.
    int getCharIndexOnDifferentLine(int charIndex, int line) const;
    /// The field's rectangle in window pixels; null camera means QvG.camera.
    platform::math::Rectangle getPlatformBounds(QvCamera* camera = nullptr);

    // --- caret, selection and background visuals
    /// Rebuilds the caret graphic: caretWidth wide, as high as the first line.
    void updateCaretSize();
    /// Places the caret after the character before it, scrolled with the text, and clips it to the field.
    void updateCaretPosition();
    /// The caret's x in an empty field: the gutter, the middle or the right edge, by the alignment.
    double getCaretOffsetX() const;
    /// Whether the caret's line is within the scrolled view; true for an empty text.
    bool isCaretLineVisible() const;
    /// Lays one box sprite over the selected part of each visible line (hidden without a selection).
    void updateSelectionBoxes();
    /// Places the caret and the selection boxes after the text or selection changed.
    void updateSelectionSprites();
    /// Moves the caret, boxes and background with the field after its position changed.
    void updateSpritePositions();
    /// Turns the background fill and border on (making their sprites) or off (dropping them).
    bool set_background(bool value);
    /// Rebuilds the border (fieldBorderThickness around the field) and background fill; a fill with
    /// alpha 0 or a thickness of 0 hides its sprite.
    void regenBackground();
    /// Puts the border and background behind the field and clips them.
    void updateBackgroundPosition();
    /// Clips one of the field's sprites to the field (widened by the border thickness when border)
    /// and to the field's own clip rectangle.
    void clipSprite(QvSprite* sprite, bool border = false);
    /// Draws one of the field's sprites, when visible, with the field's cameras and scroll factor.
    void drawSprite(QvSprite* sprite);

    // --- pointer
    /// The frame's mouse handling: drag, move and release of a press begun here, a new press (when
    /// selectable), the wheel; a press elsewhere ends the focus. Whether the mouse is over the field.
    /// A press is tested and placed where it happened, and a drag ends where its release happened:
    /// a press and the moves after it between two updates select as with an update between them.
    bool updateMouseInput(double elapsed);
    /// Touch input is not read; kept as the touch counterpart of updateMouseInput.
    void updateTouchInput(double elapsed) { (void)elapsed; }
    /// The first of the field's cameras through which the pointer is over the field, or null. It
    /// remembers nothing, so two tests answer the same in either order: a press keeps the camera it
    /// hit for its drag.
    std::shared_ptr<QvCamera> checkPointerOverlap(input::QvPointer& pointer);
    /// A pool point in the field's own pixels.
    math::QvPoint* getRelativePosition(input::QvPointer& pointer);
    /// Takes the focus and puts the caret, with no selection, under the pointer.
    void updatePointerPress(input::QvPointer& pointer);
    /// While a press is held past the field's edges, scrolls towards the pointer: horizontally every
    /// frame, vertically every tenth of a second.
    void updatePointerDrag(input::QvPointer& pointer, double elapsed);
    /// Moves the caret under the pointer while the press is held, extending the selection.
    void updatePointerMove(input::QvPointer& pointer);
    /// Ends a press; a second release within half a second of the first is a double press.
    void updatePointerRelease(input::QvPointer& pointer);
    /// Selects the word around the caret, between the nearest delimiters.
    void updatePointerDoublePress(input::QvPointer& pointer);

    // --- accessors
    /// Sets the background fill; the frame is rebuilt at the next draw.
    util::QvColor set_backgroundColor(util::QvColor value);
    /// Tints the caret.
    util::QvColor set_caretColor(util::QvColor value);
    /// The caret width in pixels, at least 1.
    int set_caretWidth(int value);
    /// Sets the border colour; the frame is rebuilt at the next draw.
    util::QvColor set_fieldBorderColor(util::QvColor value);
    /// The border thickness in pixels, at least 0 (0: no border).
    int set_fieldBorderThickness(int value);
    /// The colour of selected characters (its low 24 bits).
    util::QvColor set_selectedTextColor(util::QvColor value);
    /// The colour and alpha of the selection boxes, existing ones included.
    util::QvColor set_selectionColor(util::QvColor value);
    /// Whether selected characters take selectedTextColor.
    bool set_useSelectedTextFormat(bool value);
    /// Sets the filter and, when it is another mode, filters the current text too.
    QvInputTextFilterMode set_filterMode(const QvInputTextFilterMode& mode);
    /// Sets the case mode and, when it changes, applies it (and the filter) to the current text too.
    QvTextCaseMode set_forceCase(QvTextCaseMode value);
    /// The last line in view, counted from 1; 0 after destroy.
    int get_bottomScrollV() const;
    /// The caret's place in code points, from 0 to the text's length; a new empty field reads -1
    /// until it gets the focus.
    int get_caretIndex() const { return _caretIndex; }
    /// Puts the caret at value, clamped to the text, and drops the selection.
    int set_caretIndex(int value);
    /// The typing limit (0: none): at that many characters, typing with no selection inserts nothing;
    /// set_text is not limited.
    int get_maxChars() const;
    /// Sets the typing limit (0: none); the current text is not cut.
    int set_maxChars(int value);
    /// The farthest horizontal scroll, in pixels.
    int get_maxScrollH() const;
    /// The largest scrollV: the top line when the last line is at the bottom of the view.
    int get_maxScrollV() const;
    /// Whether the text may hold line breaks (NEW_LINE inserts one); false at start.
    bool get_multiline() const;
    /// Lets NEW_LINE insert line breaks, or not.
    bool set_multiline(bool value);
    /// Whether characters show as asterisks; copy and cut are refused then.
    bool get_passwordMode() const;
    /// Shows characters as asterisks, or not.
    bool set_passwordMode(bool value);
    /// The horizontal scroll in pixels.
    int get_scrollH() const;
    /// Scrolls horizontally, in pixels; fires no onScrollChange.
    int set_scrollH(int value);
    /// The top line in view, counted from 1.
    int get_scrollV() const;
    /// Scrolls to a top line, counted from 1; fires no onScrollChange.
    int set_scrollV(int value);
    /// The selection's first index: the smaller of caret and anchor.
    int get_selectionBeginIndex() const { return std::min(_caretIndex, _selectionIndex); }
    /// The index after the selection: the larger of caret and anchor (equal to the begin: no selection).
    int get_selectionEndIndex() const { return std::max(_caretIndex, _selectionIndex); }
    /// The caret sprite, for drawing and tests.
    const SpritePtr& get_caret() const { return _caret; }

    // --- data, in declaration order
    /// Whether the background fill and border are drawn; write it through set_background.
    bool background = false;
    /// The background fill; write it through set_backgroundColor.
    util::QvColor backgroundColor = util::QvColor::WHITE;
    /// The caret's tint; set it with set_caretColor (set_color also sets it when the text colour changes).
    util::QvColor caretColor = 0;
    /// The caret width in pixels; write it through set_caretWidth.
    int caretWidth = 1;
    /// Whether typing, deletions, cut and paste change the text; false still lets the caret move and copy.
    bool editable = true;
    /// The border colour; write it through set_fieldBorderColor.
    util::QvColor fieldBorderColor = static_cast<int>(0xFF000000u);
    /// The border thickness in pixels; write it through set_fieldBorderThickness.
    int fieldBorderThickness = 1;
    /// Which characters typed text may keep; write it through set_filterMode.
    QvInputTextFilterMode filterMode = QvInputTextFilterMode::NONE;
    /// The case forced on typed text; write it through set_forceCase.
    QvTextCaseMode forceCase = CASE_AS_TYPED;
    /// Whether the field is its manager's focus and takes typing actions.
    bool hasFocus = false;
    /// Whether the mouse wheel over the field scrolls it.
    bool mouseWheelEnabled = true;
    /// Fired with the whole text on every NEW_LINE (Return or Enter), multiline or not.
    std::shared_ptr<util::QvSignal1<const std::string&>> onEnter;
    /// Fired with the new hasFocus after the focus starts or ends.
    std::shared_ptr<util::QvSignal1<bool>> onFocusChange;
    /// Fired with (scrollH, scrollV) when a caret move, an edit, a drag or the wheel scrolled the view.
    std::shared_ptr<util::QvSignal2<int, int>> onScrollChange;
    /// Fired with the whole text and "input", "backspace" or "delete" after typing changed it (not
    /// after set_text or a cut).
    std::shared_ptr<util::QvSignal2<const std::string&, const std::string&>> onTextChange;
    /// Whether a press on the field takes the focus and places the caret.
    bool selectable = true;
    /// The colour of selected characters; write it through set_selectedTextColor.
    util::QvColor selectedTextColor = util::QvColor::WHITE;
    /// The colour and alpha of the selection boxes; write it through set_selectionColor.
    util::QvColor selectionColor = static_cast<int>(0xFF000000u);
    /// Whether selected characters take selectedTextColor; write it through set_useSelectedTextFormat.
    bool useSelectedTextFormat = true;
    /// Null after destroy.
    ManagerPtr manager;
    SpritePtr _backgroundSprite;
    SpritePtr _caret;
    int _caretIndex = -1;
    double _caretTimer = 0;
    SpritePtr _fieldBorderSprite;
    bool _justGainedFocus = false;
    /// Empty reads as QvG.camera.
    std::weak_ptr<QvCamera> _pointerCamera;
    bool _regenBackground = false;
    bool _regenCaretSize = false;
    std::optional<std::vector<SpritePtr>> _selectionBoxes;
    std::optional<kit::text::TextFormat> _selectionFormat;
    int _selectionIndex = -1;
    int _lastPressTime = 0;
    double _scrollVCounter = 0;
    bool _mouseDown = false;

protected:
    /// The first phase of make: the fields and signals; init does the rest.
    explicit QvInputText(int size);
    using QvText::init;
    /// The second phase of make (the arguments are make's): the text's own init, the single-line input
    /// field, the caret, the colours and background, then registration with the manager.
    virtual void init(double x, double y, double fieldWidth, const std::string& text, int size,
                      util::QvColor textColor, util::QvColor backgroundColor, bool embedded,
                      const ManagerPtr& manager);

private:
    std::shared_ptr<IQvInputText> self() const { return self_.lock(); }
    int length() const;
    /// The character at an index, or "" outside the text.
    std::string charAt(int index) const;
    bool isDelimiter(int index) const;
    /// The selected characters, bounded to the text.
    std::string selectedText() const;
    QvCamera* pointerCamera() const;
    /// Gives an owned sprite's clip rectangle back to the pool, then destroys the sprite.
    static void dropSprite(SpritePtr& sprite);
    void setKitScrollV(int value);

    std::weak_ptr<QvInputText> self_;
};

}  // namespace quorvane::text
