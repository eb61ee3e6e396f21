#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/GameInput.h"
#include "kit/ui/GameInputDevice.h"
#include "platform/app/Application.h"
#include "quorvane/QvG.h"
#include "quorvane/input/gamepad/QvGamepad.h"
#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/QvGamepadManager.h"
#include "quorvane/input/gamepad/id/XInputID.h"
#include "quorvane/input/gamepad/mappings/QvModelMappings.h"
#include "quorvane/math/QvPoint.h"
#include "runtime/Error.h"
#include "tests/quorvane/input/TapSequences.h"
#include "tests/support/VirtualPad.h"

namespace {

using namespace quorvane::input;
using namespace quorvane::input::gamepad;
using quorvane::QvG;
using testsupport::VirtualPad;
using ID = QvGamepadInputID;
using XInputID = id::XInputID;
using Pad = std::shared_ptr<QvGamepad>;

// Virtual pads on a real application: its step delivers plugs and values. The shared controller
// service goes before the application does.
class GamepadManager : public ::testing::Test {
protected:
    void TearDown() override {
        if (manager) manager->destroy();
        manager.reset();
        QvG::gamepads.reset();
        QvGamepadManager::_gameInput.reset();
    }

    void start() {
        manager = std::make_shared<QvGamepadManager>();
        manager->deviceConnected->add([this](Pad pad) { events.push_back("+" + std::to_string(pad->id)); });
        manager->deviceDisconnected->add([this](Pad pad) {
            events.push_back("-" + std::to_string(pad->id) + (pad->connected ? " whole" : " destroyed"));
        });
    }

    // The pad plugged in last, after one application step.
    Pad plug(std::vector<std::unique_ptr<VirtualPad>>& pads,
             testsupport::UsbId id = testsupport::kXInputPad) {
        pads.push_back(std::make_unique<VirtualPad>(id));
        app.step();
        return manager->lastActive;
    }

    std::string status(const Pad& pad, int raw) const {
        const QvGamepadButton* cell = pad->cellAt(raw);
        return cell ? std::to_string(cell->current) : "none";
    }

    platform::app::Application app;
    std::shared_ptr<QvGamepadManager> manager;
    std::vector<std::string> events;
};

TEST_F(GamepadManager, DevicesComeAndGo) {
    start();
    const int base = QvGamepadManager::_gameInput->get_numDevices();
    std::vector<std::unique_ptr<VirtualPad>> pads;
    const Pad first = plug(pads);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, base);
    EXPECT_EQ(first->get_name(), "XInput Controller");
    EXPECT_TRUE(first->_device->get_enabled());
    const Pad second = plug(pads);
    EXPECT_EQ(manager->firstActive, first);
    EXPECT_EQ(manager->lastActive, second);
    EXPECT_EQ(manager->get_numActiveGamepads(), base + 2);
    EXPECT_TRUE(manager->getActiveGamepads().empty());  // connected, but no input yet

    // Announced again: the same controller, a second signal, last again.
    events.clear();
    manager->addGamepad(first->_device);
    EXPECT_EQ(manager->lastActive, first);
    EXPECT_EQ(events, std::vector<std::string>{"+" + std::to_string(base)});

    // The first goes: first active is not handed on; one signal, while the controller is whole.
    events.clear();
    pads[0]->detach();
    app.step();
    EXPECT_EQ(events, std::vector<std::string>{"-" + std::to_string(base) + " whole"});
    EXPECT_FALSE(first->connected);
    EXPECT_EQ(manager->firstActive, nullptr);
    EXPECT_EQ(manager->lastActive, nullptr);
    EXPECT_EQ(manager->get_numActiveGamepads(), base + 1);

    // A new pad takes the empty slot and device index, and becomes first and last.
    const Pad third = plug(pads);
    EXPECT_EQ(third->id, base);
    EXPECT_NE(third, first);
    EXPECT_EQ(manager->firstActive, third);
    EXPECT_EQ(manager->getByID(base), third);
    EXPECT_EQ(manager->getByID(base + 1), second);
    EXPECT_EQ(manager->getByID(base + 2), nullptr);
    EXPECT_EQ(manager->getByID(-1), nullptr);

    // Negative and unknown indices change nothing.
    EXPECT_EQ(manager->createByID(-1, QvGamepadModel::PS4), nullptr);
    events.clear();
    manager->removeByID(-1);
    manager->removeByID(base + 9);
    manager->removeGamepad(nullptr);
    manager->addGamepad(nullptr);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(manager->firstActive, third);
}

// Slots of the active list, not device indices, answer getByID.
TEST_F(GamepadManager, ANewControllerTakesTheLowestFreeSlot) {
    start();
    const std::size_t base = manager->_activeGamepads.size();
    for (int i = 0; i < 3; ++i) manager->createByID(10 + i, QvGamepadModel::XINPUT);
    const Pad middle = manager->getByID(static_cast<int>(base) + 1);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->id, 11);
    manager->removeByID(11);
    EXPECT_EQ(manager->getByID(static_cast<int>(base) + 1), nullptr);
    const Pad fresh = manager->createByID(20, QvGamepadModel::PS4);
    EXPECT_EQ(manager->getByID(static_cast<int>(base) + 1), fresh);
    EXPECT_EQ(fresh->id, 20);
    EXPECT_EQ(manager->_gamepads.size(), 21u);
    EXPECT_EQ(fresh->manager, manager.get());
    // Known index: kept as it is, whatever model is asked for.
    EXPECT_EQ(manager->createByID(20, QvGamepadModel::OUYA), fresh);
    EXPECT_EQ(fresh->model, QvGamepadModel::PS4);
}

TEST_F(GamepadManager, ModelsFromTheKitsNames) {
    start();
    struct Case {
        testsupport::UsbId usb;
        const char* name;
        QvGamepadModel model;
        int controls;
    };
    const Case cases[] = {
        {testsupport::kPs4Pad, "PS4 Controller", QvGamepadModel::PS4, 22},
        {testsupport::kPs5Pad, "PS5 Controller", QvGamepadModel::PS5, 22},
        {testsupport::kXInputPad, "XInput Controller", QvGamepadModel::XINPUT, 21},
        {testsupport::kSwitchProPad, "Pro Controller", QvGamepadModel::SWITCH_PRO, 22},
        {testsupport::kJoyconLeftPad, "Joy-Con (L)", QvGamepadModel::SWITCH_JOYCON_LEFT, 22},
        {testsupport::kGenericPad, "Game Controller", QvGamepadModel::UNKNOWN, 21},
    };
    std::vector<std::unique_ptr<VirtualPad>> pads;
    for (const Case& c : cases) {
        const Pad pad = plug(pads, c.usb);
        ASSERT_NE(pad, nullptr) << c.name;
        EXPECT_EQ(pad->get_name(), c.name);
        EXPECT_EQ(pad->model, c.model) << c.name;
        EXPECT_EQ(pad->detectedModel, c.model) << c.name;
        EXPECT_EQ(pad->_device->get_numControls(), c.controls) << c.name;
    }
    EXPECT_NE(std::dynamic_pointer_cast<mappings::XInputMapping>(manager->lastActive->mapping), nullptr);
}

TEST(QvGamepadManagerNames, DetectionOrder) {
    const std::pair<std::optional<std::string>, QvGamepadModel> cases[] = {
        {"Xbox 360 Controller", QvGamepadModel::XINPUT},
        {"Xbox One Controller", QvGamepadModel::UNKNOWN},
        {"Xbox Wireless Controller", QvGamepadModel::PS4},  // "wireless controller" is tested first
        {"Joy-Con (L)", QvGamepadModel::SWITCH_JOYCON_LEFT},
        {"Joy-Con (R)", QvGamepadModel::SWITCH_JOYCON_RIGHT},
        {"Joy-Con L+R", QvGamepadModel::SWITCH_PRO},
        {"Wireless Controller", QvGamepadModel::PS4},
        {"DualSense Wireless Controller", QvGamepadModel::PS5},
        {"PS4 Controller", QvGamepadModel::PS4},
        {"DUALSHOCK 4", QvGamepadModel::PS4},
        {"OUYA Game Controller", QvGamepadModel::OUYA},
        {"Logitech Dual Action", QvGamepadModel::LOGITECH},
        {"X_Input pad", QvGamepadModel::XINPUT},
        {"Nintendo RVL-CNT-01-TR", QvGamepadModel::WII_REMOTE},
        {"Nintendo RVL-CNT-01", QvGamepadModel::WII_REMOTE},
        {"Mayflash Wiimote PC Adapter", QvGamepadModel::MAYFLASH_WII_REMOTE},
        {"MFi Controller", QvGamepadModel::MFI},
        {"PS3 Controller", QvGamepadModel::UNKNOWN},
        {"", QvGamepadModel::UNKNOWN},
        {std::nullopt, QvGamepadModel::UNKNOWN},
    };
    for (const auto& [name, model] : cases)
        EXPECT_EQ(QvGamepadManager::getModelFromDeviceName(name), model) << name.value_or("(null)");
}

TEST_F(GamepadManager, ButtonsOverSteps) {
    start();
    std::vector<std::unique_ptr<VirtualPad>> pads;
    const Pad pad = plug(pads);
    std::vector<std::string> seen;
    auto step = [&] {
        app.step();
        manager->update();
        seen.push_back(status(pad, XInputID::A) + (pad->justPressed.get_A() ? " JP" : "") +
                       (pad->pressed.get_ACCEPT() ? " accept" : ""));
    };
    pads[0]->button(SDL_CONTROLLER_BUTTON_A, true);
    for (int i = 0; i < 3; ++i) step();
    pads[0]->button(SDL_CONTROLLER_BUTTON_A, false);
    for (int i = 0; i < 2; ++i) step();
    EXPECT_EQ(seen, (std::vector<std::string>{"2 JP accept", "1 accept", "1 accept", "-1", "0"}));
    EXPECT_EQ(pad->buttons.size(), 21u);  // one cell per control

    // Queries across controllers.
    pads[0]->button(SDL_CONTROLLER_BUTTON_B, true);
    step();
    EXPECT_TRUE(manager->anyJustPressed(ID::B));
    EXPECT_TRUE(manager->anyHasState(ID::ANY, INPUT_PRESSED));
    EXPECT_TRUE(manager->anyButton());
    EXPECT_TRUE(manager->anyInput());
    EXPECT_EQ(manager->getFirstActiveGamepad(), pad);
    EXPECT_EQ(manager->getFirstActiveGamepadID(), pad->id);
    std::vector<int> ids = {99};
    EXPECT_EQ(manager->getActiveGamepadIDs(ids), (std::vector<int>{99, pad->id}));
    // NONE holds as soon as one controller lacks the status, even while another has it.
    const Pad idle = plug(pads);
    manager->update();
    EXPECT_TRUE(manager->anyHasState(ID::NONE, INPUT_PRESSED));
    EXPECT_FALSE(idle->checkStatus(ID::NONE, INPUT_RELEASED));
    EXPECT_EQ(manager->getActiveGamepads(), std::vector<Pad>{pad});

    // Reset and focus loss release every cell at once; controllers stay.
    manager->onFocusLost();
    EXPECT_EQ(status(pad, XInputID::B), "0");
    EXPECT_FALSE(manager->anyInput());
    EXPECT_EQ(manager->getFirstActiveGamepadID(), -1);
    EXPECT_EQ(manager->lastActive, idle);
}

// The A button of a virtual pad, read as the game reads it. Each down and up is the platform's own
// event, delivered by an application step of its own, and an update is the manager's alone: so a
// down and an up with no update between them are a tap within one gap.
struct PadA {
    void down() { press(true); }
    void up() { press(false); }
    void press(bool down) {
        pad.button(SDL_CONTROLLER_BUTTON_A, down);
        app.step();
    }
    void reset() { manager.reset(); }
    void update() { manager.update(); }
    // The lists, the id and raw id queries and the first-match queries must agree.
    char reading() const {
        const bool P = gamepad->justPressed.get_A(), R = gamepad->justReleased.get_A();
        if (P != gamepad->checkStatus(ID::A, INPUT_JUST_PRESSED) ||
            P != (gamepad->firstJustPressedRawID() == XInputID::A) ||
            R != (gamepad->firstJustReleasedID() == ID::A) ||
            gamepad->pressed.get_A() != gamepad->checkStatusRaw(XInputID::A, INPUT_PRESSED) ||
            gamepad->pressed.get_A() != (gamepad->firstPressedRawID() == XInputID::A))
            return '?';
        const QvGamepadButton* cell = gamepad->cellAt(XInputID::A);
        return cell ? quorvane::testbed::readingOf(*cell) : '-';
    }

    VirtualPad& pad;
    platform::app::Application& app;
    QvGamepadManager& manager;
    Pad gamepad;
};

TEST_F(GamepadManager, NoButtonTapIsLostBetweenTwoUpdates) {
    start();
    std::vector<std::unique_ptr<VirtualPad>> pads;
    PadA a{*pads.emplace_back(std::make_unique<VirtualPad>(testsupport::kXInputPad)), app, *manager, nullptr};
    app.step();
    a.gamepad = manager->lastActive;
    ASSERT_NE(a.gamepad, nullptr);
    auto fresh = [&] {
        a.up();
        manager->reset();
        manager->update();
    };
    // A pad sends no second down for a button that is down, and the shared rows read as if it sent
    // none. Its reset puts the cells straight back to released, as the mouse's does, and a tap the
    // platform kept for the next update goes with it.
    quorvane::testbed::expectTapReadings(a, fresh,
                                         {{"d|udu|||", "PPRr"},  // let go, pressed and let go in one gap
                                          {"duX|||", "rrr"},
                                          {"du|X||", "Prr"},
                                          {"duXd|u||", "PRr"}},
                                         "A");

    // A tap goes through the dead zone as the button's value does: at 1, a button never presses.
    fresh();
    a.gamepad->set_deadZone(1);
    EXPECT_EQ(quorvane::testbed::readingsOf("du|d||u||", a), "rrrrr");
    // A disabled device reads nothing, and what was pressed meanwhile is not kept for later.
    a.gamepad->set_deadZone(0.15);
    fresh();
    a.gamepad->_device->set_enabled(false);
    EXPECT_EQ(quorvane::testbed::readingsOf("du|", a), "r");
    a.gamepad->_device->set_enabled(true);
    EXPECT_EQ(quorvane::testbed::readingsOf("|du||", a), "rPR");
}

TEST_F(GamepadManager, AcceptFollowsTheMode) {
    start();
    QvG::gamepads = manager;
    const auto xinput = mappings::XInputMapping::make();
    const auto pro = mappings::SwitchProMapping::make();
    const auto ps4 = mappings::PS4Mapping::make();
    struct Case {
        QvGamepadAcceptMode mode;
        int xAccept, xCancel;
        const char *psAccept, *psCancel;
        int proAccept;
        const char* proAcceptLabel;
        bool global;
    };
    const Case cases[] = {
        {QvGamepadAcceptMode::BOTTOM, 6, 7, "x", "circle", 6, "b", true},
        {QvGamepadAcceptMode::RIGHT, 7, 6, "circle", "x", 7, "a", false},
        {QvGamepadAcceptMode::USE_MAPPING, 6, 7, "x", "circle", 7, "a", true},
    };
    for (const Case& c : cases) {
        manager->acceptMode = c.mode;
        const std::string mode = toString(c.mode);
        EXPECT_EQ(xinput->getRawID(ID::ACCEPT), c.xAccept) << mode;
        EXPECT_EQ(xinput->getRawID(ID::CANCEL), c.xCancel) << mode;
        EXPECT_EQ(xinput->getInputLabel(ID::ACCEPT), c.xAccept == 6 ? "a" : "b") << mode;
        EXPECT_EQ(ps4->getInputLabel(ID::ACCEPT), c.psAccept) << mode;
        EXPECT_EQ(ps4->getInputLabel(ID::CANCEL), c.psCancel) << mode;
        EXPECT_EQ(pro->getRawID(ID::ACCEPT), c.proAccept) << mode;
        EXPECT_EQ(pro->getInputLabel(ID::ACCEPT), c.proAcceptLabel) << mode;
        EXPECT_EQ(xinput->getGlobalBottomIsAccept(), c.global) << mode;
    }
    xinput->bottomIsAccept = false;
    EXPECT_EQ(xinput->getRawID(ID::ACCEPT), 7);
    EXPECT_EQ(xinput->getInputLabel(ID::CANCEL), "a");
}

TEST_F(GamepadManager, DeadZones) {
    start();
    std::vector<std::unique_ptr<VirtualPad>> pads;
    const Pad pad = plug(pads);
    pad->set_deadZone(0.25);
    auto move = [&](Sint16 value) {
        pads[0]->axis(SDL_CONTROLLER_AXIS_LEFTX, value);
        app.step();
        manager->update();
        return status(pad, XInputID::LEFT_X);
    };
    // Negative values are exact: -8192 is -0.25, the dead zone itself.
    EXPECT_EQ(move(-16384), "2");
    EXPECT_EQ(move(-8192), "1");  // neither pressed nor released: it only ages
    EXPECT_EQ(move(-8191), "-1");
    EXPECT_EQ(move(-8192), "0");
    EXPECT_EQ(pad->getAxisRaw(XInputID::LEFT_X), 0);  // equal to the dead zone reads 0
    EXPECT_EQ(move(-8193), "2");
    EXPECT_EQ(pad->getAxisRaw(XInputID::LEFT_X), -8193 / 32768.0);
    EXPECT_EQ(pad->analog.value.get_LEFT_STICK_X(), -8193 / 32768.0);
    EXPECT_EQ(manager->anyMovedXAxis(XInputID::LEFT_ANALOG_STICK), -8193 / 32768.0);  // the value, not a flag
    EXPECT_EQ(manager->anyMovedYAxis(XInputID::LEFT_ANALOG_STICK), 0);

    // A global dead zone wins over the controller's own, set before or after.
    manager->globalDeadZone = 0.5;
    pad->set_deadZone(0.1);
    EXPECT_EQ(pad->get_deadZone(), 0.5);
    EXPECT_EQ(pad->_deadZone, 0.1);
    EXPECT_EQ(pad->toString(), "(id: " + std::to_string(pad->id) + " | model: XINPUT | deadZone: 0.5)");
    EXPECT_EQ(pad->getAxisRaw(XInputID::LEFT_X), 0);
    EXPECT_EQ(move(-8193), "-1");
    manager->globalDeadZone.reset();
    EXPECT_EQ(pad->get_deadZone(), 0.1);
}

TEST_F(GamepadManager, IndependentAndCircularDeadZones) {
    start();
    std::vector<std::unique_ptr<VirtualPad>> pads;
    const Pad pad = plug(pads);
    const auto& stick = XInputID::LEFT_ANALOG_STICK;
    struct Case {
        Sint16 x, y;
        bool xIndependent, yIndependent, xCircular, yCircular;  // whether the value comes through
    };
    const Case cases[] = {
        {-3932, -3932, false, false, true, true},  // about (-0.12, -0.12): length 0.17
        {-3277, -29491, false, true, true, true},  // about (-0.1, -0.9)
        {-16384, 0, true, false, true, false},
        {0, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        pads[0]->axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
        pads[0]->axis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
        app.step();
        const double x = c.x / 32768.0;
        const double y = c.y / 32768.0;
        pad->deadZoneMode = QvGamepadDeadZoneMode::INDEPENDENT_AXES;
        EXPECT_EQ(pad->getAnalogXAxisValue(stick), c.xIndependent ? x : 0) << c.x << "," << c.y;
        EXPECT_EQ(pad->getYAxisRaw(stick), c.yIndependent ? y : 0) << c.x << "," << c.y;
        pad->deadZoneMode = QvGamepadDeadZoneMode::CIRCULAR;
        EXPECT_EQ(pad->getXAxisRaw(stick), c.xCircular ? x : 0) << c.x << "," << c.y;
        EXPECT_EQ(pad->getAnalogYAxisValue(stick), c.yCircular ? y : 0) << c.x << "," << c.y;
        EXPECT_EQ(pad->getXAxis(ID::LEFT_ANALOG_STICK), c.xCircular ? x : 0);
        quorvane::math::QvPoint* axes = pad->getAnalogAxes(ID::LEFT_ANALOG_STICK);
        EXPECT_EQ(axes->x, c.xCircular ? x : 0);
        EXPECT_EQ(axes->y, c.yCircular ? y : 0);
        axes->put();
    }
}

TEST_F(GamepadManager, SticksPressTheirDirections) {
    start();
    std::vector<std::unique_ptr<VirtualPad>> pads;
    const Pad pad = plug(pads);
    auto move = [&](Sint16 x, Sint16 y) {
        pads[0]->axis(SDL_CONTROLLER_AXIS_LEFTX, x);
        pads[0]->axis(SDL_CONTROLLER_AXIS_LEFTY, y);
        app.step();
        manager->update();
        return status(pad, XInputID::LEFT_STICK_LEFT) + " " + status(pad, XInputID::LEFT_STICK_RIGHT) + " " +
               status(pad, XInputID::LEFT_STICK_UP) + " " +
               (pad->analog.justMoved.get_LEFT_STICK() ? "moved" : "-") +
               (pad->analog.justMoved.get_LEFT_STICK_X() ? " x" : "") +
               (pad->analog.justReleased.get_LEFT_STICK() ? " back" : "");
    };
    EXPECT_EQ(move(0, -32768), "none none 2 moved");  // y leaves the dead zone, x rests
    EXPECT_EQ(move(32767, -32768), "none 2 1 - x");   // x leaves it while y is out already
    EXPECT_EQ(move(-32768, -32768), "2 -1 1 -");      // right released, left pressed at once
    EXPECT_EQ(move(-16384, 0), "-1 0 -1 -");          // x at the threshold releases; y back alone
    EXPECT_EQ(move(0, 0), "0 0 0 - back");            // the last axis out comes back
    EXPECT_TRUE(pad->justPressed.get_NONE());

    // PS Vita sticks read y reversed; the cell keeps the device's value.
    pad->set_model(QvGamepadModel::PSVITA);
    EXPECT_EQ(move(0, -32768), "0 0 0 moved");
    EXPECT_EQ(status(pad, 22), "2");  // rawDown of the flipped y
    EXPECT_EQ(pad->getAnalogYAxisValue(pad->mapping->leftStick), 1.0);
    EXPECT_EQ(pad->getButton(1)->value, -1.0);
    EXPECT_EQ(pad->applyAxisFlip(0.5, 1), -0.5);
    EXPECT_EQ(pad->applyAxisFlip(0.5, 0), 0.5);
}

TEST_F(GamepadManager, TriggersPointersAndADisabledDevice) {
    start();
    std::vector<std::unique_ptr<VirtualPad>> pads;
    const Pad pad = plug(pads, testsupport::kPs4Pad);
    app.step();
    EXPECT_EQ(pad->analog.value.get_LEFT_TRIGGER(), 0);  // untouched, a trigger reads 0
    pads[0]->axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    pads[0]->axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    app.step();
    EXPECT_EQ(pad->analog.value.get_LEFT_TRIGGER(), 0);
    EXPECT_EQ(pad->analog.value.get_RIGHT_TRIGGER(), 1);
    pad->deadZoneMode = QvGamepadDeadZoneMode::CIRCULAR;  // triggers keep the per-axis rule
    EXPECT_EQ(pad->getAxis(ID::RIGHT_TRIGGER), 1);
    // The PS4 mapping reports motion and a pointer but maps no axis to them.
    EXPECT_TRUE(pad->motion.get_isSupported());
    EXPECT_TRUE(pad->pointer.get_isSupported());
    EXPECT_EQ(pad->motion.get_TILT_PITCH(), 0);
    EXPECT_EQ(pad->pointer.get_X(), 0);
    // A Mayflash remote with a Nunchuk reads its pointer from axis 2.
    pad->set_model(QvGamepadModel::MAYFLASH_WII_REMOTE);
    pad->set_attachment(QvGamepadAttachment::WII_NUNCHUCK);
    pads[0]->axis(SDL_CONTROLLER_AXIS_RIGHTX, -16384);
    app.step();
    EXPECT_EQ(pad->pointer.get_X(), -0.5);
    EXPECT_EQ(pad->analog.value.get_POINTER_X(), -0.5);
    EXPECT_EQ(pad->motion.get_TILT_ROLL(), 0);  // no motion support
    pad->set_model(QvGamepadModel::XINPUT);
    EXPECT_EQ(pad->analog.value.get_POINTER_X(), 0);  // no raw id
    EXPECT_EQ(pad->pointer.get_X(), 0);

    // Disabled: every reading is 0, and the update still drives the cells.
    pads[0]->button(SDL_CONTROLLER_BUTTON_A, true);
    app.step();
    manager->update();
    EXPECT_EQ(status(pad, XInputID::A), "2");
    pad->_device->set_enabled(false);
    EXPECT_EQ(pad->getAxisRaw(XInputID::RIGHT_X), 0);
    EXPECT_EQ(pad->analog.value.get_RIGHT_TRIGGER(), 0);
    manager->update();
    EXPECT_EQ(status(pad, XInputID::A), "-1");
}

TEST_F(GamepadManager, DestroyLetsGoOfEverything) {
    start();
    std::vector<std::unique_ptr<VirtualPad>> pads;
    const Pad pad = plug(pads);
    events.clear();
    manager->destroy();
    EXPECT_FALSE(pad->connected);
    EXPECT_EQ(manager->firstActive, nullptr);
    EXPECT_EQ(manager->lastActive, nullptr);
    EXPECT_TRUE(manager->_gamepads.empty());
    EXPECT_TRUE(events.empty());  // destroy sends no disconnect
    // No longer listening: a new pad makes no controller.
    plug(pads);
    EXPECT_TRUE(manager->_gamepads.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(GamepadManager, PadsPresentAtStartAreAddedByTheConstructor) {
    std::vector<std::unique_ptr<VirtualPad>> pads;
    pads.push_back(std::make_unique<VirtualPad>(testsupport::kSwitchProPad));
    app.step();
    start();
    ASSERT_NE(manager->lastActive, nullptr);
    EXPECT_EQ(manager->lastActive->model, QvGamepadModel::SWITCH_PRO);
    EXPECT_NE(std::dynamic_pointer_cast<mappings::SwitchProMapping>(manager->lastActive->mapping), nullptr);
    app.step();  // the platform's own announcement makes no second controller
    EXPECT_EQ(manager->get_numActiveGamepads(), QvGamepadManager::_gameInput->get_numDevices());
}

// The shared service made without an application would never hear of a pad: the first manager
// refuses to be made before the application, and works once there is one.
TEST(GamepadManagerOrder, TheFirstManagerNeedsTheApplication) {
    QvGamepadManager::_gameInput.reset();
    ASSERT_EQ(platform::app::Application::current(), nullptr);
    try {
        QvGamepadManager early;
        ADD_FAILURE() << "made before the application";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(
            e.message(),
            "Cannot make a controller manager before the platform application: make the Application first.");
    }
    EXPECT_EQ(QvGamepadManager::_gameInput, nullptr);

    platform::app::Application app;
    auto manager = std::make_shared<QvGamepadManager>();
    VirtualPad pad(testsupport::kXInputPad);
    app.step();
    EXPECT_NE(manager->lastActive, nullptr);
    manager->destroy();
    QvGamepadManager::_gameInput.reset();
}

}  // namespace
