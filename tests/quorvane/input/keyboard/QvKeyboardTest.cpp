/*
 * Checks the keyboard manager through real events: a test dispatches a KeyboardEvent on a stage,
 * the keyboard listening there changes the key's cell at once, and update() moves the cells on by
 * one step. The results are read back through the pressed and released lists, the status and
 * first-match queries, and the records used for replay. Other tests cover focus loss, code
 * correction, a destroyed keyboard and one without a stage. The last ones check the names and
 * codes of QvKey without a keyboard.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/events/KeyboardEvent.h"
#include "quorvane/input/keyboard/QvKey.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "tests/quorvane/input/InputStage.h"
#include "tests/quorvane/input/TapSequences.h"

namespace {

using kit::events::KeyboardEvent;
using quorvane::input::INPUT_JUST_PRESSED;
using quorvane::input::INPUT_JUST_RELEASED;
using quorvane::input::INPUT_PRESSED;
using quorvane::input::INPUT_RELEASED;
using quorvane::input::keyboard::QvKey;
using quorvane::input::keyboard::QvKeyboard;
using quorvane::system::replay::CodeValuePair;

class QvKeyboardTest : public ::testing::Test {
protected:
    // Takes the key code first because most calls need nothing else, while the event's constructor
    // wants the character code first.
    void key(const std::string& type, int keyCode, int charCode = 0) {
        KeyboardEvent event(type, true, false, charCode, keyCode);
        // Goes through the stage and not straight to the keyboard, so the keyboard's own listener
        // is tested too. Any other keyboard on the same stage hears the event as well.
        world.stage->dispatchEvent(event);
    }
    void down(int keyCode, int charCode = 0) { key(KeyboardEvent::KEY_DOWN, keyCode, charCode); }
    void up(int keyCode, int charCode = 0) { key(KeyboardEvent::KEY_UP, keyCode, charCode); }
    // Letters come with their character, as the platform sends them: "0_65" would be END.
    int status(int code) { return keys.getKey(code)->current; }

    // Must be declared before keys: members are built in order and destroyed in reverse, so the
    // stage is there when the keyboard starts to listen and outlives it.
    quorvane::testbed::InputStage world;
    QvKeyboard keys;
};

TEST_F(QvKeyboardTest, KeyEventsPressAndReleaseTheirCellOncePerStep) {
    down(QvKey::SPACE);
    down(QvKey::SPACE);  // a repeat before the step: still just pressed, its press not hidden
    down(QvKey::A, 'a');
    keys.update();
    EXPECT_TRUE(keys.justPressed->get_A());
    // A just-pressed key also counts as pressed, and further down a just-released one also counts
    // as released.
    EXPECT_TRUE(keys.pressed->get_A());
    EXPECT_FALSE(keys.released->get_A());
    EXPECT_TRUE(keys.justPressed->get_SPACE());
    EXPECT_TRUE(keys.pressed->get_SPACE());
    EXPECT_TRUE(keys.checkStatus(QvKey::A, INPUT_JUST_PRESSED));
    EXPECT_EQ(keys.firstPressed(), QvKey::A);  // first in cell order, not in event order
    EXPECT_EQ(keys.firstJustPressed(), QvKey::A);
    EXPECT_EQ(keys.getIsDown().size(), 2u);
    // The second update ends the just-pressed step; the key stays pressed without further events.
    keys.update();
    EXPECT_FALSE(keys.justPressed->get_A());
    up(QvKey::A, 'a');
    keys.update();
    EXPECT_TRUE(keys.justReleased->get_A());
    EXPECT_TRUE(keys.released->get_A());
    EXPECT_EQ(keys.firstJustReleased(), QvKey::A);
    keys.update();
    EXPECT_FALSE(keys.justReleased->get_A());
    // -1 is the answer when no key matches.
    EXPECT_EQ(keys.firstJustReleased(), -1);
    // ZERO and NUMPADZERO are different keys.
    down(QvKey::NUMPADZERO);
    // No update in between: an event shows in the lists straight away.
    EXPECT_TRUE(keys.pressed->get_NUMPADZERO());
    EXPECT_FALSE(keys.pressed->get_ZERO());
}

// The key A of a keyboard of its own on the stage, read through the lists as the game reads keys.
struct KeyA {
    explicit KeyA(kit::display::Stage& stage) : stage(stage) {}
    // destroy() is what ends the listening, so it is called before the keyboard goes away.
    ~KeyA() { keys->destroy(); }
    // The old keyboard is destroyed before the new one is made, so each tap sequence starts with
    // released cells and is heard by a single KeyA keyboard.
    void fresh() {
        keys->destroy();
        keys = std::make_unique<QvKeyboard>();
    }
    void send(const std::string& type) {
        // The character goes with the code because a bare 65 would be taken for END.
        KeyboardEvent event(type, true, false, 'a', QvKey::A);
        stage.dispatchEvent(event);
    }
    void down() { send(KeyboardEvent::KEY_DOWN); }
    void up() { send(KeyboardEvent::KEY_UP); }
    void reset() { keys->reset(); }
    void update() { keys->update(); }
    // The lists, the code query and the first-match queries must agree.
    char reading() const {
        const bool P = keys->justPressed->get_A(), R = keys->justReleased->get_A();
        // Works because A is the only key ever sent: a first-match query can then give A or -1 and
        // nothing else. Any disagreement becomes '?', which no expected reading contains, so it
        // shows up as a failed sequence.
        if (P != keys->checkStatus(QvKey::A, INPUT_JUST_PRESSED) || P != (keys->firstJustPressed() == QvKey::A) ||
            R != (keys->firstJustReleased() == QvKey::A) ||
            keys->pressed->get_A() != (keys->firstPressed() == QvKey::A))
            return '?';
        return quorvane::testbed::readingOf(*keys->getKey(QvKey::A));
    }

    // A reference, so the stage must outlive this object.
    kit::display::Stage& stage;
    // Built at once, so fresh() can destroy the current keyboard without checking for null.
    std::unique_ptr<QvKeyboard> keys = std::make_unique<QvKeyboard>();
};

TEST_F(QvKeyboardTest, NoTapIsLostBetweenTwoUpdates) {
    // The fixture's own keyboard hears these events too but is not read. Each row below has three
    // bars and three expected readings.
    KeyA a(*world.stage);
    // A reset (state switch, focus lost) lets a held key go through a just-released step, a tap
    // whose release is held among them, so nothing stays down; a key pressed anew after it reads
    // as a press of its own.
    quorvane::testbed::expectTapReadings(
        a, [&] { a.fresh(); }, {{"duX|||", "Rrr"}, {"du|X||", "PRr"}, {"duXd|u||", "PRr"}}, "A");
}

TEST_F(QvKeyboardTest, DisabledIgnoresEventsButStillStopsPreventedKeys) {
    int heardAfter = 0;
    // Added after the keyboard's own listener, so it is reached only if the keyboard did not stop
    // the event. A count of 0 after TAB shows that it did.
    world.stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](kit::events::Event&) { ++heardAfter; });
    keys.enabled = false;
    keys.preventDefaultKeys = {QvKey::TAB};
    down(QvKey::TAB);
    EXPECT_EQ(heardAfter, 0);
    EXPECT_EQ(status(QvKey::TAB), INPUT_RELEASED);
    keys.enabled = true;
    down(QvKey::B, 'b');
    // B is not in preventDefaultKeys, so its event travels on to the later listener.
    EXPECT_EQ(heardAfter, 1);
    EXPECT_EQ(status(QvKey::B), INPUT_JUST_PRESSED);
}

TEST_F(QvKeyboardTest, CheckStatusResolvesAnyAndNone) {
    // With nothing held, no key is pressed: ANY is false for PRESSED and NONE is true.
    EXPECT_FALSE(keys.checkStatus(QvKey::ANY, INPUT_PRESSED));
    EXPECT_TRUE(keys.checkStatus(QvKey::NONE, INPUT_PRESSED));
    EXPECT_FALSE(keys.released->get_NONE());
    EXPECT_TRUE(keys.pressed->get_NONE());
    down(QvKey::Q, 'q');
    struct Case {
        int key, status;
        bool expected;
    };
    // -2 is ANY and -1 is NONE. With Q down, their answers for PRESSED swap. For 7, which is no
    // status, both are false, so NONE is not simply the opposite of ANY.
    const Case cases[] = {
        {-2, INPUT_PRESSED, true},
        {-1, INPUT_PRESSED, false},
        {-2, 7, false},
        {-1, 7, false},
        {124, INPUT_RELEASED, false},  // F13 has no cell
        {QvKey::Q, INPUT_JUST_PRESSED, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys.checkStatus(c.key, c.status), c.expected) << c.key << " " << c.status;
    EXPECT_FALSE(keys.checkStatusUnsafe(124, INPUT_RELEASED));
    EXPECT_FALSE(keys.checkKeyArrayState(nullptr, INPUT_PRESSED));
    EXPECT_FALSE(keys.checkKeyArrayState(std::vector<int>{}, INPUT_PRESSED));
    // A code without a cell does not end the search: 124 is passed over and Q still matches.
    EXPECT_TRUE(keys.checkKeyArrayState(std::vector<int>{124, QvKey::Q}, INPUT_PRESSED));
    EXPECT_TRUE(keys.anyPressed({QvKey::W, QvKey::Q}));
    EXPECT_FALSE(keys.anyJustReleased({QvKey::Q}));
    const std::vector<int> any{QvKey::ANY};
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, true, false, 0, QvKey::E);
    // The event is only asked about, not dispatched, so E is never pressed here.
    EXPECT_TRUE(keys.inKeyArray(&any, e));
    EXPECT_FALSE(keys.inKeyArray(nullptr, e));
}

TEST_F(QvKeyboardTest, ResetAndFocusLossReleaseHeldKeysThroughAJustReleasedStep) {
    down(QvKey::LEFT);
    keys.update();
    // Two updates take LEFT past its just-pressed step, so the reset meets a key that is plainly
    // held.
    keys.update();
    keys.reset();
    keys.update();
    EXPECT_TRUE(keys.justReleased->get_LEFT());
    EXPECT_FALSE(keys.justReleased->get_RIGHT());  // was up: stays plainly released
    keys.update();
    EXPECT_EQ(status(QvKey::LEFT), INPUT_RELEASED);
    down(QvKey::UP);
    keys.onFocus();
    EXPECT_EQ(status(QvKey::UP), INPUT_JUST_PRESSED);
    // Like reset(), it releases the held key at once; no update is needed to see the just-released
    // state.
    keys.onFocusLost();
    EXPECT_EQ(status(QvKey::UP), INPUT_JUST_RELEASED);
}

TEST_F(QvKeyboardTest, CorrectsNativeCodesByExactPair) {
    struct Case {
        // The two results are kept apart because a code may resolve and still have no cell: 224
        // without a character stays 224 and presses nothing.
        int charCode, keyCode, resolved, pressed;  // pressed -1: no cell changes
    };
    // Both numbers must match for a correction. Key code 69 gives NUMPADFIVE with character 53, E
    // with 101 and NONE with 0.
    const Case cases[] = {
        {48, 224, QvKey::ZERO, QvKey::ZERO},
        {0, 224, 224, -1},
        {47, 79, QvKey::SLASH, QvKey::SLASH},
        {0, 79, QvKey::O, QvKey::O},
        {0, 69, QvKey::NONE, -1},
        {53, 69, QvKey::NUMPADFIVE, QvKey::NUMPADFIVE},
        {101, 69, QvKey::E, QvKey::E},
        {0, 266, QvKey::DELETE, QvKey::DELETE},
        {0, 90, QvKey::F11, QvKey::F11},
    };
    for (const Case& c : cases) {
        // A new keyboard per row, so firstJustPressed() sees this row's key alone; destroying it
        // at the end keeps it from hearing the next row.
        QvKeyboard fresh;
        KeyboardEvent event(KeyboardEvent::KEY_DOWN, true, false, c.charCode, c.keyCode);
        EXPECT_EQ(fresh.resolveKeyCode(event), c.resolved) << c.charCode << "_" << c.keyCode;
        world.stage->dispatchEvent(event);
        EXPECT_EQ(fresh.firstJustPressed(), c.pressed) << c.charCode << "_" << c.keyCode;
        fresh.destroy();
    }
}

TEST_F(QvKeyboardTest, RecordAndPlayback) {
    // Nothing held gives no value at all, not an empty list.
    EXPECT_FALSE(keys.record().has_value());
    down(QvKey::SPACE);
    keys.update();
    keys.update();
    down(QvKey::A, 'a');
    const auto records = keys.record();
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 2u);
    // Records follow cell order: A comes first although SPACE was pressed earlier.
    EXPECT_EQ((*records)[0].code, QvKey::A);
    EXPECT_EQ((*records)[0].value, INPUT_JUST_PRESSED);
    EXPECT_EQ((*records)[1].code, QvKey::SPACE);
    EXPECT_EQ((*records)[1].value, INPUT_PRESSED);

    QvKeyboard other;
    other.playback({});
    EXPECT_EQ(other.firstPressed(), -1);
    // A marker value, to show below that playback writes the current state and leaves last alone.
    other.getKey(QvKey::A)->last = INPUT_JUST_RELEASED;
    // Value 1 is INPUT_PRESSED for A. The codes 124 and -2 have no cell and are skipped, so one
    // key is down afterwards.
    other.playback({CodeValuePair(65, 1), CodeValuePair(124, 2), CodeValuePair(-2, 2)});
    EXPECT_EQ(other.getKey(QvKey::A)->current, INPUT_PRESSED);
    EXPECT_EQ(other.getKey(QvKey::A)->last, INPUT_JUST_RELEASED);
    EXPECT_EQ(other.getIsDown().size(), 1u);
    other.destroy();
}

// A recorder that records after each update sees a tap between two updates as the game does.
TEST_F(QvKeyboardTest, RecordsShowATapBetweenTwoUpdates) {
    down(QvKey::A, 'a');
    up(QvKey::A, 'a');
    keys.update();
    const auto tapped = keys.record();
    ASSERT_TRUE(tapped.has_value());
    ASSERT_EQ(tapped->size(), 1u);
    EXPECT_EQ((*tapped)[0].code, QvKey::A);
    // The key is already up by now, yet the tap is recorded as a press, and one update later it is
    // gone from the records.
    EXPECT_EQ((*tapped)[0].value, INPUT_JUST_PRESSED);
    keys.update();
    EXPECT_FALSE(keys.record().has_value());
}

TEST_F(QvKeyboardTest, DestroyedManagerHearsNothingAndAnswersFalse) {
    keys.destroy();
    down(QvKey::A, 'a');
    // getKey() gives null once destroyed, so the status() helper, which dereferences it, cannot be
    // used here.
    EXPECT_EQ(keys.getKey(QvKey::A), nullptr);
    // False even for RELEASED: with no cells left, neither state holds for any key, and both lists
    // answer false.
    EXPECT_FALSE(keys.checkStatus(QvKey::ANY, INPUT_RELEASED));
    EXPECT_FALSE(keys.pressed->get_A());
    EXPECT_FALSE(keys.released->get_A());
    // The check is that updating after destroy() returns normally.
    keys.update();
}

TEST(QvKeyManager, ListensToNothingWithoutAStage) {
    // kit::Lib::current is global, so it is saved here and put back at the end for the tests that
    // follow.
    auto previous = kit::Lib::current;
    kit::Lib::current = nullptr;
    QvKeyboard keys;
    EXPECT_TRUE(keys.released->get_A());
    kit::Lib::current = std::make_shared<kit::display::MovieClip>();  // off stage
    QvKeyboard offStage;
    EXPECT_TRUE(offStage.released->get_A());
    kit::Lib::current = previous;
}

TEST(QvKey, NamesAndCodes) {
    struct Case {
        const char* name;
        int code;
    };
    // Case does not matter but the rest of the spelling does: a leading space or a stray
    // underscore gives -1. That is also the code of "NONE", so -1 alone does not tell an unknown
    // name from that one.
    const Case cases[] = {
        {"escape", 27},    {"Escape", 27},       {"ESCAPE", 27},   {" ESCAPE", -1},     {"numpadzero", 96},
        {"any", -2},       {"NONE", -1},         {"", -1},         {"SCROLLLOCK", -1},  {"scroll_lock", 145},
        {"CAPS_LOCK", -1}, {"CAPSLOCK", 20},     {"NUMLOCK", 144}, {"ESC", -1},         {"WINDOWS", 15},
        {"MENU", 302},     {"PRINTSCREEN", 301}, {"PLUS", 187},    {"NUMPADPLUS", 107},
    };
    for (const Case& c : cases) EXPECT_EQ(QvKey::fromString(std::string(c.name)), c.code) << c.name;
    EXPECT_EQ(QvKey::fromString(std::nullopt), -1);
    EXPECT_EQ(QvKey::toString(65), "A");
    EXPECT_EQ(QvKey::toString(-2), "ANY");
    for (int code : {0, 91, 124}) EXPECT_FALSE(QvKey::toString(code).has_value()) << code;
    EXPECT_EQ(QvKey::fromStringMap.size(), 101u);
    EXPECT_EQ(QvKey::toStringMap.size(), 101u);
    // Together with the equal sizes this shows that the two maps pair names and codes one to one.
    for (const auto& [code, name] : QvKey::toStringMap) EXPECT_EQ(QvKey::fromString(name), code) << name;
}

}  // namespace

// The round trip above walks the maps and not the constants, so QvKey::X itself is compared here.
TEST(QvKeyNames, TheKeyXHasItsOwnConstantAndName) {
    EXPECT_EQ(QvKey::X, 88);
    EXPECT_EQ(QvKey::fromString("X"), 88);
    EXPECT_EQ(QvKey::toString(88), "X");
}
