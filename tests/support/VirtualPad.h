#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

// A controller on SDL's virtual joystick driver, with every standard axis and button up to MISC1.
// The USB ids decide the kind of pad SDL takes it for; the application's next step announces it.
namespace testsupport {

struct UsbId {
    Uint16 vendor;
    Uint16 product;
};

// Ids whose pad kind SDL 2.26.5 recognises; the null id makes a pad of no known kind.
inline constexpr UsbId kPs4Pad{0x054c, 0x09cc};
inline constexpr UsbId kPs5Pad{0x054c, 0x0ce6};
inline constexpr UsbId kXInputPad{0x045e, 0x028e};
inline constexpr UsbId kSwitchProPad{0x057e, 0x2009};
inline constexpr UsbId kJoyconLeftPad{0x057e, 0x2006};
inline constexpr UsbId kGenericPad{0, 0};

struct VirtualPad {
    int instanceId = -1;
    SDL_Joystick* joystick = nullptr;

    explicit VirtualPad(UsbId id = kGenericPad) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MISC1 + 1;
        desc.vendor_id = id.vendor;
        desc.product_id = id.product;
        desc.name = "Test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        instanceId = SDL_JoystickInstanceID(joystick);
    }
    ~VirtualPad() { detach(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void detach() {
        if (!joystick) return;
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instanceId) SDL_JoystickDetachVirtual(i);
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, a, value); }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down); }
};

}  // namespace testsupport
