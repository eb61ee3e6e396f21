// The reference's card table (tests/install/calls/CardTableCalls.cpp) does what its pages say.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/events/KeyboardEvent.h"
#include "tests/install/calls/CardTableCalls.cpp"
#include "tests/quorvane/input/InputStage.h"

namespace {

using quorvane::QvG;
using quorvane::input::keyboard::QvKey;

struct CardTableKeysTest : ::testing::Test {
    CardTableKeysTest() { fresh(); }
    ~CardTableKeysTest() override {
        QvG::keys->destroy();
        QvG::keys = saved;
    }
    // A keyboard of its own with no key down.
    void fresh() {
        if (QvG::keys != saved) QvG::keys->destroy();
        QvG::keys = std::make_shared<quorvane::input::keyboard::QvKeyboard>();
    }
    // The keys go down, then a step. Letters come with their character, as the platform sends them.
    void step(const std::vector<int>& codes = {}) {
        for (int code : codes) {
            const int character = code >= QvKey::A && code <= QvKey::Z ? code - QvKey::A + 'a' : 0;
            kit::events::KeyboardEvent event(kit::events::KeyboardEvent::KEY_DOWN, true, false, character,
                                             code);
            stage.stage->dispatchEvent(event);
        }
        QvG::keys->update();
    }

    quorvane::testbed::InputStage stage;
    std::shared_ptr<quorvane::input::keyboard::QvKeyboard> saved = QvG::keys;
};

TEST_F(CardTableKeysTest, KeysByName) {
    struct Case {
        const char* name;
        std::vector<int> down;
        bool pressed;
    };
    const Case cases[] = {
        {"space", {QvKey::SPACE}, true},
        {"Space", {QvKey::SPACE}, true},
        {"space ", {QvKey::SPACE}, false},  // no trimming
        {"ctrl", {QvKey::CONTROL}, false},  // no other words for a key
        {"control", {QvKey::CONTROL}, true},
        {"scroll_lock", {QvKey::SCROLL_LOCK}, true},
        {"scrolllock", {QvKey::SCROLL_LOCK}, false},
        {"enter", {QvKey::SPACE}, false},
        {"any", {QvKey::A}, true},
        {"none", {}, false},  // NONE would ask whether no key went down
    };
    for (const Case& c : cases) {
        fresh();
        step(c.down);
        EXPECT_EQ(cardtable::justPressedByName(c.name), c.pressed) << '"' << c.name << '"';
    }
}

TEST_F(CardTableKeysTest, UndoIsControlHeldAndZPressed) {
    step({QvKey::Z});
    EXPECT_FALSE(cardtable::undoPressed());
    fresh();
    step({QvKey::CONTROL});
    step({QvKey::Z});
    EXPECT_TRUE(cardtable::undoPressed());
    step();  // Z held on: not pressed in this step
    EXPECT_FALSE(cardtable::undoPressed());
}

}  // namespace
