// The reference's name entry (tests/install/calls/NameEntryCalls.cpp) does what its page says, with
// the keys coming as the system sends them: each press through the window to the input-text manager
// and the game's keyboard alike, each typed character as the window's text input.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/Lib.h"
#include "kit/display/Application.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"
#include "kit/display/Window.h"
#include "platform/app/SystemEvent.h"
#include "platform/ui/Window.h"
#include "tests/install/calls/NameEntryCalls.cpp"
#include "tests/kit/gpu/GpuFixture.h"
#include "tests/quorvane/text/TextFieldFixture.h"

namespace {

using quorvane::QvG;
namespace keys = platform::ui::keys;

class NameEntryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        app = std::make_unique<kit::display::Application>();
        platform::ui::WindowAttributes a;
        a.title = "Name";
        a.width = 240;
        a.height = 160;
        window = app->createWindow(a);
        gputest::pinGraphicsDriver();
    }
    static void TearDownTestSuite() {
        window.reset();
        app.reset();
    }
    NameEntryTest() {
        quorvane::text::testbed::registerMono();
        window->get_stage()->addChild(root);
        kit::Lib::current = root;
        QvG::keys = std::make_shared<quorvane::input::keyboard::QvKeyboard>();
        quorvane::text::QvInputText::globalManager = manager;
        entry.emplace(nameentry::nameField());
    }
    ~NameEntryTest() override {
        entry->field->destroy();
        manager->destroy();
        quorvane::text::QvInputText::globalManager = savedManager;
        QvG::keys->destroy();
        QvG::keys = savedKeys;
        kit::Lib::current = savedRoot;
        window->get_stage()->removeChild(root);
    }
    void send(platform::app::SystemEvent::Type type, int key, const std::string& text = "") {
        platform::app::SystemEvent event;
        event.type = type;
        event.windowId = window->__id();
        event.key = key;
        event.text = text;
        window->__handleEvent(event);
    }
    // One step: each character's key goes down and up, a letter or a space typed with it; then the
    // keyboard and the screen update.
    void step(const std::string& typed, platform::ui::KeyCode other = 0) {
        for (char c : typed) {
            const int key = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
            window->get_platformWindow().onKeyDown.dispatch(key, platform::ui::KeyModifier());
            send(platform::app::SystemEvent::Type::TextInput, 0, std::string(1, c));
            send(platform::app::SystemEvent::Type::KeyUp, key);
        }
        if (other != 0) {
            window->get_platformWindow().onKeyDown.dispatch(other, platform::ui::KeyModifier());
            send(platform::app::SystemEvent::Type::KeyUp, other);
        }
        QvG::keys->update();
        entry->update();
    }

    static inline std::unique_ptr<kit::display::Application> app;
    static inline std::shared_ptr<kit::display::Window> window;
    std::shared_ptr<kit::display::MovieClip> root = std::make_shared<kit::display::MovieClip>();
    std::shared_ptr<kit::display::MovieClip> savedRoot = kit::Lib::current;
    std::shared_ptr<quorvane::input::keyboard::QvKeyboard> savedKeys = QvG::keys;
    std::shared_ptr<quorvane::text::QvInputTextManager> savedManager = quorvane::text::QvInputText::globalManager;
    std::shared_ptr<quorvane::text::QvInputTextManager> manager =
        std::make_shared<quorvane::text::QvInputTextManager>();
    std::optional<nameentry::NameEntry> entry;  // made once the manager above is the shared one
};

// The keyboard sees the Space typed into the name, the screen does not act on it; Return takes the
// first 12 characters, and Space is the screen's again.
TEST_F(NameEntryTest, ANameTakenOnReturnWithTheScreensKeysWaiting) {
    struct Step {
        const char* typed;
        platform::ui::KeyCode other;
        const char* text;  // the field's
        bool spacePressed;  // QvG::keys->justPressed->get_SPACE()
        bool typing;        // the manager's isTyping, after the step
        const char* name;
        bool started;
    };
    const Step steps[] = {
        {"Tibby", 0, "Tibby", false, true, "", false},
        {" C", 0, "Tibby C", true, true, "", false},
        {"at the Courier", 0, "Tibby Cat th", true, true, "", false},  // 12 kept of 21
        {"", keys::RETURN, "Tibby Cat th", false, false, "Tibby Cat th", false},
        {"", keys::SPACE, "Tibby Cat th", true, false, "Tibby Cat th", true},  // no field typed into
    };
    for (const Step& s : steps) {
        step(s.typed, s.other);
        EXPECT_EQ(entry->field->get_text(), s.text) << '"' << s.typed << '"';
        EXPECT_EQ(QvG::keys->justPressed->get_SPACE(), s.spacePressed) << '"' << s.typed << '"';
        EXPECT_EQ(manager->get_isTyping(), s.typing) << '"' << s.typed << '"';
        EXPECT_EQ(entry->field->hasFocus, s.typing) << '"' << s.typed << '"';
        EXPECT_EQ(entry->name, s.name) << '"' << s.typed << '"';
        EXPECT_EQ(entry->started, s.started) << '"' << s.typed << '"';
    }
}

// Return on an empty field takes nothing and keeps the focus.
TEST_F(NameEntryTest, AnEmptyNameIsNotTaken) {
    step("", keys::RETURN);
    EXPECT_EQ(entry->name, "");
    EXPECT_TRUE(manager->get_isTyping());
}

}  // namespace
