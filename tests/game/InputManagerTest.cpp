/*
 * Drives InputManager with simulated keys and virtual controllers and checks the edges, held
 * directions, labels and hint texts it reports. Key events go straight to the stage, pad changes
 * arrive through the application, and both count once step() has updated the devices and polled. A
 * test changes inputs, calls step(), then asks its questions before the next step() latches the
 * stick. The device and stick state is static, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InputManager.h"
#include "kit/events/KeyboardEvent.h"
#include "platform/app/Application.h"
#include "quorvane/QvG.h"
#include "quorvane/input/gamepad/QvGamepad.h"
#include "quorvane/input/gamepad/QvGamepadManager.h"
#include "quorvane/input/keyboard/QvKey.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "tests/quorvane/input/InputStage.h"
#include "tests/support/VirtualPad.h"

namespace {

using kit::events::KeyboardEvent;
using quorvane::QvG;
using quorvane::input::gamepad::QvGamepadManager;
using quorvane::input::keyboard::QvKey;
using quorvane::input::keyboard::QvKeyboard;
using testsupport::VirtualPad;
using IM = InputManager;

// The order here is the order of the words in downs(), so Escape must read "Cancel Pause Any".
const std::vector<int> kAllActions{IM::Up,       IM::Down,    IM::Left,  IM::Right, IM::Interact, IM::Cancel,
                                   IM::QuestLog, IM::Minimap, IM::Photo, IM::Pause, IM::Any};

// The engine's keyboard and controller manager on a real application; step() runs one update step
// in the engine's order: input managers, poll, (the test's questions), latchStick via next().
class InputManagerTest : public ::testing::Test {
protected:
    // The keyboard is made here, after the members, so the stage it listens to already exists.
    void SetUp() override {
        QvG::keys = std::make_shared<QvKeyboard>();
        IM::usingGamepad = false;
        IM::prevStickX = IM::prevStickY = 0;
    }
    // Pads go first, and the application steps once while the manager still exists, so that what
    // their removal queues is delivered before the manager is destroyed.
    void TearDown() override {
        pads.clear();
        if (manager) {
            app.step();
            manager->destroy();
        }
        manager.reset();
        QvG::gamepads.reset();
        // This is static and would otherwise carry over into the next test.
        QvGamepadManager::_gameInput.reset();
        QvG::keys->destroy();
        QvG::keys.reset();
        IM::usingGamepad = false;
        IM::prevStickX = IM::prevStickY = 0;
    }

    // The manager is made with the first pad, so tests that plug nothing run on the keyboard
    // alone. It must exist before the application step that announces the pad. The returned
    // reference survives later plugs, because the vector holds pointers.
    VirtualPad& plug() {
        if (!manager) {
            manager = std::make_shared<QvGamepadManager>();
            QvG::gamepads = manager;
        }
        pads.push_back(std::make_unique<VirtualPad>(testsupport::kXInputPad));
        app.step();
        return *pads.back();
    }
    void key(int code, bool down) {
        // A letter carries its lower-case character, 32 above the upper-case code as in ASCII (65
        // becomes 97); other keys carry 0.
        KeyboardEvent event(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, true, false,
                            code >= QvKey::A && code <= QvKey::Z ? code + 32 : 0, code);
        world.stage->dispatchEvent(event);
    }
    // Ends the previous step (latch) and runs the next one up to the state's update.
    void step() {
        // Latching waits until here so that the test's questions still compare the stick with its
        // previous position; done right after poll(), it would hide the stick's edges. The first
        // step has nothing to latch.
        if (stepped) IM::latchStick();
        stepped = true;
        // Platform events come first, then the devices digest them, and poll() reads the devices
        // last; polling earlier would see the state of the step before.
        app.step();
        QvG::keys->update();
        if (manager) manager->update();
        IM::poll();
    }
    // The actions that went down in this step, by name.
    std::string downs() {
        // Indexed by the action's value, so the order must follow the InputManager constants, not
        // kAllActions.
        static const char* names[] = {"Up",       "Down",    "Left",  "Right", "Interact", "Cancel",
                                      "QuestLog", "Minimap", "Photo", "Pause", "Any"};
        std::string out;
        for (int a : kAllActions)
            if (IM::justPressed(a)) out += std::string(out.empty() ? "" : " ") + names[a];
        return out;
    }

    // Members are destroyed in reverse order: pads and manager go before the application, and the
    // stage goes last.
    quorvane::testbed::InputStage world;
    platform::app::Application app;
    std::shared_ptr<QvGamepadManager> manager;
    std::vector<std::unique_ptr<VirtualPad>> pads;
    bool stepped = false;
};

// Each key is pushed, held for a second step, released, then tapped within one step, so edge and
// held state are checked apart.
TEST_F(InputManagerTest, KeyBindings) {
    struct Case {
        int key;
        const char* downs;
        // The state expected while the key is held; keys that are no direction expect four times
        // false.
        bool up, down, left, right;  // pressed
    };
    const Case cases[] = {
        {QvKey::UP, "Up Any", true, false, false, false},
        {QvKey::W, "Up Any", true, false, false, false},
        {QvKey::DOWN, "Down Any", false, true, false, false},
        {QvKey::S, "Down Any", false, true, false, false},
        {QvKey::LEFT, "Left Any", false, false, true, false},
        {QvKey::A, "Left Any", false, false, true, false},
        {QvKey::RIGHT, "Right Any", false, false, false, true},
        {QvKey::D, "Right Any", false, false, false, true},
        {QvKey::Z, "Interact Any", false, false, false, false},
        {QvKey::E, "Interact Any", false, false, false, false},
        {QvKey::ENTER, "Interact Any", false, false, false, false},
        {QvKey::SPACE, "Interact Any", false, false, false, false},
        {QvKey::ESCAPE, "Cancel Pause Any", false, false, false, false},
        {QvKey::Q, "QuestLog Any", false, false, false, false},
        {QvKey::M, "Minimap Any", false, false, false, false},
        {QvKey::F, "Photo Any", false, false, false, false},
        {QvKey::P, "Pause Any", false, false, false, false},
        {QvKey::B, "Any", false, false, false, false},
    };
    for (const Case& c : cases) {
        key(c.key, true);
        step();
        EXPECT_EQ(downs(), c.downs) << c.key;
        step();
        EXPECT_EQ(downs(), "") << "held " << c.key;  // one edge per push
        EXPECT_EQ(IM::pressed(IM::Up), c.up) << c.key;
        EXPECT_EQ(IM::pressed(IM::Down), c.down) << c.key;
        EXPECT_EQ(IM::pressed(IM::Left), c.left) << c.key;
        EXPECT_EQ(IM::pressed(IM::Right), c.right) << c.key;
        // Only directions are ever held.
        for (int a : {IM::Interact, IM::Cancel, IM::Pause, IM::Any, 11, -1}) EXPECT_FALSE(IM::pressed(a));
        // The extra step after the release lets the tap below start from a key that is up.
        key(c.key, false);
        step();
        // Tapped between two steps: the same edge, and the key held for that step alone.
        key(c.key, true);
        key(c.key, false);
        step();
        EXPECT_EQ(downs(), c.downs) << "tapped " << c.key;
        EXPECT_EQ(IM::pressed(IM::Up), c.up) << "tapped " << c.key;
        EXPECT_EQ(IM::pressed(IM::Right), c.right) << "tapped " << c.key;
        step();
        EXPECT_EQ(downs(), "") << "tapped " << c.key;
        EXPECT_FALSE(IM::pressed(IM::Up) || IM::pressed(IM::Down) || IM::pressed(IM::Left) || IM::pressed(IM::Right))
            << "tapped " << c.key;
    }
    // 11 and -1 lie just outside the action values and must answer false.
    EXPECT_FALSE(IM::justPressed(11));
    EXPECT_FALSE(IM::justPressed(-1));
}

TEST_F(InputManagerTest, ControllerButtons) {
    VirtualPad& pad = plug();
    struct Case {
        SDL_GameControllerButton button;
        const char* downs;
    };
    // BACK and the D-pad raise no Any, unlike M and the arrow keys on the keyboard.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "Interact Any"},  {SDL_CONTROLLER_BUTTON_B, "Cancel Any"},
        {SDL_CONTROLLER_BUTTON_X, "Photo Any"},     {SDL_CONTROLLER_BUTTON_Y, "QuestLog Any"},
        {SDL_CONTROLLER_BUTTON_START, "Pause Any"}, {SDL_CONTROLLER_BUTTON_BACK, "Minimap"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"},
    };
    for (const Case& c : cases) {
        pad.button(c.button, true);
        step();
        EXPECT_EQ(downs(), c.downs) << c.button;
        step();
        EXPECT_EQ(downs(), "") << c.button;
        pad.button(c.button, false);
        step();
        // Tapped between two steps, the platform delivering its down and up: the same edge, and a
        // direction held for that step alone.
        pad.button(c.button, true);
        // Delivers the press on its own without polling, so press and release both fall between
        // two polls.
        app.step();
        pad.button(c.button, false);
        step();
        EXPECT_EQ(downs(), c.downs) << "tapped " << c.button;
        EXPECT_EQ(IM::pressed(IM::Up), c.button == SDL_CONTROLLER_BUTTON_DPAD_UP) << "tapped " << c.button;
        EXPECT_EQ(IM::pressed(IM::Left), c.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) << "tapped " << c.button;
        step();
        EXPECT_EQ(downs(), "") << "tapped " << c.button;
        EXPECT_FALSE(IM::pressed(IM::Up) || IM::pressed(IM::Left)) << "tapped " << c.button;
    }
    // A key and a pad button for the same direction: releasing one keeps it held.
    key(QvKey::UP, true);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    step();
    // The D-pad is still down, so Up must outlast the key.
    key(QvKey::UP, false);
    step();
    EXPECT_TRUE(IM::pressed(IM::Up));
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    step();
    EXPECT_FALSE(IM::pressed(IM::Up));
}

TEST_F(InputManagerTest, StickThresholdAndEdges) {
    VirtualPad& pad = plug();
    // Sets the vertical axis, runs one step and answers "held" or "-", with " down" added on an
    // edge. Negative values are up.
    auto stickY = [&](Sint16 y) {
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, y);
        step();
        return std::string(IM::pressed(IM::Up) ? "held" : "-") + (IM::justPressed(IM::Up) ? " down" : "");
    };
    // -9830/32768 lies just inside -0.3, -10158/32768 (-0.31) beyond it.
    EXPECT_EQ(stickY(-9830), "-");
    // The stick was inside the threshold one step earlier, so crossing it counts as a push.
    EXPECT_EQ(stickY(-10158), "held down");
    EXPECT_EQ(stickY(-26214), "held");  // -0.8: no second edge while held
    EXPECT_EQ(stickY(-26214), "held");
    EXPECT_EQ(stickY(-9830), "-");  // back at the threshold for one step
    // A single step inside the threshold is enough to arm the next edge.
    EXPECT_EQ(stickY(-26214), "held down");
    EXPECT_EQ(stickY(0), "-");
    // The vertical axis was centred just before, so Right stands alone.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    step();
    EXPECT_EQ(downs(), "Right");  // the stick never counts for Any
    EXPECT_TRUE(IM::pressed(IM::Right));
    EXPECT_FALSE(IM::usingGamepad);  // moving the stick alone never picks the controller
}

// The idle steps leave the latched stick at 0, so a stick already pushed when first polled still
// gives one edge.
TEST_F(InputManagerTest, ControllerArrivingWithTheStickHeld) {
    step();
    step();
    EXPECT_EQ(IM::prevStickY, 0);
    VirtualPad& pad = plug();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 26214);
    step();
    EXPECT_EQ(downs(), "Down");
    step();
    EXPECT_EQ(downs(), "");
    // The second step latched the value of the first: 26214/32768 is about 0.8.
    EXPECT_GT(IM::prevStickY, 0.79);
}

TEST_F(InputManagerTest, LabelsFollowTheDeviceUsedLast) {
    // Joins the labels with a space after each, so one comparison covers the whole set.
    auto labels = [] {
        std::string out;
        for (int a : {IM::Up, IM::Interact, IM::Cancel, IM::QuestLog, IM::Minimap, IM::Photo, IM::Pause,
                      IM::Any, 11, -1})
            out += IM::label(a) + " ";
        return out;
    };
    // Directions, Any and values out of range have no label and give "?". Pause shows ESC,
    // although P triggers it too.
    EXPECT_EQ(labels(), "? E ESC Q M F ESC ? ? ? ");
    VirtualPad& pad = plug();
    // A D-pad press is enough to switch the labels, unlike a stick movement.
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    step();
    EXPECT_EQ(labels(), "? A B Y SELECT X START ? ? ? ");
    EXPECT_EQ(IM::formatHints("Press {Interact} to talk"), "Press A to talk");
    key(QvKey::P, true);
    pad.button(SDL_CONTROLLER_BUTTON_X, true);
    step();
    EXPECT_FALSE(IM::usingGamepad);  // both in one step: the keyboard wins
    EXPECT_EQ(IM::formatHints("Press {Interact} to talk"), "Press E to talk");
    // Even a full deflection leaves the keyboard labels in place.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    step();
    EXPECT_FALSE(IM::usingGamepad);
    // Only exact names of labelled actions are replaced: {Up} has no label, {interact} differs in
    // case and {} is empty, so all three stay. Adjacent marks are replaced one by one, giving FQ.
    EXPECT_EQ(IM::formatHints("{Up} {Pause} {interact} {} {Photo}{QuestLog}"), "{Up} ESC {interact} {} FQ");
}

}  // namespace
