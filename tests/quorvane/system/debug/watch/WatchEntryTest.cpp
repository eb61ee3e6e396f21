/*
 * Checks how a WatchEntry names, shows, refreshes and writes back a watched value. Nothing
 * refreshes by itself here: the value text stays empty until a test calls updateValue(), which
 * reads the source, formats it and sets the text. In the other direction a test sends mouseUp to
 * valueText, sets the text and sends Enter, and the entry writes the parsed value to the object or
 * class. The fixture holds the entries and the sprite and destroys them before the keyboard is put
 * back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WatchFixture.h"
#include "kit/events/KeyboardEvent.h"
#include "kit/events/MouseEvent.h"
#include "kit/text/TextField.h"
#include "kit/text/TextFormat.h"
#include "quorvane/QvSprite.h"
#include "quorvane/system/debug/watch/EditableTextField.h"
#include "quorvane/system/debug/watch/WatchEntry.h"
#include "quorvane/system/ui/QvSystemButton.h"
#include "quorvane/util/QvSignal0.h"
#include "runtime/Class.h"
#include "runtime/Error.h"

namespace {

using quorvane::QvG;
using quorvane::system::debug::watch::WatchEntry;
using Data = quorvane::system::debug::watch::WatchEntryData;
using runtime::Dynamic;

// A class whose statics a FIELD entry of the class value watches.
class Tuning : public runtime::Object {
    QV_OBJECT
    static inline double gravity = 9.5;
};

// The getter and setter registered here are the route by which an entry reads and writes the
// static by name. The local static makes the definition run once, at the first call.
const runtime::Class& Tuning::staticClass() {
    static const runtime::Class& c = runtime::ClassDef<Tuning>("tests.watch.Tuning")
                                         .staticProperty(
                                             "gravity", [] { return Tuning::gravity; },
                                             [](const Dynamic& v) { Tuning::gravity = v.asFloat(); })
                                         .done();
    return c;
}

// A template because the targets are of different types, the value's text field and the remove
// button.
template <class T>
void send(T& target, const std::string& type) {
    kit::events::MouseEvent event(type);
    target.dispatchEvent(event);
}

// 13 is the Enter key and stands in the key code slot, after a character code of 0.
void enter(quorvane::system::debug::watch::EditableTextField& field) {
    kit::events::KeyboardEvent event("keyUp", true, false, 0, 13);
    field.dispatchEvent(event);
}

class WatchEntryTest : public quorvane::system::debug::watch::testbed::WatchTest {
protected:
    // Entries go before the sprite they watch, and both before the base class restores the
    // keyboard, since an entry destroyed in mid-edit switches QvG::keys on again. Some tests
    // destroy their entry themselves, so destroy() has to allow a second call.
    void TearDown() override {
        for (auto& e : entries) e->destroy();
        if (sprite) sprite->destroy();
        WatchTest::TearDown();
    }
    std::shared_ptr<WatchEntry> make(std::optional<std::string> name, Data data) {
        auto entry = std::make_shared<WatchEntry>(std::move(name), std::move(data));
        entries.push_back(entry);
        return entry;
    }
    std::shared_ptr<WatchEntry> watchSpriteX() {
        // 3.25, like the 12.5 typed later, is exact in binary, so the tests can compare x with
        // plain equality.
        sprite = quorvane::QvSprite::make(3.25, 0);
        return make(std::nullopt, Data::FIELD{Dynamic(sprite), "x"});
    }

    std::shared_ptr<quorvane::QvSprite> sprite;
    std::vector<std::shared_ptr<WatchEntry>> entries;
};

TEST_F(WatchEntryTest, FormatValueRoundsNumbersToThePrecision) {
    struct Case {
        Dynamic value;
        const char* text;
    };
    // At precision 3, 1.23456 goes to 1.235, and -0.0004 to "0" without a minus sign. Only numbers
    // are rounded: the string "0.1234" keeps its four decimals.
    const Case cases[] = {
        {1.23456, "1.235"}, {0.1 + 0.2, "0.3"},  {2.0 / 3.0, "0.667"}, {-0.0004, "0"},
        {5, "5"},           {Dynamic(), "null"}, {"0.1234", "0.1234"}, {true, "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(WatchEntry::formatValue(c.value), c.text) << c.text;
    QvG::debugger->precision = 1;  // read at each call
    // A half rounds up, so 1.25 at one decimal gives 1.3.
    EXPECT_EQ(WatchEntry::formatValue(1.25), "1.3");
}

TEST_F(WatchEntryTest, EachKindHasItsValueColourNameAndEditing) {
    int calls = 0;
    struct Case {
        const char* label;
        Data data;
        int color;
        bool editable;
        const char* name;
        const char* value;
    };
    // An anonymous object has no class, hence the "null" in front of ".hp". An expression entry is
    // named after its expression. The function entry shows 2 and not 1, because its function has
    // already run once while the entry was built.
    const Case cases[] = {
        {"field", Data::FIELD{Dynamic::object({{"hp", 2.0 / 3.0}}), "hp"}, 0xFFFFFF, true, "null.hp",
         "0.667"},
        {"quick", Data::QUICK{"fixed"}, 0xA5F1ED, false, "", "fixed"},
        {"expression", Data::EXPRESSION{"a + b", "unused"}, 0xC4FE83, false, "a + b",
         "brannox is not installed"},
        {"function", Data::FUNCTION{[&] { return Dynamic(++calls); }}, 0xF1A5A5, false, "", "2"},
    };
    for (const auto& c : cases) {
        auto entry = make(std::nullopt, c.data);
        EXPECT_EQ(entry->getTextColor(), c.color) << c.label;
        EXPECT_EQ(entry->defaultFormat->color, c.color) << c.label;
        EXPECT_EQ(entry->defaultFormat->font, "Monsterrat") << c.label;
        EXPECT_EQ(entry->valueText->allowEditing, c.editable) << c.label;
        EXPECT_EQ(WatchEntry::canEdit(c.data), c.editable) << c.label;
        EXPECT_EQ(entry->nameText->get_text(), c.name) << c.label;
        EXPECT_EQ(entry->valueText->get_text(), "") << c.label;  // empty until the first refresh
        entry->updateValue();
        EXPECT_EQ(entry->valueText->get_text(), c.value) << c.label;
    }
    EXPECT_EQ(calls, 2);  // once for the kind, once for the refresh
}

TEST_F(WatchEntryTest, AFieldEntryIsNamedAfterTheClassAndWritesThroughTheSetter) {
    auto entry = watchSpriteX();
    EXPECT_EQ(entry->displayName, "quorvane.QvSprite.x");
    EXPECT_EQ(entry->nameText->get_text(), "quorvane.QvSprite.x");
    EXPECT_TRUE(std::holds_alternative<runtime::valueType::Float>(entry->valueText->expectedType));
    entry->updateValue();
    EXPECT_EQ(entry->valueText->get_text(), "3.25");

    // The whole way of an edit: mouseUp opens it, set_text stands in for typing, and Enter parses
    // the text as a Float and hands it to the entry, which sets x on the sprite.
    send(*entry->valueText, "mouseUp");
    entry->valueText->set_text("12.5");
    enter(*entry->valueText);
    EXPECT_EQ(sprite->x, 12.5);
    entry->updateValue();
    EXPECT_EQ(entry->valueText->get_text(), "12.5");

    // A name that is passed in replaces the one derived from class and field.
    auto named = make("hero x", Data::FIELD{Dynamic(sprite), "x"});
    EXPECT_EQ(named->nameText->get_text(), "hero x");
}

TEST_F(WatchEntryTest, AClassValueWatchesAStaticField) {
    // Wrapping the class itself makes the entry use the static properties, and the name starts
    // with the name the class was registered under.
    auto entry = make(std::nullopt, Data::FIELD{Dynamic::ofClass(Tuning::staticClass()), "gravity"});
    EXPECT_EQ(entry->nameText->get_text(), "tests.watch.Tuning.gravity");
    entry->updateValue();
    EXPECT_EQ(entry->valueText->get_text(), "9.5");
    send(*entry->valueText, "mouseUp");
    entry->valueText->set_text("1.5");
    enter(*entry->valueText);
    EXPECT_EQ(Tuning::gravity, 1.5);
}

// With no object to watch, reading gives null and writing does nothing. A null function fails in
// the constructor, because the entry already calls the function there to learn the kind of its
// value.
TEST_F(WatchEntryTest, AbsentObjectsAndFunctions) {
    auto none = make(std::nullopt, Data::FIELD{Dynamic(), "x"});
    none->updateValue();
    EXPECT_EQ(none->valueText->get_text(), "null");
    EXPECT_NO_THROW(none->submitValue(4));
    EXPECT_THROW(WatchEntry(std::nullopt, Data::FUNCTION{nullptr}), runtime::Error);
}

// The name column is as wide as its text plus 4, but at most 125. The asserts on the text width
// make sure that each sample really falls on its side of that limit.
TEST_F(WatchEntryTest, NamesAndLinesAreLaidOutByWidth) {
    auto entry = make(std::nullopt, Data::QUICK{"v"});
    entry->setNameText("a name far too long for the name column of a watch");
    ASSERT_GT(entry->nameText->get_textWidth() + 4, 125);
    EXPECT_EQ(entry->nameText->get_width(), 125);
    entry->setNameText("ab");
    ASSERT_LT(entry->nameText->get_textWidth() + 4, 125);
    EXPECT_EQ(entry->nameText->get_width(), entry->nameText->get_textWidth() + 4);

    ASSERT_EQ(entry->removeButton->get_width(), 11);
    EXPECT_EQ(entry->removeButton->get_y(), 4.5);
    EXPECT_DOUBLE_EQ(entry->removeButton->get_alpha(), 0.3);
    // With a name width of 100 and a total of 300, the value starts at 100 + 4 = 104, the button
    // sits at 300 - 11 - 4 = 285, and the value fills the 285 - 104 = 181 between them.
    entry->updateSize(100, 300);
    EXPECT_EQ(entry->nameText->get_x(), 0);
    EXPECT_EQ(entry->nameText->get_width(), 100);
    EXPECT_EQ(entry->valueText->get_x(), 104);
    EXPECT_EQ(entry->valueText->get_width(), 181);
    EXPECT_EQ(entry->removeButton->get_x(), 285);
    EXPECT_EQ(entry->nameText->get_height(), 20);
    EXPECT_EQ(entry->valueText->get_height(), 20);

    // The value text is empty before the first refresh, so its width can only be measured after
    // this call.
    entry->updateValue();
    ASSERT_GT(entry->getValueWidth(), 0);
    EXPECT_EQ(entry->getMinWidth(), entry->getValueWidth() + 12 + 11);
}

TEST_F(WatchEntryTest, RefreshesSkipEditsAndUnchangedTexts) {
    auto entry = watchSpriteX();
    entry->updateValue();
    // A format on part of the text survives only when the text is not set again.
    kit::text::TextFormat red;
    red.color = 0xFF0000;
    entry->valueText->setTextFormat(red, 0, 1);
    entry->updateValue();
    EXPECT_EQ(entry->valueText->getTextFormat(0, 1).color, 0xFF0000);

    send(*entry->valueText, "mouseUp");
    entry->valueText->set_text("typing");
    sprite->set_x(8);
    // The sprite has moved to 8, but a refresh during an edit must not overwrite what the user is
    // typing.
    entry->updateValue();
    EXPECT_EQ(entry->valueText->get_text(), "typing");
    kit::events::KeyboardEvent escape("keyUp", true, false, 0, 27);
    entry->valueText->dispatchEvent(escape);
    // Escape leaves "typing" in the field; it is the next refresh, now that the edit is over, that
    // brings in the sprite's 8.
    entry->updateValue();
    EXPECT_EQ(entry->valueText->get_text(), "8");
}

TEST_F(WatchEntryTest, TheRemoveButtonDispatchesUntilDestroy) {
    auto entry = make(std::nullopt, Data::QUICK{"v"});
    int removed = 0;
    entry->onRemove->add([&] { ++removed; });
    // destroy() clears the entry's own pointer, so the test keeps the button to go on sending
    // events to it.
    auto button = entry->removeButton;
    // A click takes both events, the press and then the release.
    send(*button, "mouseDown");
    send(*button, "mouseUp");
    EXPECT_EQ(removed, 1);

    entry->destroy();
    EXPECT_FALSE(entry->removeButton);
    EXPECT_FALSE(entry->nameText);
    EXPECT_FALSE(entry->valueText);
    // Destroying the entry takes out the name and value texts but leaves the button as the one
    // remaining child, which is why a later click on it must no longer count.
    EXPECT_EQ(button->get_parent(), entry.get());  // still shown
    EXPECT_EQ(entry->get_numChildren(), 1);
    send(*button, "mouseDown");
    send(*button, "mouseUp");
    EXPECT_EQ(removed, 1);
    EXPECT_NO_THROW(entry->updateValue());
}

// Destroying the entry destroys its text field, which ends the edit, switches the keyboard on and
// writes nothing to the sprite.
TEST_F(WatchEntryTest, DestroyMidEditGivesTheKeyboardBack) {
    auto entry = watchSpriteX();
    send(*entry->valueText, "mouseUp");
    ASSERT_FALSE(QvG::keys->enabled);
    entry->destroy();
    EXPECT_TRUE(QvG::keys->enabled);
    EXPECT_EQ(sprite->x, 3.25);
}

}  // namespace
