/*
 * Translates a left Joy-Con held sideways through one table of rows and one stick. The overrides
 * hand the rows to the shared standard functions, while initValues sets the stick that getID reads
 * and the flag that the accept rule falls back on. getRawID takes the stick from the raw-ID class
 * instead, so it finds stick directions even before initValues has run.
 */
#include "quorvane/input/gamepad/mappings/SwitchJoyconLeftMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/SwitchJoyconLeftID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using SwitchJoyconLeftRaw = id::SwitchJoyconLeftID;

namespace {

// LEFT_STICK_CLICK carries no label and so shows the base "ls-click". An id without a row, such as
// BACK, gets -1 from getRawID.
const QvTypedGamepadMapping::Row kSwitchJoyconLeftRows[] = {
    {ID::A, SwitchJoyconLeftRaw::DOWN, "down"},
    {ID::B, SwitchJoyconLeftRaw::RIGHT, "right"},
    {ID::X, SwitchJoyconLeftRaw::LEFT, "left"},
    {ID::Y, SwitchJoyconLeftRaw::UP, "up"},
    {ID::LEFT_SHOULDER, SwitchJoyconLeftRaw::SL, "sl"},
    {ID::RIGHT_SHOULDER, SwitchJoyconLeftRaw::SR, "sr"},
    {ID::START, SwitchJoyconLeftRaw::MINUS, "minus"},
    {ID::LEFT_STICK_CLICK, SwitchJoyconLeftRaw::LEFT_STICK_CLICK},
    {ID::LEFT_TRIGGER, SwitchJoyconLeftRaw::ZL, "zl"},
    {ID::EXTRA_0, SwitchJoyconLeftRaw::L, "l"},
};

}  // namespace

void SwitchJoyconLeftMapping::initValues() {
    leftStick = SwitchJoyconLeftRaw::LEFT_ANALOG_STICK;
    rightStick = nullptr;
    supportsMotion = true;
    bottomIsAccept = false;
}

int SwitchJoyconLeftMapping::getID(int rawID) const { return standardID(kSwitchJoyconLeftRows, rawID); }

int SwitchJoyconLeftMapping::getRawID(int id) const {
    return standardRawID(kSwitchJoyconLeftRows, id, SwitchJoyconLeftRaw::LEFT_ANALOG_STICK, nullptr);
}

QvGamepadMappedInput SwitchJoyconLeftMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::SWITCH_JOYCON_LEFT(getRawID(id));
}

std::optional<std::string> SwitchJoyconLeftMapping::getInputLabel(int id) const {
    return standardLabel(kSwitchJoyconLeftRows, id);
}

}  // namespace quorvane::input::gamepad::mappings
