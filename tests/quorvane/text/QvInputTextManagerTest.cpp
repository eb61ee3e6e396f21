#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/events/TextEvent.h"
#include "platform/ui/Window.h"
#include "quorvane/text/QvInputTextManager.h"
#include "tests/kit/gpu/GpuFixture.h"
#include "tests/quorvane/input/InputStage.h"

namespace quorvane::text {
namespace {

using platform::ui::KeyModifier;
namespace keys = platform::ui::keys;

// A field that behaves towards its manager as an input text does: it asks for the focus from its
// startFocus and gives it up from its endFocus, and it writes down every call.
struct Field : IQvInputText, std::enable_shared_from_this<Field> {
    Field(std::string name, QvInputTextManager& manager, std::vector<std::string>& log)
        : name(std::move(name)), manager(manager), log(log) {}
    bool get_editable() const override { return editable; }
    // The flag is set before the manager is asked, because the manager may call straight back into
    // this method; the second call then ends at the guard. shared_from_this requires that the
    // field is owned by a shared_ptr, as the fixture's helper sees to.
    void startFocus() override {
        if (focused) return;
        focused = true;
        manager.setFocus(shared_from_this());
        log.push_back(name + ".start");
    }
    void endFocus() override {
        if (!focused) return;
        focused = false;
        // The focus is given up only while it is still this field's. Otherwise a field that loses
        // it to another could clear the new one's focus.
        if (manager.get_focus().get() == this) manager.setFocus(nullptr);
        log.push_back(name + ".end");
    }
    void dispatchTypingAction(const TypingAction& action) override {
        log.push_back(name + ":" + action.toString());
    }

    std::string name;
    // Both references point into the fixture, so a field must not be used after it.
    QvInputTextManager& manager;
    std::vector<std::string>& log;
    bool editable = true;
    bool focused = false;
};

class QvInputTextManagerTest : public ::testing::Test {
protected:
    // The destructor body runs before the members go, so the manager drops its listeners and its
    // fields while the log they write to still exists.
    ~QvInputTextManagerTest() override { manager->destroy(); }
    std::shared_ptr<Field> field(const std::string& name) {
        auto f = std::make_shared<Field>(name, *manager, log);
        fields.push_back(f);
        return f;
    }
    // Hands the event straight to the handler, so no stage or window is needed.
    void text(const std::string& value) {
        kit::events::TextEvent event(kit::events::TextEvent::TEXT_INPUT, false, false, value);
        manager->onTextInput(event);
    }

    // Declared before the fields, so it is destroyed after them and their references to it stay
    // valid.
    std::shared_ptr<QvInputTextManager> manager = std::make_shared<QvInputTextManager>();
    std::vector<std::string> log;
    std::vector<std::shared_ptr<Field>> fields;
};

// Each row sends one key press to a focused field and expects one action or none. The mac flag
// chooses which modifier is the command key: Ctrl + X cuts without it and does nothing with it,
// and Meta + X is the reverse. Left and right arrows use the command key for line ends, but up and
// down reach the top and bottom only in the mac rows.
TEST_F(QvInputTextManagerTest, KeyMap) {
    constexpr int CTRL = KeyModifier::LEFT_CTRL;
    constexpr int SHIFT = KeyModifier::LEFT_SHIFT;
    constexpr int ALT = KeyModifier::RIGHT_ALT;
    constexpr int META = KeyModifier::LEFT_META;
    struct Row {
        platform::ui::KeyCode key;
        int modifiers;
        bool mac;
        const char* action;  // "" for none
    };
    const Row rows[] = {
        {keys::BACKSPACE, SHIFT, false, "COMMAND(DELETE_LEFT)"},
        {keys::RETURN, 0, false, "COMMAND(NEW_LINE)"},
        {keys::NUMPAD_ENTER, 0, false, "COMMAND(NEW_LINE)"},
        {keys::DELETE, 0, false, "COMMAND(DELETE_RIGHT)"},
        // The letter itself comes through text input.
        {keys::A, 0, false, ""},
        {keys::A, CTRL | SHIFT, false, "COMMAND(SELECT_ALL)"},
        {keys::C, CTRL, false, "COMMAND(COPY)"},
        {keys::V, CTRL | ALT, false, "COMMAND(PASTE)"},
        {keys::X, CTRL, false, "COMMAND(CUT)"},
        {keys::X, META, false, ""},
        {keys::X, META, true, "COMMAND(CUT)"},
        {keys::X, CTRL, true, ""},
        {keys::HOME, 0, false, "MOVE_CURSOR(LINE_LEFT,false)"},
        {keys::HOME, CTRL, false, "MOVE_CURSOR(TOP,false)"},
        {keys::HOME, META, true, "MOVE_CURSOR(LINE_LEFT,false)"},
        {keys::END, CTRL | SHIFT, false, "MOVE_CURSOR(BOTTOM,true)"},
        {keys::END, 0, false, "MOVE_CURSOR(LINE_RIGHT,false)"},
        {keys::LEFT, SHIFT, false, "MOVE_CURSOR(LEFT,true)"},
        // The command modifier is tested before alt.
        {keys::LEFT, CTRL | ALT, false, "MOVE_CURSOR(LINE_LEFT,false)"},
        {keys::LEFT, ALT, false, "MOVE_CURSOR(WORD_LEFT,false)"},
        {keys::RIGHT, 0, false, "MOVE_CURSOR(RIGHT,false)"},
        {keys::RIGHT, ALT | SHIFT, false, "MOVE_CURSOR(WORD_RIGHT,true)"},
        {keys::RIGHT, CTRL, false, "MOVE_CURSOR(LINE_RIGHT,false)"},
        {keys::UP, CTRL, false, "MOVE_CURSOR(UP,false)"},
        {keys::UP, META, true, "MOVE_CURSOR(TOP,false)"},
        {keys::DOWN, 0, false, "MOVE_CURSOR(DOWN,false)"},
        {keys::DOWN, META, true, "MOVE_CURSOR(BOTTOM,false)"},
        {keys::TAB, 0, false, ""},
        {keys::ESCAPE, CTRL, false, ""},
    };
    auto f = field("f");
    manager->registerInputText(f);
    manager->setFocus(f);
    for (const Row& row : rows) {
        // Also removes the "f.start" entry that taking the focus has left before the first row.
        log.clear();
        // Overrides the platform's own setting, so both key maps are checked on any system.
        manager->_mac = row.mac;
        manager->onKeyDown(row.key, KeyModifier(row.modifiers));
        // An empty action stands for an empty log: the key must not reach the field at all.
        const std::vector<std::string> expected =
            *row.action ? std::vector<std::string>{std::string("f:") + row.action}
                        : std::vector<std::string>{};
        EXPECT_EQ(log, expected) << "key " << row.key << " modifiers " << row.modifiers << " mac " << row.mac;
    }
}

// Being registered is not enough: both the key and the text are dropped as long as no field has
// the focus.
TEST_F(QvInputTextManagerTest, NothingReachesAFieldWithoutTheFocus) {
    auto f = field("f");
    manager->registerInputText(f);
    manager->onKeyDown(keys::BACKSPACE, KeyModifier());
    text("x");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(manager->get_isTyping());
}

// Only a text that is exactly one carriage return is dropped, since the Return key already gives
// NEW_LINE through the key handler. A carriage return together with other characters goes through
// unchanged.
TEST_F(QvInputTextManagerTest, TextInputAndTheLoneCarriageReturn) {
    auto f = field("f");
    manager->registerInputText(f);
    manager->setFocus(f);
    std::vector<std::string> actions;
    manager->onTypingAction->add([&](const TypingAction& a) { actions.push_back("signal:" + a.toString()); });
    log.clear();
    text("\r");
    text("\r\n");
    text("a\r");
    text("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(log, (std::vector<std::string>{"f:ADD_TEXT(\r\n)", "f:ADD_TEXT(a\r)",
                                             "f:ADD_TEXT(\xC3\xA9t\xC3\xA9)"}));
    // The dropped one is missing here too, so the signal goes out only for actions that the field
    // received.
    EXPECT_EQ(actions.size(), 3u);
}

TEST_F(QvInputTextManagerTest, FieldHearsTheActionBeforeTheSignal) {
    auto f = field("f");
    manager->registerInputText(f);
    manager->setFocus(f);
    // The signal writes to the same log as the field, which makes the order of the two visible.
    manager->onTypingAction->add([&](const TypingAction& a) { log.push_back("signal:" + a.toString()); });
    log.clear();
    manager->onKeyDown(keys::RETURN, KeyModifier());
    EXPECT_EQ(log, (std::vector<std::string>{"f:COMMAND(NEW_LINE)", "signal:COMMAND(NEW_LINE)"}));
}

// Setting the focus it already has, or null twice, calls nothing. On a change the old field's end
// is complete before the new field's start is logged.
TEST_F(QvInputTextManagerTest, FocusMovesThroughEndThenStart) {
    auto a = field("A");
    auto b = field("B");
    manager->setFocus(a);
    manager->setFocus(a);
    manager->setFocus(b);
    EXPECT_EQ(manager->get_focus(), b);
    manager->setFocus(nullptr);
    manager->setFocus(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A.start", "A.end", "B.start", "B.end"}));
    EXPECT_EQ(manager->get_focus(), nullptr);
    EXPECT_FALSE(a->focused);
    EXPECT_FALSE(b->focused);
}

// The editable flag decides only what isTyping reports. A field that is not editable still gets
// the action, so it has to decide for itself what to do with it.
TEST_F(QvInputTextManagerTest, IsTypingFollowsTheFocusedFieldsEditable) {
    auto f = field("f");
    manager->setFocus(f);
    EXPECT_TRUE(manager->get_isTyping());
    f->editable = false;
    EXPECT_FALSE(manager->get_isTyping());
    log.clear();
    manager->onKeyDown(keys::DELETE, KeyModifier());
    EXPECT_EQ(log, std::vector<std::string>{"f:COMMAND(DELETE_RIGHT)"});
}

// The stage listener is added with the first field and removed with the last, and can be added
// again afterwards.
TEST_F(QvInputTextManagerTest, ListensExactlyWhileFieldsAreRegistered) {
    quorvane::testbed::InputStage world;
    auto& stage = *world.stage;
    const auto& type = kit::events::TextEvent::TEXT_INPUT;
    auto a = field("A");
    auto b = field("B");
    // Removing a field that was not registered has no effect.
    manager->unregisterInputText(a.get());
    EXPECT_FALSE(stage.hasEventListener(type));
    manager->registerInputText(a);
    manager->registerInputText(a);
    manager->registerInputText(b);
    // Registering A twice leaves one entry, so the single removal below is enough.
    EXPECT_EQ(manager->registeredInputTexts(), (std::vector<std::shared_ptr<IQvInputText>>{a, b}));
    EXPECT_TRUE(stage.hasEventListener(type));

    // Unregistering the focused field keeps it the focus; typing reaches it while B keeps the
    // manager listening.
    manager->setFocus(a);
    manager->unregisterInputText(a.get());
    EXPECT_EQ(manager->get_focus(), a);
    log.clear();
    kit::events::TextEvent event(type, false, false, "z");
    stage.dispatchEvent(event);
    EXPECT_EQ(log, std::vector<std::string>{"A:ADD_TEXT(z)"});

    manager->unregisterInputText(b.get());
    EXPECT_FALSE(stage.hasEventListener(type));
    manager->registerInputText(b);
    EXPECT_TRUE(stage.hasEventListener(type));
}

// destroy clears the focus without calling endFocus, so the field still believes it is focused.
// The fixture's destructor calls destroy once more, so a second call must do no harm.
TEST_F(QvInputTextManagerTest, DestroyForgetsWithoutCallingTheField) {
    auto f = field("f");
    manager->registerInputText(f);
    manager->setFocus(f);
    log.clear();
    manager->destroy();
    EXPECT_EQ(manager->get_focus(), nullptr);
    EXPECT_TRUE(manager->registeredInputTexts().empty());
    EXPECT_TRUE(f->focused);
    EXPECT_TRUE(log.empty());
}

// With a real window: key presses arrive at priority 1000, ahead of the kit's own listener, and
// text input is on exactly while a field has the focus.
class QvInputTextManagerWindow : public QvInputTextManagerTest {
protected:
    // The application and its window are made once for the whole suite, so a test has to take its
    // own listeners off the window again.
    static void SetUpTestSuite() {
        app = std::make_unique<kit::display::Application>();
        platform::ui::WindowAttributes a;
        a.title = "Test";
        a.width = 64;
        a.height = 48;
        window = app->createWindow(a);
        gputest::pinGraphicsDriver();
    }
    static void TearDownTestSuite() {
        // The window goes before the application that created it.
        window.reset();
        app.reset();
    }
    static inline std::unique_ptr<kit::display::Application> app;
    static inline std::shared_ptr<kit::display::Window> window;
};

TEST_F(QvInputTextManagerWindow, KeysAndTextInputSwitch) {
    auto& platformWindow = window->get_platformWindow();
    using KeyListener = runtime::Callback<void(platform::ui::KeyCode, KeyModifier)>;
    // A callback bound to the same object and method compares equal to the manager's own, so it
    // can be used to ask whether that one is attached.
    const auto listener = KeyListener::bind(manager.get(), &QvInputTextManager::onKeyDown);
    auto a = field("A");
    auto b = field("B");
    manager->registerInputText(a);
    manager->registerInputText(a);
    EXPECT_TRUE(platformWindow.onKeyDown.has(listener));
    const KeyListener later = [&](platform::ui::KeyCode, KeyModifier) { log.push_back("later"); };
    // Priority 999 is just below the manager's 1000. Although it is added to the same signal, it
    // must be called after the field has had the key.
    platformWindow.onKeyDown.add(later, false, 999);
    manager->setFocus(a);
    EXPECT_TRUE(platformWindow.get_textInputEnabled());
    // Moving the focus from A to B ends A first, yet text input has to be on once the move is
    // over.
    manager->setFocus(b);
    EXPECT_TRUE(platformWindow.get_textInputEnabled());
    log.clear();
    platformWindow.onKeyDown.dispatch(keys::BACKSPACE, KeyModifier());
    // B was not registered and still gets the key: A's registration keeps the manager listening,
    // and the focus picks the receiver.
    EXPECT_EQ(log, (std::vector<std::string>{"B:COMMAND(DELETE_LEFT)", "later"}));
    manager->setFocus(nullptr);
    EXPECT_FALSE(platformWindow.get_textInputEnabled());
    manager->unregisterInputText(a.get());
    // A was registered twice, yet one removal takes the key listener off.
    EXPECT_FALSE(platformWindow.onKeyDown.has(listener));
    // The listener holds a reference to this test's log while the window lives on for the suite,
    // so it must not stay attached.
    platformWindow.onKeyDown.remove(later);
}

}  // namespace
}  // namespace quorvane::text
