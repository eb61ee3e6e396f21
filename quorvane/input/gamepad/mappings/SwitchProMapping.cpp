#include "quorvane/input/gamepad/mappings/SwitchProMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/SwitchProID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using Raw = id::SwitchProID;

namespace {

const QvTypedGamepadMapping::Row kRows[] = {
    {ID::A, Raw::B, "b"},
    {ID::B, Raw::A, "a"},
    {ID::X, Raw::Y, "y"},
    {ID::Y, Raw::X, "x"},
    {ID::LEFT_SHOULDER, Raw::L, "l"},
    {ID::RIGHT_SHOULDER, Raw::R, "r"},
    {ID::BACK, Raw::MINUS, "minus"},
    {ID::START, Raw::PLUS, "plus"},
    {ID::GUIDE, Raw::HOME, "home"},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK},
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, Raw::ZL, "zl"},
    {ID::RIGHT_TRIGGER, Raw::ZR, "zr"},
    {ID::EXTRA_0, Raw::CAPTURE, "capture"},
};

}  // namespace

void SwitchProMapping::initValues() {
    leftStick = Raw::LEFT_ANALOG_STICK;
    rightStick = Raw::RIGHT_ANALOG_STICK;
    supportsMotion = true;
    bottomIsAccept = false;
}

int SwitchProMapping::getID(int rawID) const { return standardID(kRows, rawID); }

int SwitchProMapping::getRawID(int id) const {
    return standardRawID(kRows, id, Raw::LEFT_ANALOG_STICK, Raw::RIGHT_ANALOG_STICK);
}

QvGamepadMappedInput SwitchProMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::SWITCH_PRO(getRawID(id));
}

std::optional<std::string> SwitchProMapping::getInputLabel(int id) const { return standardLabel(kRows, id); }

}  // namespace quorvane::input::gamepad::mappings
