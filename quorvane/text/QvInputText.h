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
inline constexpr QvTextCaseMode CASE_AS_TYPED = 0;
inline constexpr QvTextCaseMode CASE_UPPER = 1;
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
    using SpritePtr = std::shared_ptr<QvSprite>;
    using ManagerPtr = std::shared_ptr<QvInputTextManager>;

    /// The inset between the kit field's edge and its first line and column.
    static constexpr int GUTTER = 2;
    /// Characters that end a word, for word moves and the double press.
    static const std::vector<std::string> DELIMITERS;
    /// The shared manager, made by the plugin front end; fields made without one register here.
    static inline ManagerPtr globalManager;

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
    bool get_editable() const override { return editable; }
    /// Null is refused with an error in the log: a field always has a manager.
    void setManager(const ManagerPtr& manager);
    void startFocus() override;
    void endFocus() override;
    void dispatchTypingAction(const TypingAction& action) override;

    // --- editing
    void addText(const std::string& newText);
    void replaceSelectedText(const std::string& newText);
    /// Ignored for begin < 0, end < begin or end beyond the text.
    void replaceText(int begin, int end, const std::string& newText);
    void setSelection(int anchorIndex, int caretIndex);
    std::string filterText(const std::string& newText) const;
    void moveCursor(MoveCursorAction type, bool shiftKey);
    void runCommand(TypingCommand cmd);
    void restartCaretTimer() { _caretTimer = 0; }
    /// Hands the selection to the kit field; the view follows the caret unless keepScroll.
    void updateSelection(bool keepScroll = false);

    // --- geometry of the laid-out text
    std::optional<kit::geom::Rectangle> getCharBoundaries(int charIndex) const;
    int getLineIndexOfChar(int charIndex) const;
    double getLineY(int line) const;
    double getScrollVOffset() const;
    int getCharAtPosition(double x, double y) const;
    /// -1 for an index or a line out of range.
    int getCharIndexOnDifferentLine(int charIndex, int line) const;
    /// The field's rectangle in window pixels; null camera means QvG.camera.
    platform::math::Rectangle getPlatformBounds(QvCamera* camera = nullptr);

    // --- caret, selection and background visuals
    void updateCaretSize();
    void updateCaretPosition();
    double getCaretOffsetX() const;
    bool isCaretLineVisible() const;
    void updateSelectionBoxes();
    void updateSelectionSprites();
    void updateSpritePositions();
    bool set_background(bool value);
    void regenBackground();
    void updateBackgroundPosition();
    void clipSprite(QvSprite* sprite, bool border = false);
    void drawSprite(QvSprite* sprite);

    // --- pointer
    bool updateMouseInput(double elapsed);
    void updateTouchInput(double elapsed) { (void)elapsed; }
    bool checkPointerOverlap(input::QvPointer& pointer);
    /// A pool point in the field's own pixels.
    math::QvPoint* getRelativePosition(input::QvPointer& pointer);
    void updatePointerPress(input::QvPointer& pointer);
    void updatePointerDrag(input::QvPointer& pointer, double elapsed);
    void updatePointerMove(input::QvPointer& pointer);
    void updatePointerRelease(input::QvPointer& pointer);
    void updatePointerDoublePress(input::QvPointer& pointer);

    // --- accessors
    util::QvColor set_backgroundColor(util::QvColor value);
    util::QvColor set_caretColor(util::QvColor value);
    int set_caretWidth(int value);
    util::QvColor set_fieldBorderColor(util::QvColor value);
    int set_fieldBorderThickness(int value);
    util::QvColor set_selectedTextColor(util::QvColor value);
    util::QvColor set_selectionColor(util::QvColor value);
    bool set_useSelectedTextFormat(bool value);
    QvInputTextFilterMode set_filterMode(const QvInputTextFilterMode& mode);
    QvTextCaseMode set_forceCase(QvTextCaseMode value);
    int get_bottomScrollV() const;
    int get_caretIndex() const { return _caretIndex; }
    int set_caretIndex(int value);
    int get_maxChars() const;
    int set_maxChars(int value);
    int get_maxScrollH() const;
    int get_maxScrollV() const;
    bool get_multiline() const;
    bool set_multiline(bool value);
    bool get_passwordMode() const;
    bool set_passwordMode(bool value);
    int get_scrollH() const;
    int set_scrollH(int value);
    int get_scrollV() const;
    int set_scrollV(int value);
    int get_selectionBeginIndex() const { return std::min(_caretIndex, _selectionIndex); }
    int get_selectionEndIndex() const { return std::max(_caretIndex, _selectionIndex); }
    /// The caret sprite, for drawing and tests.
    const SpritePtr& get_caret() const { return _caret; }

    // --- data, in declaration order
    bool background = false;
    util::QvColor backgroundColor = util::QvColor::WHITE;
    util::QvColor caretColor = 0;
    int caretWidth = 1;
    bool editable = true;
    util::QvColor fieldBorderColor = static_cast<int>(0xFF000000u);
    int fieldBorderThickness = 1;
    QvInputTextFilterMode filterMode = QvInputTextFilterMode::NONE;
    QvTextCaseMode forceCase = CASE_AS_TYPED;
    bool hasFocus = false;
    bool mouseWheelEnabled = true;
    std::shared_ptr<util::QvSignal1<const std::string&>> onEnter;
    std::shared_ptr<util::QvSignal1<bool>> onFocusChange;
    std::shared_ptr<util::QvSignal2<int, int>> onScrollChange;
    std::shared_ptr<util::QvSignal2<const std::string&, const std::string&>> onTextChange;
    bool selectable = true;
    util::QvColor selectedTextColor = util::QvColor::WHITE;
    util::QvColor selectionColor = static_cast<int>(0xFF000000u);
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
    explicit QvInputText(int size);
    using QvText::init;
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
