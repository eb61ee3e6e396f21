/*
 * Checks controller support end to end: the names given to controller types, the list of device
 * slots, the events for pads coming and going, and the values and presses read from a device. The
 * tests with a pad drive a VirtualPad, then call app.step() so that SDL's events reach GameInput,
 * and then look at the recorded events and the device's controls. Changes to a pad are followed by
 * a step before the result is checked. The application is built ahead of the input and the pads in
 * these tests, and slots are counted from those already taken, since real controllers may be
 * plugged in.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/events/GameInputEvent.h"
#include "kit/ui/GameInput.h"
#include "kit/ui/GameInputDevice.h"
#include "platform/app/Application.h"
#include "tests/support/VirtualPad.h"

namespace {

using kit::events::GameInputEvent;
using kit::ui::GameInput;
using kit::ui::GameInputDevice;
using testsupport::VirtualPad;

// The engine's model detection from a device name, in its order of tests.
std::string detectModel(std::string name) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold in non-ASCII names.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // With hyphens and underscores gone, "Joy-Con (L)" becomes "joycon (l)" and matches the test
    // further down.
    std::erase(name, '-');
    std::erase(name, '_');
    auto has = [&](const char* text) { return name.find(text) != std::string::npos; };
    // The first match wins, so the order matters. "DualSense Wireless Controller" is PS5 because
    // that test precedes "wireless controller", while "Xbox 360 Wireless Controller" ends as PS4
    // before the Xbox test is reached.
    if (has("ouya")) return "OUYA";
    if (has("ps5") || has("dualsense")) return "PS5";
    if (has("wireless controller") || has("ps4") || has("dualshock 4")) return "PS4";
    if (has("logitech")) return "LOGITECH";
    // Both words are required: "xbox one controller" matches nothing here and falls through to
    // UNKNOWN.
    if (has("xbox") && has("360")) return "XINPUT";
    if (has("xinput")) return "XINPUT";
    if (has("nintendo rvlcnt01")) return "WII_REMOTE";
    if (has("mayflash wiimote pc adapter")) return "MAYFLASH_WII_REMOTE";
    if (has("pro controller") || has("joycon l+r")) return "SWITCH_PRO";
    if (has("joycon (l)")) return "SWITCH_JOYCON_LEFT";
    if (has("joycon (r)")) return "SWITCH_JOYCON_RIGHT";
    if (has("mfi")) return "MFI";
    return "UNKNOWN";
}

TEST(GameInputDevice, NamesLeadTheEngineToTheRightModel) {
    struct Case {
        SDL_GameControllerType type;
        const char* model;
        int controls;
    };
    // The types expected to be detected as PS4, PS5 or one of the Switch models have 22 controls,
    // the rest 21. Xbox One has to be given a name that leads to XINPUT, which "xbox" alone would
    // not do.
    const Case cases[] = {
        {SDL_CONTROLLER_TYPE_UNKNOWN, "UNKNOWN", 21},
        {SDL_CONTROLLER_TYPE_XBOX360, "XINPUT", 21},
        {SDL_CONTROLLER_TYPE_XBOXONE, "XINPUT", 21},
        {SDL_CONTROLLER_TYPE_PS3, "UNKNOWN", 21},
        {SDL_CONTROLLER_TYPE_PS4, "PS4", 22},
        {SDL_CONTROLLER_TYPE_PS5, "PS5", 22},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, "SWITCH_PRO", 22},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT, "SWITCH_JOYCON_LEFT", 22},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT, "SWITCH_JOYCON_RIGHT", 22},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, "SWITCH_PRO", 22},
        {SDL_CONTROLLER_TYPE_VIRTUAL, "UNKNOWN", 21},
        {SDL_CONTROLLER_TYPE_AMAZON_LUNA, "UNKNOWN", 21},
        {SDL_CONTROLLER_TYPE_GOOGLE_STADIA, "UNKNOWN", 21},
        {SDL_CONTROLLER_TYPE_NVIDIA_SHIELD, "UNKNOWN", 21},
    };
    for (const Case& c : cases) {
        const std::string name = GameInputDevice::__nameForType(c.type);
        EXPECT_EQ(detectModel(name), c.model) << name;
        EXPECT_EQ(GameInputDevice::__controlCountForType(c.type), c.controls) << name;
    }
}

// Keeps events in the order they arrive. Holding the device by shared pointer lets a test compare
// and query it after its removal. The listeners capture this recorder's address, so it must stay
// in place as long as the input can dispatch to it.
struct Recorder {
    std::vector<std::pair<std::string, std::shared_ptr<GameInputDevice>>> events;
    void listen(GameInput& input) {
        for (const std::string& type : {GameInputEvent::DEVICE_ADDED, GameInputEvent::DEVICE_REMOVED})
            input.addEventListener(type, [this](kit::events::Event& e) {
                events.emplace_back(e.get_type(), e.as<GameInputEvent>().device);
            });
    }
};

TEST(GameInput, AVirtualPadIsAddedReadRemovedAndComesBackToItsSlot) {
    platform::app::Application app;
    GameInput input;
    // With the hint at "0" SDL reports face buttons by position, not by the letter printed on
    // them.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS), "0");
    const int base = input.get_numDevices();
    Recorder recorder;
    recorder.listen(input);

    auto first = std::make_unique<VirtualPad>();
    app.step();
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].first, "deviceAdded");
    auto device = recorder.events[0].second;
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(input.get_numDevices(), base + 1);
    EXPECT_EQ(input.getDeviceAt(base), device);
    EXPECT_EQ(input.getDeviceAt(base + 1), nullptr);
    EXPECT_EQ(input.getDeviceAt(-1), nullptr);
    EXPECT_EQ(device->get_name(), "Game Controller");
    // Controls 0 to 5 are the axes and 6 to 20 the buttons, so a button's control is 6 plus its
    // SDL number: B is 1 and gives 7, DPAD_RIGHT is 14 and gives 20.
    ASSERT_EQ(device->get_numControls(), 21);
    EXPECT_EQ(device->getControlAt(21), nullptr);
    EXPECT_EQ(device->getControlAt(0)->get_id(), "LEFTX");
    EXPECT_EQ(device->getControlAt(5)->get_id(), "TRIGGERRIGHT");
    EXPECT_EQ(device->getControlAt(6)->get_id(), "A");
    EXPECT_EQ(device->getControlAt(20)->get_id(), "DPAD_RIGHT");

    first->axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    first->axis(SDL_CONTROLLER_AXIS_LEFTY, 16384);
    first->axis(SDL_CONTROLLER_AXIS_RIGHTX, -32768);
    first->axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);  // raw full range, reported 0 .. 1
    first->button(SDL_CONTROLLER_BUTTON_B, true);
    first->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    app.step();
    auto value = [&](int i) { return device->getControlAt(i)->get_value(); };
    EXPECT_EQ(value(0), 0.0);  // not enabled yet
    // Enabling makes the state that has already arrived readable at once, with no further step.
    device->set_enabled(true);
    EXPECT_EQ(value(0), 1.0);
    EXPECT_DOUBLE_EQ(value(1), 16384.0 / 32767.0);  // down is positive
    // Dividing -32768 by 32767 would give about -1.00003, so the low end must come out as exactly
    // -1.
    EXPECT_EQ(value(2), -1.0);
    EXPECT_EQ(value(3), 0.0);
    EXPECT_EQ(value(4), 0.0);  // trigger at rest
    EXPECT_EQ(value(5), 1.0);
    const std::vector<double> buttons = {value(6),  value(7),  value(8),  value(9),  value(10),
                                         value(11), value(12), value(13), value(14), value(15),
                                         value(16), value(17), value(18), value(19), value(20)};
    // Entries 1 and 14 of this list are controls 7 and 20, the two buttons held down.
    EXPECT_EQ(buttons, (std::vector<double>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));

    // A second pad, then the first goes: its slot stays, empty.
    auto second = std::make_unique<VirtualPad>();
    app.step();
    ASSERT_EQ(recorder.events.size(), 2u);
    auto secondDevice = recorder.events[1].second;
    EXPECT_EQ(input.getDeviceAt(base + 1), secondDevice);
    // Fetched before the pad goes, to show that a control kept by a caller drops from 1 to 0 once
    // its device is disconnected.
    auto control = device->getControlAt(0);
    first->detach();
    app.step();
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[2].first, "deviceRemoved");
    EXPECT_EQ(recorder.events[2].second, device);
    EXPECT_EQ(input.getDeviceAt(base), nullptr);
    EXPECT_EQ(input.getDeviceAt(base + 1), secondDevice);
    // The count is of slots, not of connected pads: the empty one at base still counts, so that
    // the second pad keeps its index.
    EXPECT_EQ(input.get_numDevices(), base + 2);
    EXPECT_FALSE(device->get_connected());
    EXPECT_EQ(control->get_value(), 0.0);

    // Plugged in again, a pad takes the lowest empty slot.
    first = std::make_unique<VirtualPad>();
    app.step();
    ASSERT_EQ(recorder.events.size(), 4u);
    EXPECT_EQ(recorder.events[3].first, "deviceAdded");
    EXPECT_EQ(input.getDeviceAt(base), recorder.events[3].second);
    // The slot is reused but the device object is not; the old one stays disconnected.
    EXPECT_NE(recorder.events[3].second, device);
    EXPECT_TRUE(recorder.events[3].second->get_connected());

    // The last slot's device going leaves no empty slots at the end.
    second->detach();
    app.step();
    EXPECT_EQ(input.get_numDevices(), base + 1);
}

// A press let go before its control is read reads 0, and the device still tells of it, once.
TEST(GameInput, ADeviceKeepsPressesUntilItIsAsked) {
    platform::app::Application app;
    GameInput input;
    auto pad = std::make_unique<VirtualPad>();
    app.step();
    auto device = input.getDeviceAt(input.get_numDevices() - 1);
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->get_numControls(), 21);
    device->set_enabled(true);
    // The step between press and release lets the input see both changes. Afterwards the button is
    // up, so reading its value shows nothing of the tap.
    auto tap = [&](SDL_GameControllerButton button) {
        pad->button(button, true);
        app.step();
        pad->button(button, false);
        app.step();
    };
    // The one is 64 bits wide to match the mask of presses, where bit n stands for control n.
    auto bit = [](int control) { return std::uint64_t{1} << control; };
    tap(SDL_CONTROLLER_BUTTON_B);
    tap(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(device->getControlAt(7)->get_value(), 0.0);
    // B is control 7 and Y is control 9, so the mask is 128 + 512 = 640.
    EXPECT_EQ(device->__takePresses(), bit(7) | bit(9));  // by control index
    EXPECT_EQ(device->__takePresses(), 0u);               // told once
    // Held: told at its press only. A stick moved is no press, nor a button without a control here.
    pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    pad->axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // MISC1 is SDL button 15 and would be control 21, one past this device's last. The steps
    // inside the tap also deliver the held DPAD_RIGHT and the stick.
    tap(SDL_CONTROLLER_BUTTON_MISC1);
    EXPECT_EQ(device->__takePresses(), bit(20));
    app.step();
    EXPECT_EQ(device->__takePresses(), 0u);
    EXPECT_EQ(device->getControlAt(20)->get_value(), 1.0);
    // Pressed while disabled: dropped, whether asked meanwhile or not.
    device->set_enabled(false);
    tap(SDL_CONTROLLER_BUTTON_A);
    device->set_enabled(true);
    EXPECT_EQ(device->__takePresses(), 0u);
    tap(SDL_CONTROLLER_BUTTON_A);
    // Disabling discards a press already gathered, and enabling again does not bring it back.
    device->set_enabled(false);
    EXPECT_EQ(device->__takePresses(), 0u);
    device->set_enabled(true);
    EXPECT_EQ(device->__takePresses(), 0u);
    // Gone, the device tells of no press.
    tap(SDL_CONTROLLER_BUTTON_A);
    // The pad goes with a press still waiting to be asked for, and that press goes with it.
    pad->detach();
    app.step();
    EXPECT_EQ(device->__takePresses(), 0u);
}

// The pad exists before the input does, so the input has to find it while being built, before a
// listener can be attached.
TEST(GameInput, PadsPresentAtTheStartAreListedWithoutEvents) {
    platform::app::Application app;
    VirtualPad pad;
    GameInput input;
    Recorder recorder;
    recorder.listen(input);
    ASSERT_GE(input.get_numDevices(), 1);
    auto device = input.getDeviceAt(input.get_numDevices() - 1);
    ASSERT_NE(device, nullptr);
    app.step();  // SDL's own announcement of the pad changes nothing
    EXPECT_TRUE(recorder.events.empty());
    // Had the announcement been taken for a new pad, a second entry would now be in the last slot.
    EXPECT_EQ(input.getDeviceAt(input.get_numDevices() - 1), device);
}

}  // namespace
