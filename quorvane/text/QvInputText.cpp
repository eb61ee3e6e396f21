/*
 * Turns a kit text field into an input field with a caret, a selection, filtering, focus and
 * change signals. Actions enter through dispatchTypingAction; edits meet in replaceText and
 * set_text, and updateSelection passes the result to the kit field. The state they share is
 * _caretIndex and _selectionIndex, the moving and the fixed end of the selection, counted in
 * characters and equal when nothing is selected. Focus is kept both here and in the manager, and
 * startFocus and endFocus hold the two in step. Fields are built through make, and destroy ends
 * their use.
 */
#include "quorvane/text/QvInputText.h"

#include <algorithm>
#include <cmath>

#include "kit/Lib.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"
#include "kit/display/Window.h"
#include "kit/text/TextField.h"
#include "platform/system/Clipboard.h"
#include "platform/ui/Window.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"
#include "quorvane/util/QvPooled.h"
#include "runtime/Class.h"
#include "runtime/Numbers.h"
#include "runtime/Utf8.h"

namespace quorvane::text {

using math::QvPoint;
using math::QvRect;
namespace utf8 = runtime::utf8;

const runtime::Class& QvInputText::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<QvInputText>("quorvane.text.QvInputText").parent<QvText>().done();
    return c;
}
QV_REGISTER_CLASS(QvInputText)

const std::vector<std::string> QvInputText::DELIMITERS = {"\n", ".", "!", "?", ",", " ", ";",
                                                          ":",  "(", ")", "-", "_", "/"};

namespace {

// Does nothing while there is no log. The caller passes its own line number, because __LINE__ used
// in here would name this function instead.
void logError(const char* message, const char* method, int line) {
    if (!QvG::log) return;
    QvG::log->advanced(runtime::Dynamic(std::string(message)), QvG::log->styles->error, true,
                       system::debug::log::QvSourcePos(__FILE__, line, "quorvane.text.QvInputText", method));
}

// Each link of the chain may be missing, for instance without a stage; the result is then null,
// and the caller has to test it.
platform::ui::Window* platformWindow() {
    auto* stage = kit::Lib::current ? kit::Lib::current->get_stage() : nullptr;
    auto* window = stage ? stage->get_window() : nullptr;
    return window ? &window->get_platformWindow() : nullptr;
}

// Changes ASCII letters byte by byte. This cannot damage UTF-8 text, since the bytes of a longer
// character are all 128 or higher, outside both ranges. Other modes return the text as it came.
std::string changeCase(std::string text, QvTextCaseMode mode) {
    if (mode != CASE_UPPER && mode != CASE_LOWER) return text;
    for (char& c : text) {
        if (mode == CASE_UPPER && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (mode == CASE_LOWER && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

// Makes only the signals and containers. Sprites, colours and registration wait for init, which
// needs self() to work.
QvInputText::QvInputText(int size)
    : QvText(size),
      onEnter(std::make_shared<util::QvSignal1<const std::string&>>()),
      onFocusChange(std::make_shared<util::QvSignal1<bool>>()),
      onScrollChange(std::make_shared<util::QvSignal2<int, int>>()),
      onTextChange(std::make_shared<util::QvSignal2<const std::string&, const std::string&>>()),
      _selectionBoxes(std::vector<SpritePtr>()),
      _selectionFormat(kit::text::TextFormat()) {}

// Building takes two steps because a constructor cannot hand out a shared pointer to the object it
// is still making.
std::shared_ptr<QvInputText> QvInputText::make(double x, double y, double fieldWidth, const std::string& text,
                                               int size, util::QvColor textColor,
                                               util::QvColor backgroundColor, bool embedded,
                                               const ManagerPtr& manager) {
    std::shared_ptr<QvInputText> made(new QvInputText(size));
    // Known before init, which registers the field with its manager.
    made->self_ = made;
    made->init(x, y, fieldWidth, text, size, textColor, backgroundColor, embedded, manager);
    return made;
}

void QvInputText::init(double x, double y, double fieldWidth, const std::string& initialText, int size,
                       util::QvColor textColor, util::QvColor backgroundColor, bool embedded,
                       const ManagerPtr& manager) {
    // Has to come first: the lines below use textField without testing it.
    QvText::init(x, y, fieldWidth, initialText, size, embedded);
    if (initialText.empty()) {
        textField->set_text("");
        _regen = true;
    }
    if (int(backgroundColor) != int(this->backgroundColor)) {
        this->backgroundColor = backgroundColor;
        _regenBackground = true;
    }
    // The field starts with a single line. Until set_multiline turns that off, NEW_LINE adds no
    // break and only sends onEnter.
    if (textField->get_multiline()) textField->set_multiline(false);
    set_wordWrap(false);
    textField->set_type(kit::text::TextFieldType::INPUT);
    // The mask drops the alpha byte: 0xFF3366CC becomes 0x3366CC.
    _selectionFormat->color = int(selectedTextColor) & 0xFFFFFF;
    // Made before the size and position updates below, and hidden until update finds that the
    // field has focus and may be edited.
    _caret = QvSprite::make();
    _caret->makeGraphic(1, 1);
    _caret->set_visible(false);
    updateCaretSize();
    updateCaretPosition();
    set_color(textColor);
    // A background colour of 0 leaves the background as it is, without turning it on.
    if (int(backgroundColor) != 0) set_background(true);
    // Registration comes last, so the manager receives a field whose text, colours and caret are
    // ready.
    this->manager = manager ? manager : globalManager;
    if (this->manager) this->manager->registerInputText(self());
}

QvInputText::~QvInputText() {
    // A field dropped without destroy still leaves its manager's list.
    if (manager) manager->unregisterInputText(this);
    // The list holds addresses so that dropSprite can clear the members themselves. After destroy
    // they are null and the boxes are gone, so nothing is released twice.
    for (SpritePtr* s : {&_backgroundSprite, &_caret, &_fieldBorderSprite}) dropSprite(*s);
    if (_selectionBoxes)
        for (auto& box : *_selectionBoxes) dropSprite(box);
}

// Takes the pointer by reference and leaves it null, so a second call on the same sprite does
// nothing.
void QvInputText::dropSprite(SpritePtr& sprite) {
    if (!sprite) return;
    // The field made its sprites' clip rectangles; the sprites only point at them.
    QvRect* rect = sprite->clipRect;
    // Detached before the rectangle is put back, so the sprite does not keep pointing at one that
    // may be handed out again.
    sprite->set_clipRect(nullptr);
    if (rect) rect->put();
    sprite->destroy();
    sprite = nullptr;
}

// Counts characters, not bytes: "é" takes two bytes in UTF-8 but has length 1. The indices in this
// class use the same unit.
int QvInputText::length() const { return static_cast<int>(utf8::length(text)); }

// An index outside the text gives an empty string, which isDelimiter then reports as no delimiter.
std::string QvInputText::charAt(int index) const {
    if (index < 0 || index >= length()) return "";
    return utf8::substr(text, static_cast<std::size_t>(index), 1);
}

bool QvInputText::isDelimiter(int index) const {
    const std::string c = charAt(index);
    return !c.empty() && std::find(DELIMITERS.begin(), DELIMITERS.end(), c) != DELIMITERS.end();
}

// setSelection stores indices unchecked, so both ends are brought into the text here. In a text of
// five characters, ends of 2 and 9 select from 2 to 5.
std::string QvInputText::selectedText() const {
    const int n = length();
    const int begin = std::clamp(get_selectionBeginIndex(), 0, n);
    const int end = std::clamp(get_selectionEndIndex(), 0, n);
    return utf8::substr(text, static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

// The camera is held weakly, so one that has gone is replaced by the main camera. The raw pointer
// does not keep the camera alive; use it at once and do not store it.
QvCamera* QvInputText::pointerCamera() const {
    auto camera = _pointerCamera.lock();
    return camera ? camera.get() : QvG::camera.get();
}

// ------------------------------------------------------------------------------ manager and focus

void QvInputText::setManager(const ManagerPtr& newManager) {
    // destroy clears the manager, so a null one is read as a destroyed field and no new manager is
    // accepted.
    if (!manager) {
        logError("Cannot set manager once destroyed", "setManager", __LINE__);
        return;
    }
    if (!newManager) {
        logError("Cannot set manager to null", "setManager", __LINE__);
        return;
    }
    if (newManager == manager) return;
    // Read before the field leaves the old manager, so that the focus can be carried over. The
    // cast compares addresses of the same base type.
    const bool focused = manager->get_focus().get() == static_cast<IQvInputText*>(this);
    manager->unregisterInputText(this);
    newManager->registerInputText(self());
    if (focused) newManager->setFocus(self());
    manager = newManager;
}

void QvInputText::startFocus() {
    if (hasFocus) return;
    // Set before the manager is told, so that a call back into startFocus returns at once instead
    // of looping.
    hasFocus = true;
    if (auto* window = platformWindow()) window->setTextInputRect(getPlatformBounds(pointerCamera()));
    if (manager) manager->setFocus(self());
    // A negative index means the caret has no place yet, so it goes to the end of the text. The
    // scroll position is kept so that gaining focus does not move the view.
    if (_caretIndex < 0) {
        _caretIndex = _selectionIndex = length();
        updateSelection(true);
    }
    restartCaretTimer();
    _justGainedFocus = true;
    onFocusChange->dispatch(true);
}

void QvInputText::endFocus() {
    if (!hasFocus) return;
    hasFocus = false;
    // The manager is cleared only while it still names this field. If it has already moved on to
    // another, clearing it would take the focus from that one.
    if (manager && manager->get_focus().get() == static_cast<IQvInputText*>(this)) manager->setFocus(nullptr);
    // Losing focus drops the selection but leaves the caret where it was, without scrolling.
    if (_selectionIndex != _caretIndex) {
        _selectionIndex = _caretIndex;
        updateSelection(true);
    }
    onFocusChange->dispatch(false);
}

// Only typed text is checked against editable here. Cursor moves also work in a read-only field,
// and runCommand checks each command itself, so that copying and selecting stay possible.
void QvInputText::dispatchTypingAction(const TypingAction& action) {
    if (const auto* add = action.as<TypingAction::ADD_TEXT>()) {
        if (editable) addText(add->text);
    } else if (const auto* move = action.as<TypingAction::MOVE_CURSOR>()) {
        moveCursor(move->type, move->shiftKey);
    } else if (const auto* command = action.as<TypingAction::COMMAND>()) {
        runCommand(command->cmd);
    }
}

// ------------------------------------------------------------------------------ editing

std::string QvInputText::filterText(const std::string& newText) const {
    // The case is changed first, so the filter judges the letters that will really be stored.
    const std::string cased = changeCase(newText, forceCase);
    if (filterMode == QvInputTextFilterMode::NONE) return cased;
    return filterMode.filter(cased);
}

void QvInputText::addText(const std::string& newText) {
    // Cleaned before filtering so that the filter works on valid UTF-8. If nothing is left, the
    // text, the selection and the listeners stay untouched.
    const std::string filtered = filterText(utf8::sanitize(newText));
    if (filtered.empty()) return;
    replaceSelectedText(filtered);
    onTextChange->dispatch(text, "input");
}

void QvInputText::replaceSelectedText(const std::string& newText) {
    // Inserting nothing over an empty selection would change nothing, so the caret timer is not
    // restarted either.
    if (newText.empty() && _caretIndex == _selectionIndex) return;
    const int begin = get_selectionBeginIndex();
    const int end = get_selectionEndIndex();
    // A full field refuses a plain insertion, but selected text can still be replaced or deleted.
    // A maxChars of 0 sets no limit.
    if (begin == end && get_maxChars() > 0 && length() == get_maxChars()) return;
    replaceText(std::max(begin, 0), end, newText);
}

// Replaces the characters from begin up to but not including end: in "hello", the range 1 to 3
// replaced by "a" gives "halo" with the caret at 2. A range that does not lie within the text is
// ignored.
void QvInputText::replaceText(int begin, int end, const std::string& newText) {
    if (begin < 0 || end < begin || end > length()) return;
    const std::string clean = utf8::sanitize(newText);
    set_text(utf8::substr(text, 0, static_cast<std::size_t>(begin)) + clean +
             utf8::substr(text, static_cast<std::size_t>(end)));
    // Must follow set_text, which moves both indices itself and sets them to 0 without focus. The
    // inserted text is counted in characters, not bytes.
    _caretIndex = _selectionIndex = begin + static_cast<int>(utf8::length(clean));
    if (textField) updateSelection();
    restartCaretTimer();
}

void QvInputText::runCommand(TypingCommand cmd) {
    using platform::system::Clipboard;
    const bool empty = _caretIndex == _selectionIndex;
    switch (cmd) {
        case TypingCommand::NEW_LINE:
            // The line break needs an editable field with several lines, but onEnter is sent in
            // either case, with the break already in the text.
            if (editable && get_multiline())
                addText("\n");
            else
                restartCaretTimer();
            onEnter->dispatch(text);
            return;
        case TypingCommand::DELETE_LEFT:
            if (!editable) return;
            // At the start there is nothing to the left to delete, so only the caret timer
            // restarts and no change is reported. A selection is still deleted when its caret
            // stands at 0.
            if (_caretIndex <= 0 && empty) {
                restartCaretTimer();
                return;
            }
            // Without a selection, the character before the caret is selected first, so one path
            // deletes both: a caret at 3 removes the character at index 2.
            if (empty) _selectionIndex = _caretIndex - 1;
            replaceSelectedText("");
            _selectionIndex = _caretIndex;
            onTextChange->dispatch(text, "backspace");
            return;
        case TypingCommand::DELETE_RIGHT:
            if (!editable) return;
            if (empty && _caretIndex >= length()) {
                restartCaretTimer();
                return;
            }
            // Mirrors DELETE_LEFT: a caret at 3 removes the character at index 3 and stays at 3.
            if (empty) _selectionIndex = _caretIndex + 1;
            replaceSelectedText("");
            _selectionIndex = _caretIndex;
            onTextChange->dispatch(text, "delete");
            return;
        case TypingCommand::COPY:
            // In password mode the real text must not reach the clipboard, so neither this command
            // nor CUT does anything then.
            if (!empty && !get_passwordMode()) Clipboard::set_text(selectedText());
            return;
        case TypingCommand::CUT:
            if (!editable) return;
            if (!empty && !get_passwordMode()) {
                Clipboard::set_text(selectedText());
                replaceSelectedText("");
            }
            return;
        case TypingCommand::PASTE:
            if (!editable) return;
            // Pasted text takes the same way as typed text, so it is cleaned, cased and filtered
            // too. A clipboard without text does nothing.
            if (auto pasted = Clipboard::get_text()) addText(*pasted);
            return;
        case TypingCommand::SELECT_ALL:
            // The fixed end lies at the start and the caret at the end, so a later move with shift
            // adjusts the end.
            _selectionIndex = 0;
            _caretIndex = length();
            if (textField) updateSelection();
            return;
    }
}

// Works out the new caret position first and applies it once at the end. Valid positions run from
// 0 to the text length, the last being behind the final character.
void QvInputText::moveCursor(MoveCursorAction type, bool shiftKey) {
    const int n = length();
    // A caret placed outside the text by setSelection moves from the nearest end.
    const int caret = _caretIndex < 0 || _caretIndex > n ? std::clamp(_caretIndex, 0, n) : _caretIndex;
    const int lines = textField ? textField->get_numLines() : 0;
    // Without a kit field the line is -1 and the count 0, so the line tests below fail before
    // textField is touched; LINE_RIGHT then falls back to the end of the text.
    const int line = getLineIndexOfChar(caret);
    int next = caret;
    switch (type) {
        case MoveCursorAction::LEFT:
            if (caret > 0) next = caret - 1;
            break;
        case MoveCursorAction::RIGHT:
            if (caret < n) next = caret + 1;
            break;
        case MoveCursorAction::UP:
            if (line > 0) next = getCharIndexOnDifferentLine(caret, line - 1);
            break;
        case MoveCursorAction::DOWN:
            if (line >= 0 && line < lines - 1) next = getCharIndexOnDifferentLine(caret, line + 1);
            break;
        case MoveCursorAction::TOP:
            next = 0;
            break;
        case MoveCursorAction::BOTTOM:
            next = n;
            break;
        case MoveCursorAction::LINE_LEFT:
            if (line >= 0 && line < lines) next = textField->getLineOffset(line);
            break;
        case MoveCursorAction::LINE_RIGHT:
            // Stops just before the first character of the next line: in "ab\ncd" the second line
            // starts at 3, so the caret goes to 2, in front of the break. The last line ends with
            // the text.
            if (line >= 0 && line < lines - 1)
                next = textField->getLineOffset(line + 1) - 1;
            else
                next = n;
            break;
        case MoveCursorAction::WORD_LEFT:
            // Skips delimiters leftwards, then the word itself. In "ab, cd" a caret at 6 goes to
            // 4, and from there over the space and comma to 0.
            if (next > 0) {
                --next;
                while (next > 0 && isDelimiter(next)) --next;
                while (next > 0 && !isDelimiter(next - 1)) --next;
            }
            break;
        // Skips the rest of the word, then the delimiters behind it: in "ab, cd" a caret at 0
        // passes 2 and stops at 4, the start of the next word.
        case MoveCursorAction::WORD_RIGHT:
            while (next < n && !isDelimiter(next)) ++next;
            while (next < n && isDelimiter(next)) ++next;
            break;
    }
    // getCharIndexOnDifferentLine answers -1 when it finds no place; the caret then stays.
    if (next < 0) next = caret;
    _caretIndex = next;
    // Without shift both ends meet at the new position, which clears the selection; with shift the
    // fixed end stays.
    if (!shiftKey) _selectionIndex = next;
    if (textField) updateSelection();
    restartCaretTimer();
}

// Takes the indices unchecked. Code that reads them, such as selectedText and moveCursor, has to
// clamp them.
void QvInputText::setSelection(int anchorIndex, int caretIndex) {
    _selectionIndex = anchorIndex;
    _caretIndex = caretIndex;
    if (textField) updateSelection();
}

int QvInputText::set_caretIndex(int value) {
    value = std::clamp(value, 0, length());
    // Setting the position the caret already has changes nothing, so a selection made from there
    // survives.
    if (value != _caretIndex) {
        _caretIndex = _selectionIndex = value;
        updateSelection();
        restartCaretTimer();
    }
    return value;
}

void QvInputText::updateSelection(bool keepScroll) {
    if (!textField) return;
    // Read before the selection is set, because the kit field may scroll to show the caret. With
    // keepScroll the old position is put back and no signal is sent; otherwise a changed position
    // is reported to listeners.
    const int h = textField->get_scrollH();
    const int v = textField->get_scrollV();
    textField->setSelection(_selectionIndex, _caretIndex);
    _regen = true;
    if (keepScroll) {
        if (textField->get_scrollH() != h) textField->set_scrollH(h);
        if (textField->get_scrollV() != v || textField->get_scrollV() == 0) textField->set_scrollV(v);
    } else if (textField->get_scrollH() != h || textField->get_scrollV() != v) {
        onScrollChange->dispatch(textField->get_scrollH(), textField->get_scrollV());
    }
}

const std::string& QvInputText::set_text(const std::string& value) {
    // Compared in cleaned form, so setting the same text again leaves the caret and selection
    // alone.
    if (utf8::sanitize(value) == text) return text;
    // Stored before the indices are adjusted, since length() below must count the new text.
    QvText::set_text(value);
    if (textField) {
        const int n = length();
        // With focus the indices are only pulled back to the new end: a caret at 8 goes to 5 when
        // five characters remain. Without focus both return to the start.
        if (hasFocus) {
            if (_selectionIndex > n) _selectionIndex = n;
            if (_caretIndex > n) _caretIndex = n;
        } else {
            _selectionIndex = _caretIndex = 0;
        }
        updateSelection();
        if (hasFocus) restartCaretTimer();
    }
    // With automatic sizing new text can change the size of the field, so the background has to be
    // drawn again.
    if (get_autoSize() || _autoHeight) _regenBackground = true;
    return text;
}

QvInputTextFilterMode QvInputText::set_filterMode(const QvInputTextFilterMode& mode) {
    if (!(mode == filterMode)) {
        // Stored first, because filterText reads the member and the present text must pass the new
        // filter.
        filterMode = mode;
        set_text(filterText(text));
    }
    return mode;
}

QvTextCaseMode QvInputText::set_forceCase(QvTextCaseMode value) {
    if (value != forceCase) {
        // The present text is rewritten at once, so returning to a mode without forced case does
        // not bring the old letters back.
        forceCase = value;
        set_text(filterText(text));
    }
    return value;
}

// ------------------------------------------------------------------------------ kit-backed accessors

int QvInputText::get_bottomScrollV() const { return textField ? textField->get_bottomScrollV() : 0; }
// The 0 returned without a kit field reads as no limit in replaceSelectedText.
int QvInputText::get_maxChars() const { return textField ? textField->get_maxChars() : 0; }

int QvInputText::set_maxChars(int value) {
    // The kit field is written, and a redraw asked for, only on a real change. The value is
    // returned even when there is no field to take it.
    if (textField && textField->get_maxChars() != value) {
        textField->set_maxChars(value);
        _regen = true;
    }
    return value;
}

int QvInputText::get_maxScrollH() const { return textField ? textField->get_maxScrollH() : 0; }
int QvInputText::get_maxScrollV() const { return textField ? textField->get_maxScrollV() : 0; }
bool QvInputText::get_multiline() const { return textField && textField->get_multiline(); }

bool QvInputText::set_multiline(bool value) {
    if (textField && textField->get_multiline() != value) textField->set_multiline(value);
    return value;
}

bool QvInputText::get_passwordMode() const { return textField && textField->get_displayAsPassword(); }

bool QvInputText::set_passwordMode(bool value) {
    if (textField && textField->get_displayAsPassword() != value) {
        textField->set_displayAsPassword(value);
        _regen = true;
    }
    return value;
}

int QvInputText::get_scrollH() const { return textField ? textField->get_scrollH() : 0; }
int QvInputText::get_scrollV() const { return textField ? textField->get_scrollV() : 0; }

int QvInputText::set_scrollH(int value) {
    if (textField && textField->get_scrollH() != value) {
        textField->set_scrollH(value);
        _regen = true;
    }
    return value;
}

void QvInputText::setKitScrollV(int value) {
    if (!textField) return;
    if (textField->get_scrollV() != value || textField->get_scrollV() == 0) {
        textField->set_scrollV(value);
        _regen = true;
    }
}

int QvInputText::set_scrollV(int value) {
    setKitScrollV(value);
    return value;
}

// ------------------------------------------------------------------------------ geometry

std::optional<kit::geom::Rectangle> QvInputText::getCharBoundaries(int charIndex) const {
    return textField ? textField->getCharBoundaries(charIndex) : std::nullopt;
}

int QvInputText::getLineIndexOfChar(int charIndex) const {
    if (!textField) return -1;
    // The position behind the last character has no character to look up, so it is assigned to the
    // last line here. Without a kit field the answer is -1.
    if (charIndex == length()) return textField->get_numLines() - 1;
    return textField->getLineIndexOfChar(charIndex);
}

double QvInputText::getLineY(int line) const {
    if (!textField) return 0;
    const int last = std::min(line, textField->get_numLines());
    double y = 0;
    for (int i = 0; i < last; ++i) y += textField->getLineMetrics(i).height;
    return y;
}

double QvInputText::getScrollVOffset() const {
    // The vertical scroll position counts lines from 1, so a position of 1 means an offset of 0.
    return textField ? getLineY(textField->get_scrollV() - 1) : 0;
}

int QvInputText::getCharAtPosition(double px, double py) const {
    if (!textField) return 0;
    // The point is moved into the text area first, so a click left of or above the text finds the
    // first column or line, and one below it the last.
    px = std::max(px, double(GUTTER));
    if (py > textField->get_textHeight()) py = textField->get_textHeight();
    py = std::max(py, double(GUTTER));
    const int lines = textField->get_numLines();
    double top = GUTTER;
    for (int i = 0; i < lines; ++i) {
        const double bottom = top + textField->getLineMetrics(i).height;
        // Both edges count as inside, so a point exactly between two lines belongs to the upper
        // one.
        if (top <= py && py <= bottom) {
            const int offset = textField->getLineOffset(i);
            const int count = textField->getLineLength(i);
            for (int c = offset; c < offset + count; ++c) {
                const auto box = textField->getCharBoundaries(c);
                if (!box) return c;
                // The nearer side of the character wins: for a box at 10 with width 8, a point at
                // 14 puts the caret before it and one at 15 behind it.
                if (box->x + box->width >= px) return px <= box->x + box->width / 2 ? c : c + 1;
            }
            // The point lies to the right of the whole line, so the caret goes behind its last
            // character.
            return offset + count;
        }
        top = bottom;
    }
    return length();
}

int QvInputText::getCharIndexOnDifferentLine(int charIndex, int line) const {
    if (!textField || charIndex < 0 || charIndex > length() || line < 0 || line >= textField->get_numLines())
        return -1;
    // The caret stands at the right edge of the character before it, so that edge gives the column
    // to keep; at index 0 it is the left gutter.
    const auto before = textField->getCharBoundaries(charIndex - 1);
    const double x = before ? before->x + before->width : GUTTER;
    const double y = GUTTER + getLineY(line) + textField->getLineMetrics(line).height / 2;
    return getCharAtPosition(x, y);
}

platform::math::Rectangle QvInputText::getPlatformBounds(QvCamera* camera) {
    if (!camera) camera = QvG::camera.get();
    if (!camera) return {};
    const auto bounds = util::pooled(getScreenBounds(QvRect::get(), camera));
    const double gameX = QvG::game ? QvG::game->get_x() : 0;
    const double gameY = QvG::game ? QvG::game->get_y() : 0;
    // Without a game or scale mode the offset is 0 and the scale 1, so the bounds depend on the
    // camera alone.
    const double scaleX = QvG::scaleMode ? QvG::scaleMode->scale->x : 1;
    const double scaleY = QvG::scaleMode ? QvG::scaleMode->scale->y : 1;
    // Zooming works from the middle of the camera, so the corner shifts by half the extra size. A
    // camera 400 wide at scale 2 with an initial zoom of 1 and a scale mode of 1 moves it 200 to
    // the left.
    platform::math::Rectangle r(gameX + bounds->x * camera->totalScaleX -
                                    camera->width * 0.5 * (camera->scaleX - camera->initialZoom) * scaleX,
                                gameY + bounds->y * camera->totalScaleY -
                                    camera->height * 0.5 * (camera->scaleY - camera->initialZoom) * scaleY,
                                bounds->width * camera->totalScaleX, bounds->height * camera->totalScaleY);
    return r;
}

// ------------------------------------------------------------------------------ frame update and destroy

void QvInputText::update(double elapsed) {
    QvText::update(elapsed);
    _caretTimer += elapsed;
    // The caret blinks in a cycle of 1.2 seconds, shown during the first 0.6: at 1.5 the remainder
    // is 0.3, so it shows. It stays hidden without focus, in a read-only field, while text is
    // selected or when its line is scrolled out of view.
    if (_caret)
        _caret->set_visible(std::fmod(_caretTimer, 1.2) < 0.6 && hasFocus && editable &&
                            _caretIndex == _selectionIndex && isCaretLineVisible());
    if (visible) updateMouseInput(elapsed);
    // Cleared after the mouse handling, so that updateMouseInput can still see that the focus was
    // gained since the last update.
    _justGainedFocus = false;
}

void QvInputText::destroy() {
    // Goes first, because it tells the manager and sends onFocusChange, and both are let go below.
    if (hasFocus) endFocus();
    if (manager) manager->unregisterInputText(this);
    // Marks the field as destroyed for setManager and keeps the destructor from leaving the list a
    // second time.
    manager = nullptr;
    onEnter->destroy();
    onFocusChange->destroy();
    onScrollChange->destroy();
    onTextChange->destroy();
    dropSprite(_backgroundSprite);
    dropSprite(_caret);
    dropSprite(_fieldBorderSprite);
    _pointerCamera.reset();
    if (_selectionBoxes) {
        // Runs from the back so that each box can be removed as soon as it is released, without
        // shifting the others.
        for (auto i = _selectionBoxes->size(); i-- > 0;) {
            dropSprite((*_selectionBoxes)[i]);
            _selectionBoxes->pop_back();
        }
    }
    _selectionBoxes.reset();
    _selectionFormat.reset();
    // Comes last, since the steps above still work with the state of the base class.
    QvText::destroy();
}

}  // namespace quorvane::text
