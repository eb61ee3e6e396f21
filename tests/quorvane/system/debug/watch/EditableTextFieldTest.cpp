/*
 * Drives EditableTextField through dispatched mouse, keyboard and focus events and checks its
 * text, caret, edit state and the value it commits. The fixture's make() builds each field around
 * the submit function, which by default collects the committed values in submitted, and keeps the
 * field so that TearDown can destroy it. An edit starts with mouseUp and ends with Enter, Escape,
 * loss of focus or destroy(), and each ending must switch QvG::keys on again. Arrow keys act on
 * keyDown, Enter and Escape on keyUp, so a test has to send the matching event type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "WatchFixture.h"
#include "kit/events/FocusEvent.h"
#include "kit/events/KeyboardEvent.h"
#include "kit/events/MouseEvent.h"
#include "kit/text/TextFormat.h"
#include "quorvane/system/debug/watch/EditableTextField.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"

namespace {

using kit::events::KeyboardEvent;
using quorvane::QvG;
using quorvane::system::debug::watch::EditableTextField;
using runtime::Dynamic;
using runtime::ValueType;
namespace vt = runtime::valueType;

constexpr int ENTER = 13, ESCAPE = 27, UP = 38, DOWN = 40;

const runtime::Enum& letters() {
    // D needs an argument, so it cannot be made from its name alone.
    static const runtime::Enum& e =
        runtime::Enum::define("tests.watch.Letter", {"A", "B", "C", "D"}, {0, 0, 0, 1});
    return e;
}

// Shift comes before alt here, but the event takes alt before shift, so the last two arguments are
// handed over in swapped order.
void key(EditableTextField& field, const std::string& type, int code, bool shift = false, bool alt = false) {
    KeyboardEvent event(type, true, false, 0, code, 0, false, alt, shift);
    field.dispatchEvent(event);
}

void mouseUp(EditableTextField& field) {
    kit::events::MouseEvent event("mouseUp");
    field.dispatchEvent(event);
}

class EditableTextFieldTest : public quorvane::system::debug::watch::testbed::WatchTest {
protected:
    // The field receives submit as it stands at this call, so a test that wants another submit
    // function assigns it before calling make().
    std::shared_ptr<EditableTextField> make(ValueType type, const std::string& text,
                                            bool allowEditing = true) {
        auto field = std::make_shared<EditableTextField>(allowEditing, format,
                                                         EditableTextField::Submit(submit), type);
        field->set_text(text);
        fields.push_back(field);
        return field;
    }
    // Fields go first, because one that is still being edited switches QvG::keys on again, and
    // that has to reach the test's own keyboard before the base class puts the saved one back. A
    // field already destroyed by its test is destroyed a second time here, so destroy() has to be
    // repeatable.
    void TearDown() override {
        for (auto& f : fields) f->destroy();
        WatchTest::TearDown();
    }

    // White is the colour at rest; the edit format is expected to keep this font and size but turn
    // black.
    std::shared_ptr<kit::text::TextFormat> format =
        std::make_shared<kit::text::TextFormat>("Monsterrat", 12, 0xFFFFFF);
    std::vector<Dynamic> submitted;
    std::function<void(const Dynamic&)> submit = [this](const Dynamic& v) { submitted.push_back(v); };
    std::vector<std::shared_ptr<EditableTextField>> fields;
};

// A step is 1, or 10 with shift, or 0.1 with alt, and shift wins when both are held: 41 down with
// both gives 31. After a step the caret stands at the end of the new text. Plain text is left
// alone and only the caret moves, up to the start and down to the end.
TEST_F(EditableTextFieldTest, ArrowsStepCycleOrMoveTheCaretByKind) {
    struct Case {
        const char* label;
        ValueType type;
        const char* text;
        int code;
        bool shift, alt;
        const char* result;
        int caret;
    };
    // Numbers are read from the front of the text, so "2.5kg" down is 2.5 - 1 = 1.5, while "abc"
    // has no number and stays. For a Bool anything but "true" turns into "true". Enum names step
    // by position and wrap at both ends, and an unknown name lands on A. "héllo" ends at caret 5,
    // which counts characters and not UTF-8 bytes.
    const Case cases[] = {
        {"int up", vt::Int{}, "41", UP, false, false, "42", 2},
        {"int shift", vt::Int{}, "41", UP, true, false, "51", 2},
        {"int alt", vt::Int{}, "41", UP, false, true, "41.1", 4},
        {"int down alt", vt::Int{}, "41", DOWN, false, true, "40.9", 4},
        {"shift wins over alt", vt::Int{}, "41", DOWN, true, true, "31", 2},
        {"float junk stays", vt::Float{}, "abc", UP, false, false, "abc", 3},
        {"float", vt::Float{}, "0.25", UP, false, false, "1.25", 4},
        {"float leading number", vt::Float{}, "2.5kg", DOWN, false, false, "1.5", 3},
        {"bool true up", vt::Bool{}, "true", UP, false, false, "false", 5},
        {"bool true down", vt::Bool{}, "true", DOWN, false, false, "false", 5},
        {"bool false", vt::Bool{}, "false", UP, false, false, "true", 4},
        {"bool other", vt::Bool{}, "yes", DOWN, false, false, "true", 4},
        {"enum wraps up", vt::EnumValue{&letters()}, "C", UP, false, false, "D", 1},
        {"enum wraps up at the end", vt::EnumValue{&letters()}, "D", UP, false, false, "A", 1},
        {"enum wraps down", vt::EnumValue{&letters()}, "A", DOWN, false, false, "D", 1},
        {"enum no name", vt::EnumValue{&letters()}, "Q", DOWN, false, false, "A", 1},
        {"text up", vt::Unknown{}, "hello", UP, false, false, "hello", 0},
        {"text down", vt::Unknown{}, "héllo", DOWN, false, false, "héllo", 5},
    };
    for (const auto& c : cases) {
        auto field = make(c.type, c.text);
        // The kit's own caret keys, which run after every listener, act only on selectable or input
        // fields; left out here so the caret is the one the field itself put.
        field->set_selectable(false);
        // Index 1 differs from the expected caret in all but the one-letter enum cases, so a caret
        // that never moved would show up.
        field->setSelection(1, 1);
        key(*field, "keyDown", c.code, c.shift, c.alt);  // acts without an edit under way
        EXPECT_EQ(field->get_text(), c.result) << c.label;
        EXPECT_EQ(field->get_selectionBeginIndex(), c.caret) << c.label;
        EXPECT_EQ(field->get_selectionEndIndex(), c.caret) << c.label;
    }
}

// 0.04 + 0.1 is 0.14, which one decimal place cuts to 0.1; at the fixture's precision of 3 it
// would stay 0.14.
TEST_F(EditableTextFieldTest, StepsRoundToTheDebuggerPrecision) {
    QvG::debugger->precision = 1;
    auto field = make(vt::Float{}, "0.04");
    key(*field, "keyDown", UP, false, true);
    EXPECT_EQ(field->get_text(), "0.1");
}

// The expected type decides how the text is parsed. Text that doesn't fit gives null for Int and
// enum kinds, NaN for Float, and the text itself for Bool.
TEST_F(EditableTextFieldTest, EnterCommitsTheTextAsAValueOfTheWatchedKind) {
    struct Case {
        const char* label;
        ValueType type;
        const char* text;
        Dynamic value;
    };
    // A colour without alpha comes out opaque, so "#FF0000" becomes 0xFFFF0000, a negative number
    // as a signed int. Lower-case "0x10" takes the colour route and gives null, but "0X10" is
    // parsed as a number and gives 16.
    const Case cases[] = {
        {"colour", vt::Int{}, "#FF0000", Dynamic(static_cast<int>(0xFFFF0000u))},
        {"0x is read as a colour", vt::Int{}, "0x10", Dynamic()},
        {"blanks and junk", vt::Int{}, "  -12abc", Dynamic(-12)},
        {"no digit", vt::Int{}, "abc", Dynamic()},
        {"fraction cut", vt::Int{}, "41.1", Dynamic(41)},
        {"upper-case hex", vt::Int{}, "0X10", Dynamic(16)},
        {"float", vt::Float{}, "0.25", Dynamic(0.25)},
        {"true", vt::Bool{}, "true", Dynamic(true)},
        {"false", vt::Bool{}, "false", Dynamic(false)},
        {"bool other text", vt::Bool{}, "yes", Dynamic("yes")},
        {"enum", vt::EnumValue{&letters()}, "B", Dynamic(letters().make("B"))},
        {"enum no name", vt::EnumValue{&letters()}, "b", Dynamic()},
        {"enum needs arguments", vt::EnumValue{&letters()}, "D", Dynamic()},
        {"text", vt::Unknown{}, "  as typed ", Dynamic("  as typed ")},
        {"instance kind", vt::ClassInstance{}, "x", Dynamic("x")},
    };
    for (const auto& c : cases) {
        submitted.clear();
        auto field = make(c.type, c.text);
        // No mouseUp came before this, so Enter commits even when no edit is under way.
        key(*field, "keyUp", ENTER);
        ASSERT_EQ(submitted.size(), 1u) << c.label;
        // Comparing the kinds as well keeps the result from resting on how Dynamic compares values
        // of different kinds.
        EXPECT_EQ(submitted[0].kind(), c.value.kind()) << c.label;
        EXPECT_EQ(submitted[0], c.value) << c.label;
    }
    submitted.clear();
    key(*make(vt::Float{}, "abc"), "keyUp", ENTER);
    ASSERT_EQ(submitted.size(), 1u);
    // NaN is unequal to itself, so this case can't go through the EXPECT_EQ of the table above.
    EXPECT_TRUE(submitted[0].isFloat() && std::isnan(submitted[0].asFloat()));
}

TEST_F(EditableTextFieldTest, AnEditSwitchesTheLookAndHoldsTheKeyboard) {
    auto field = make(vt::Int{}, "7");
    EXPECT_FALSE(field->isEditing);
    mouseUp(*field);
    EXPECT_TRUE(field->isEditing);
    EXPECT_FALSE(QvG::keys->enabled);
    EXPECT_EQ(field->get_type(), kit::text::TextFieldType::INPUT);
    EXPECT_TRUE(field->get_background());
    // The default format governs text set later and getTextFormat() the text already there, so
    // both have to turn black.
    EXPECT_EQ(field->get_defaultTextFormat().color, 0x000000);
    EXPECT_EQ(field->getTextFormat().color, 0x000000);
    EXPECT_EQ(field->editFormat->font, "Monsterrat");
    EXPECT_EQ(field->editFormat->size, 12);
    mouseUp(*field);  // again: still editing
    EXPECT_TRUE(field->isEditing);

    key(*field, "keyUp", ESCAPE);
    EXPECT_FALSE(field->isEditing);
    EXPECT_TRUE(QvG::keys->enabled);
    EXPECT_EQ(field->get_type(), kit::text::TextFieldType::DYNAMIC);
    EXPECT_FALSE(field->get_background());
    EXPECT_EQ(field->getTextFormat().color, 0xFFFFFF);
    EXPECT_EQ(field->get_text(), "7");  // ending an edit keeps the text

    mouseUp(*field);
    kit::events::FocusEvent lost("focusOut");
    field->dispatchEvent(lost);
    EXPECT_FALSE(field->isEditing);
    EXPECT_TRUE(QvG::keys->enabled);
    // Two edits have ended by now, one by Escape and one by loss of focus, and neither committed
    // anything.
    EXPECT_TRUE(submitted.empty());

    mouseUp(*field);
    key(*field, "keyUp", ENTER);
    EXPECT_EQ(submitted.size(), 1u);
    EXPECT_FALSE(field->isEditing);
    EXPECT_TRUE(QvG::keys->enabled);
}

// The edit has to end even when the commit throws, or the keyboard would stay switched off after
// the error.
TEST_F(EditableTextFieldTest, ErrorsOfTheSubmitFunctionStayInside) {
    submit = [](const Dynamic&) { throw runtime::Error("setter failed"); };
    auto failing = make(vt::Int{}, "1");
    mouseUp(*failing);
    EXPECT_NO_THROW(key(*failing, "keyUp", ENTER));
    EXPECT_FALSE(failing->isEditing);
    EXPECT_TRUE(QvG::keys->enabled);

    // Built without make() to get a null submit function, so TearDown doesn't know this field and
    // the test destroys it itself.
    auto orphan = std::make_shared<EditableTextField>(true, format, nullptr, vt::Int{});
    mouseUp(*orphan);
    EXPECT_NO_THROW(orphan->submit());
    EXPECT_TRUE(QvG::keys->enabled);
    orphan->destroy();
}

// With editing off no edit format is made, and mouse, arrow and Enter events change neither the
// text nor the keyboard.
TEST_F(EditableTextFieldTest, AFieldWithoutEditingNeverReacts) {
    auto field = make(vt::Int{}, "41", false);
    EXPECT_FALSE(field->editFormat);
    mouseUp(*field);
    key(*field, "keyDown", UP);
    key(*field, "keyUp", ENTER);
    EXPECT_FALSE(field->isEditing);
    EXPECT_TRUE(QvG::keys->enabled);
    EXPECT_EQ(field->get_text(), "41");
    EXPECT_TRUE(submitted.empty());
}

TEST_F(EditableTextFieldTest, DestroyMidEditGivesTheKeyboardBackWithoutCommitting) {
    auto field = make(vt::Int{}, "41");
    mouseUp(*field);
    ASSERT_FALSE(QvG::keys->enabled);
    // The shared pointer keeps the object alive after destroy(), so the events sent further down
    // still have a valid target.
    field->destroy();
    EXPECT_FALSE(field->isEditing);
    EXPECT_TRUE(QvG::keys->enabled);
    EXPECT_TRUE(submitted.empty());
    mouseUp(*field);  // no listeners any more
    key(*field, "keyUp", ENTER);
    EXPECT_FALSE(field->isEditing);
    EXPECT_TRUE(submitted.empty());
}

}  // namespace
