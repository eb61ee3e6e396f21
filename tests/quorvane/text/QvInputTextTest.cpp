/*
 * Exercises an input text's editing by sending it typing actions directly, with no key or mouse
 * events, and compares its text, selection and signals with what is expected. The fixture connects
 * the text, enter, scroll and focus signals to one log, so their order can be checked even between
 * two fields. A typical test focuses the field, sets a caret or selection, clears the log of that
 * setup, dispatches commands and then compares. The last tests cover geometry queries and the
 * field's tie to its manager.
 */
#include "kit/text/TextField.h"
#include "platform/app/Application.h"
#include "platform/system/Clipboard.h"
#include "tests/quorvane/text/TextFieldFixture.h"

namespace quorvane::text::testbed {
namespace {

using TC = TypingCommand;
using MC = MoveCursorAction;

// An input text with a log of its signals, in the order they come.
class QvInputTextEditing : public TextTest {
protected:
    // The listeners are added once makeInput has returned, so nothing sent while the field was
    // being made is logged.
    std::shared_ptr<QvInputText> field(const std::string& value, double width = 0) {
        auto f = makeInput(value, width);
        f->onTextChange->add(
            [this](const std::string& t, const std::string& how) { log.push_back(how + ":" + t); });
        f->onEnter->add([this](const std::string& t) { log.push_back("enter:" + t); });
        f->onScrollChange->add(
            [this](int h, int v) { log.push_back("scroll:" + std::to_string(h) + "," + std::to_string(v)); });
        f->onFocusChange->add([this](bool on) { log.push_back(on ? "focus" : "blur"); });
        return f;
    }
    static void type(QvInputText& f, const std::string& text) {
        f.dispatchTypingAction(TypingAction::ADD_TEXT{text});
    }
    static void run(QvInputText& f, TC c) { f.dispatchTypingAction(TypingAction::COMMAND{c}); }
    static void move(QvInputText& f, MC m, bool shift = false) {
        f.dispatchTypingAction(TypingAction::MOVE_CURSOR{m, shift});
    }
    // Anchor first, then caret, as raw indices: "3..1" is a selection made backwards.
    static std::string sel(const QvInputText& f) {
        return std::to_string(f._selectionIndex) + ".." + std::to_string(f.get_caretIndex());
    }
    std::vector<std::string> log;
};

TEST_F(QvInputTextEditing, FirstFocusPlacesANeverPlacedCaretAtTheEnd) {
    auto empty = field("");
    auto full = field("abc");
    // The empty field starts at -1 and focus moves it to 0; the one with text already stands at 0,
    // so focus leaves it there.
    EXPECT_EQ(sel(*empty), "-1..-1");
    EXPECT_EQ(sel(*full), "0..0");
    empty->startFocus();
    EXPECT_EQ(sel(*empty), "0..0");
    full->startFocus();
    EXPECT_EQ(sel(*full), "0..0");
    // Both fields share a manager that holds one focus, so focusing the second blurs the first,
    // and that blur comes before the new focus.
    EXPECT_FALSE(empty->hasFocus);
    EXPECT_EQ(log, (std::vector<std::string>{"focus", "blur", "focus"}));
}

TEST_F(QvInputTextEditing, TypingReplacesTheSelection) {
    auto f = field("abc");
    f->startFocus();
    f->set_caretIndex(1);
    log.clear();
    type(*f, "x");
    EXPECT_EQ(f->text, "axbc");
    EXPECT_EQ(sel(*f), "2..2");
    f->set_text("abcd");
    // Anchor 3, caret 1: a backward selection of "bc". Typing replaces it from its lower end, so
    // the caret lands at 1 plus two code points, though five bytes went in.
    f->setSelection(3, 1);
    type(*f, "\xC3\xA9\xFF");
    // A bad byte becomes one U+FFFD; the caret counts code points.
    EXPECT_EQ(f->text,
              "a\xC3\xA9\xEF\xBF\xBD"
              "d");
    EXPECT_EQ(sel(*f), "3..3");
    // The set_text between the two inputs adds no entry. The literal is split before "d" because a
    // hex escape would take that letter as another digit.
    EXPECT_EQ(log, (std::vector<std::string>{"input:axbc",
                                             "input:a\xC3\xA9\xEF\xBF\xBD"
                                             "d"}));
}

TEST_F(QvInputTextEditing, MaxCharsStopsOnlyInsertionIntoAFullField) {
    auto f = field("abc");
    f->startFocus();
    f->set_maxChars(3);
    f->set_caretIndex(3);
    log.clear();
    // Nothing is selected and the text is at its limit, so "d" is dropped, yet the input signal
    // still comes with the unchanged text.
    type(*f, "d");
    EXPECT_EQ(f->text, "abc");
    // Over a selection the limit does not hold typing back: one character goes, two come, and four
    // remain although maxChars is 3.
    f->setSelection(0, 1);
    type(*f, "xy");
    EXPECT_EQ(f->text, "xybc");
    EXPECT_EQ(log, (std::vector<std::string>{"input:abc", "input:xybc"}));
}

TEST_F(QvInputTextEditing, DeletionAtTheEdgesAndOverASelection) {
    auto f = field("abcd");
    f->startFocus();
    log.clear();
    run(*f, TC::DELETE_LEFT);
    f->setSelection(0, 2);
    run(*f, TC::DELETE_LEFT);
    EXPECT_EQ(f->text, "cd");
    f->set_caretIndex(1);
    run(*f, TC::DELETE_RIGHT);
    EXPECT_EQ(f->text, "c");
    run(*f, TC::DELETE_RIGHT);
    f->set_caretIndex(1);
    run(*f, TC::DELETE_LEFT);
    // Five commands, three entries: deleting left at index 0 and right at the end of "c" change
    // nothing and send nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"backspace:cd", "delete:c", "backspace:"}));
}

TEST_F(QvInputTextEditing, NewLineByFieldKind) {
    auto single = field("ab");
    single->startFocus();
    run(*single, TC::NEW_LINE);
    EXPECT_EQ(single->text, "ab");
    single->endFocus();

    auto multi = field("ab");
    multi->set_multiline(true);
    multi->startFocus();
    multi->set_caretIndex(2);
    run(*multi, TC::NEW_LINE);
    EXPECT_EQ(multi->text, "ab\n");
    // The line break passes the filter like typed text.
    multi->set_filterMode(QvInputTextFilterMode::NUMERIC);
    multi->set_text("12");
    run(*multi, TC::NEW_LINE);
    EXPECT_EQ(multi->text, "12");
    // Where the break is inserted, input is told before enter. For "12" the numeric filter drops
    // the break, so there is no input entry, but enter still comes.
    EXPECT_EQ(log, (std::vector<std::string>{"focus", "enter:ab", "blur", "focus", "input:ab\n", "enter:ab\n",
                                             "enter:12"}));
}

TEST_F(QvInputTextEditing, AFieldThatIsNotEditable) {
    platform::app::Application app;
    using platform::system::Clipboard;
    auto f = field("hello");
    f->startFocus();
    f->editable = false;
    Clipboard::set_text("pasted");
    f->setSelection(0, 2);
    log.clear();
    // CUT must leave the clipboard alone as well as the text, which is why the clipboard holds a
    // known value beforehand.
    for (TC c : {TC::DELETE_LEFT, TC::DELETE_RIGHT, TC::CUT, TC::PASTE}) run(*f, c);
    type(*f, "x");
    EXPECT_EQ(f->text, "hello");
    EXPECT_EQ(Clipboard::get_text(), "pasted");
    run(*f, TC::COPY);
    EXPECT_EQ(Clipboard::get_text(), "he");
    run(*f, TC::SELECT_ALL);
    EXPECT_EQ(sel(*f), "0..5");
    // The move counts from the caret at 5, so 0..5 collapses to 4 and not to the selection's
    // start.
    move(*f, MC::LEFT);
    EXPECT_EQ(sel(*f), "4..4");
    run(*f, TC::NEW_LINE);
    // The log was cleared before the commands, so this single entry also shows that the refused
    // edits sent no signal.
    EXPECT_EQ(log, std::vector<std::string>{"enter:hello"});
}

TEST_F(QvInputTextEditing, ClipboardCommands) {
    platform::app::Application app;
    using platform::system::Clipboard;
    auto f = field("secret");
    f->startFocus();
    Clipboard::set_text("keep");
    f->set_passwordMode(true);
    f->setSelection(0, 3);
    run(*f, TC::COPY);
    run(*f, TC::CUT);
    EXPECT_EQ(Clipboard::get_text(), "keep");
    EXPECT_EQ(f->text, "secret");

    f->set_passwordMode(false);
    log.clear();
    // The selection 0..3 set above is still in force. CUT sends no text change signal, unlike
    // deleting or pasting.
    run(*f, TC::CUT);
    EXPECT_EQ(Clipboard::get_text(), "sec");
    EXPECT_EQ(f->text, "ret");
    EXPECT_TRUE(log.empty());
    // CUT left the caret at 0, so "sec" goes back in front of "ret".
    run(*f, TC::PASTE);
    EXPECT_EQ(f->text, "secret");
    EXPECT_EQ(log, std::vector<std::string>{"input:secret"});

    // Indices set outside the text are read only where they lie inside it.
    f->setSelection(4, 99);
    run(*f, TC::COPY);
    EXPECT_EQ(Clipboard::get_text(), "et");
    f->setSelection(-5, 2);
    run(*f, TC::COPY);
    EXPECT_EQ(Clipboard::get_text(), "se");
    Clipboard::set_text(std::nullopt);
}

TEST_F(QvInputTextEditing, WordAndLineMoves) {
    auto f = field("one two");
    f->startFocus();
    f->set_caretIndex(7);
    std::vector<int> carets;
    for (MC m :
         {MC::WORD_LEFT, MC::WORD_LEFT, MC::WORD_LEFT, MC::WORD_RIGHT, MC::WORD_RIGHT, MC::WORD_RIGHT}) {
        move(*f, m);
        carets.push_back(f->get_caretIndex());
    }
    // Right from 0 goes to 4, the start of the next word, not to 3 where "one" ends. At either end
    // of the text a further move stays put.
    EXPECT_EQ(carets, (std::vector<int>{4, 0, 0, 4, 7, 7}));

    // A caret left outside the text moves from its nearest end.
    f->setSelection(50, 50);
    move(*f, MC::WORD_LEFT);
    EXPECT_EQ(f->get_caretIndex(), 4);

    auto lines = field("ab\ncd");
    lines->set_multiline(true);
    lines->startFocus();
    struct Row {
        int from;
        MC move;
        int to;
    };
    // The break is index 2 and the end is 5. LINE_RIGHT stops before the break, UP and DOWN keep
    // the column (4 to 1 and back), and with no line to go to they leave the caret where it is.
    const Row rows[] = {{0, MC::LINE_RIGHT, 2}, {4, MC::LINE_RIGHT, 5}, {4, MC::LINE_LEFT, 3},
                        {4, MC::UP, 1},         {1, MC::DOWN, 4},       {1, MC::UP, 1},
                        {5, MC::DOWN, 5},       {5, MC::TOP, 0},        {0, MC::BOTTOM, 5}};
    for (const Row& row : rows) {
        lines->set_caretIndex(row.from);
        move(*lines, row.move);
        EXPECT_EQ(lines->get_caretIndex(), row.to) << "from " << row.from << " by " << toString(row.move);
    }
}

TEST_F(QvInputTextEditing, ShiftExtendsAndAPlainMoveStartsFromTheCaret) {
    auto f = field("abcde");
    f->startFocus();
    f->set_caretIndex(1);
    move(*f, MC::RIGHT, true);
    move(*f, MC::RIGHT, true);
    EXPECT_EQ(sel(*f), "1..3");
    // The caret is at 3, so a plain LEFT gives 2, and the anchor, held at 1 by the shifted moves,
    // joins it there.
    move(*f, MC::LEFT);
    EXPECT_EQ(sel(*f), "2..2");
    run(*f, TC::SELECT_ALL);
    EXPECT_EQ(sel(*f), "0..5");
}

TEST_F(QvInputTextEditing, TheViewScrollsBeforeTheTextChangeIsTold) {
    auto f = field("", 30);
    f->startFocus();
    log.clear();
    // Six characters overflow the 30 pixels, so the view has to scroll. A listener to the text
    // change can then already read the new scroll position.
    type(*f, "abcdef");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].rfind("scroll:", 0), 0u) << log[0];
    EXPECT_GT(f->get_scrollH(), 0);
    EXPECT_EQ(log[1], "input:abcdef");
}

TEST_F(QvInputTextEditing, TextSetterAndTheCaret) {
    auto f = field("abcdef");
    f->setSelection(2, 4);
    // Without focus a new text puts both indices back to 0; with focus they are kept and cut to
    // the text's length, so 1..3 becomes 1..2 for "ab".
    f->set_text("xyz");
    EXPECT_EQ(sel(*f), "0..0");
    f->startFocus();
    f->setSelection(1, 3);
    f->set_text("abcd");
    EXPECT_EQ(sel(*f), "1..3");
    f->set_text("ab");
    EXPECT_EQ(sel(*f), "1..2");
}

TEST_F(QvInputTextEditing, Geometry) {
    auto f = field("ab\ncd");
    f->set_multiline(true);
    const double line = f->textField->getLineMetrics(0).height;
    EXPECT_EQ(f->getLineIndexOfChar(5), 1);
    EXPECT_EQ(f->getLineY(0), 0);
    EXPECT_EQ(f->getLineY(2), 2 * line);
    struct Row {
        double x, y;
        int index;
    };
    const Row rows[] = {
        {2 + kAdvance * 0.4, 3, 0},    // left of a character's middle: before it
        {2 + kAdvance * 0.6, 3, 1},    // right of it: after it
        {-10, line + 5, 3},            // left of the text: the line's first index
        {500, 3, 2},                   // beyond the line: its end
        {2 + kAdvance * 1.6, 900, 5},  // below the text: as on the last line
    };
    for (const Row& row : rows)
        EXPECT_EQ(f->getCharAtPosition(row.x, row.y), row.index) << row.x << "," << row.y;
    EXPECT_EQ(f->getCharIndexOnDifferentLine(4, 0), 1);
    EXPECT_EQ(f->getCharIndexOnDifferentLine(6, 0), -1);
    EXPECT_EQ(f->getCharIndexOnDifferentLine(0, 2), -1);
}

TEST_F(QvInputTextEditing, ManagerChangesAndDestroy) {
    auto other = std::make_shared<QvInputTextManager>();
    auto f = field("abc");
    f->startFocus();
    EXPECT_EQ(manager->get_focus().get(), static_cast<IQvInputText*>(f.get()));
    // The focus moves along with the field: the old manager's list is left empty and the new one
    // names the field as its focus.
    f->setManager(other);
    EXPECT_TRUE(f->hasFocus);
    EXPECT_EQ(other->get_focus().get(), static_cast<IQvInputText*>(f.get()));
    EXPECT_TRUE(manager->registeredInputTexts().empty());
    // Null is reported as an error and the field keeps its focus, as the blur sent by destroy()
    // below shows.
    f->setManager(nullptr);
    EXPECT_EQ(errors.messages, std::vector<std::string>{"Cannot set manager to null"});

    log.clear();
    f->destroy();
    EXPECT_EQ(log, std::vector<std::string>{"blur"});
    EXPECT_EQ(other->get_focus(), nullptr);
    EXPECT_TRUE(other->registeredInputTexts().empty());
    f->setManager(manager);
    EXPECT_EQ(errors.messages.back(), "Cannot set manager once destroyed");
    other->destroy();
}

TEST_F(QvInputTextEditing, AFieldDroppedWithoutDestroyLeavesItsManager) {
    {
        // The manager's list must not keep a field alive: when the block's handle goes the entry
        // goes too, with no destroy() call.
        auto f = QvInputText::make(0, 0, 0, "x", 20, 0, 0, true, manager);
        EXPECT_EQ(manager->registeredInputTexts().size(), 1u);
    }
    EXPECT_TRUE(manager->registeredInputTexts().empty());
}

}  // namespace
}  // namespace quorvane::text::testbed
