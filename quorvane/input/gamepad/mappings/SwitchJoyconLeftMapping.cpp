#include "quorvane/input/gamepad/mappings/SwitchJoyconLeftMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/SwitchJoyconLeftID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using Raw = id::SwitchJoyconLeftID;

namespace {

const QvTypedGamepadMapping::Row kRows[] = {
    {ID::A, Raw::DOWN, "down"},         {ID::B, Raw::RIGHT, "right"},
    {ID::X, Raw::LEFT, "left"},         {ID::Y, Raw::UP, "up"},
    {ID::LEFT_SHOULDER, Raw::SL, "sl"}, {ID::RIGHT_SHOULDER, Raw::SR, "sr"},
    {ID::START, Raw::MINUS, "minus"},   {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::LEFT_TRIGGER, Raw::ZL, "zl"},  {ID::EXTRA_0, Raw::L, "l"},
};

}  // namespace

void SwitchJoyconLeftMapping::initValues() {
    leftStick = Raw::LEFT_ANALOG_STICK;
    rightStick = nullptr;
    supportsMotion = true;
    bottomIsAccept = false;
}

int SwitchJoyconLeftMapping::getID(int rawID) const { return standardID(kRows, rawID); }

int SwitchJoyconLeftMapping::getRawID(int id) const {
    return standardRawID(kRows, id, Raw::LEFT_ANALOG_STICK, nullptr);
}

QvGamepadMappedInput SwitchJoyconLeftMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::SWITCH_JOYCON_LEFT(getRawID(id));
}

std::optional<std::string> SwitchJoyconLeftMapping::getInputLabel(int id) const {
    return standardLabel(kRows, id);
}

}  // namespace quorvane::input::gamepad::mappings
