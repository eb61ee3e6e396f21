/*
 * Checks what an input text's filter modes let through, first on the mode values alone and then
 * through a field. NUMERIC and its like and CHARS name the characters to keep, while REG names
 * what to remove. In a field, typed text passes through the forced case and then the filter, and
 * changing either setting also rewrites the text already there.
 */
#include "quorvane/text/QvInputTextFilterMode.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "tests/quorvane/text/TextFieldFixture.h"

namespace quorvane::text::testbed {
namespace {

using Mode = QvInputTextFilterMode;

// The strings are UTF-8. ALPHABET drops the accented letter along with digits and signs, while
// CHARS treats a two-byte letter as one character and keeps it whole.
TEST(QvInputTextFilterMode, KeepsWhatEachModeAllows) {
    struct Row {
        const char* name;
        Mode mode;
        const char* typed;
        const char* kept;
    };
    const Row rows[] = {
        {"none", Mode::NONE, "a2 b-3", "a2 b-3"},
        {"alphabet", Mode::ALPHABET, "a2B3\xC3\xA9!", "aB"},
        {"numeric", Mode::NUMERIC, "a2b3", "23"},
        {"alphanumeric", Mode::ALPHANUMERIC, "a-2 B\n", "a2B"},
        // The hyphen is literal, not a range.
        {"chars a-c", Mode::CHARS("a-c"), "abc-d", "ac-"},
        {"chars ] and \\", Mode::CHARS("]\\x"), "a]\\xy", "]\\x"},
        // A class that starts like a class name or holds brackets stays a plain set of characters.
        {"chars [:", Mode::CHARS("[:a"), "a:[b]", "a:["},
        {"chars ^", Mode::CHARS("^b"), "ab^", "b^"},
        {"chars empty", Mode::CHARS(""), "abc", ""},
        {"chars code points", Mode::CHARS("\xC3\xA9"), "\xC3\xA9t\xC3\xA9", "\xC3\xA9\xC3\xA9"},
        {"reg global", Mode::REG(runtime::Regex("[0-9]", "g")), "a1b2", "ab"},
        // Without "g" only the first match goes.
        {"reg first", Mode::REG(runtime::Regex("[0-9]")), "a1b2", "ab2"},
        {"reg none", Mode::REG(std::nullopt), "a1", "a1"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.mode.filter(row.typed), row.kept) << row.name;
}

// The modes without arguments are single shared values, whereas each CHARS call makes a new one
// that differs even from one with the same characters. The field tests below rely on this
// difference.
TEST(QvInputTextFilterMode, SharedValuesAndFreshOnes) {
    EXPECT_TRUE(Mode::NUMERIC == Mode::NUMERIC);
    EXPECT_FALSE(Mode::CHARS("a") == Mode::CHARS("a"));
    EXPECT_EQ(Mode::CHARS("a-c").toString(), "CHARS(a-c)");
    // The index is the place in the constructor list below, counted from 0.
    EXPECT_EQ(Mode::ALPHANUMERIC.index(), 3);
    const runtime::Enum* e = runtime::Enum::find("quorvane.text.QvInputTextFilterMode");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->constructors(),
              (std::vector<std::string>{"NONE", "ALPHABET", "NUMERIC", "ALPHANUMERIC", "REG", "CHARS"}));
    // A bad pattern fails when the mode's expression is made, not at a keystroke.
    EXPECT_THROW(Mode::REG(runtime::Regex("[a-")), runtime::Error);
}

class QvInputTextFilters : public TextTest {};

// "aB1" is first raised to "AB1" and then loses its digit. The signal carries the text as it
// stands after filtering.
TEST_F(QvInputTextFilters, TypedTextIsCasedThenFiltered) {
    auto field = makeInput();
    field->startFocus();
    std::vector<std::string> changes;
    field->onTextChange->add(
        [&](const std::string& t, const std::string& how) { changes.push_back(t + "/" + how); });
    field->set_filterMode(Mode::NUMERIC);
    field->dispatchTypingAction(TypingAction::ADD_TEXT{"a2b3"});
    field->dispatchTypingAction(TypingAction::ADD_TEXT{"xyz"});
    EXPECT_EQ(field->text, "23");
    // "xyz" is filtered down to nothing, so the text does not change and no second signal goes
    // out.
    EXPECT_EQ(changes, std::vector<std::string>{"23/input"});

    field->set_text("");
    field->set_forceCase(CASE_UPPER);
    field->set_filterMode(Mode::ALPHABET);
    field->dispatchTypingAction(TypingAction::ADD_TEXT{"aB1"});
    EXPECT_EQ(field->text, "AB");
}

TEST_F(QvInputTextFilters, ChangingTheModeFiltersTheWholeText) {
    auto field = makeInput("ab12cd");
    field->set_filterMode(Mode::ALPHABET);
    EXPECT_EQ(field->text, "abcd");
    // The caret stays at the start, as nothing was typed here.
    EXPECT_EQ(field->get_caretIndex(), 0);
    field->set_text("ab12");
    // The same value again changes nothing, a fresh CHARS value filters again.
    field->set_filterMode(Mode::ALPHABET);
    // The digits survive, which also shows that set_text itself does not apply the filter; it
    // takes a changed mode or typing.
    EXPECT_EQ(field->text, "ab12");
    field->set_filterMode(Mode::CHARS("a1"));
    EXPECT_EQ(field->text, "a1");
    field->set_forceCase(CASE_LOWER);
    field->set_filterMode(Mode::NONE);
    field->set_text("Ab");
    field->set_forceCase(CASE_UPPER);
    // Setting the case changes the text at once, without a keystroke.
    EXPECT_EQ(field->text, "AB");
}

}  // namespace
}  // namespace quorvane::text::testbed
