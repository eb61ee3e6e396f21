#include "quorvane/input/gamepad/mappings/SwitchJoyconRightMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/SwitchJoyconRightID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using Raw = id::SwitchJoyconRightID;

namespace {

const QvTypedGamepadMapping::Row kRows[] = {
    {ID::A, Raw::A, "a"},
    {ID::B, Raw::X, "x"},
    {ID::X, Raw::B, "b"},
    {ID::Y, Raw::Y, "y"},
    {ID::LEFT_SHOULDER, Raw::SL, "sl"},
    {ID::RIGHT_SHOULDER, Raw::SR, "sr"},
    {ID::START, Raw::PLUS, "plus"},
    {ID::GUIDE, Raw::HOME, "home"},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::RIGHT_TRIGGER, Raw::ZR, "zr"},
    {ID::EXTRA_0, Raw::R, "r"},
};

}  // namespace

void SwitchJoyconRightMapping::initValues() {
    leftStick = Raw::LEFT_ANALOG_STICK;
    rightStick = nullptr;
    supportsMotion = true;
    bottomIsAccept = false;
}

int SwitchJoyconRightMapping::getID(int rawID) const { return standardID(kRows, rawID); }

int SwitchJoyconRightMapping::getRawID(int id) const {
    return standardRawID(kRows, id, Raw::LEFT_ANALOG_STICK, nullptr);
}

QvGamepadMappedInput SwitchJoyconRightMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::SWITCH_JOYCON_RIGHT(getRawID(id));
}

std::optional<std::string> SwitchJoyconRightMapping::getInputLabel(int id) const {
    return standardLabel(kRows, id);
}

}  // namespace quorvane::input::gamepad::mappings
