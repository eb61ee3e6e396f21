/*
 * Translates a right Joy-Con held sideways, using one table of rows for ids, raw ids and labels.
 * Its single stick is counted as the left one, so its directions come out as LEFT_STICK_DIGITAL
 * ids. The standard functions do the lookups; initValues must run before getID can recognise a
 * stick direction.
 */
#include "quorvane/input/gamepad/mappings/SwitchJoyconRightMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/SwitchJoyconRightID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using SwitchJoyconRightRaw = id::SwitchJoyconRightID;

namespace {

// When the mapping decides, bottomIsAccept is false and ACCEPT resolves to B, whose row gives raw
// X and the label "x".
const QvTypedGamepadMapping::Row kSwitchJoyconRightRows[] = {
    {ID::A, SwitchJoyconRightRaw::A, "a"},
    {ID::B, SwitchJoyconRightRaw::X, "x"},
    {ID::X, SwitchJoyconRightRaw::B, "b"},
    {ID::Y, SwitchJoyconRightRaw::Y, "y"},
    {ID::LEFT_SHOULDER, SwitchJoyconRightRaw::SL, "sl"},
    {ID::RIGHT_SHOULDER, SwitchJoyconRightRaw::SR, "sr"},
    {ID::START, SwitchJoyconRightRaw::PLUS, "plus"},
    {ID::GUIDE, SwitchJoyconRightRaw::HOME, "home"},
    {ID::LEFT_STICK_CLICK, SwitchJoyconRightRaw::LEFT_STICK_CLICK},
    {ID::RIGHT_TRIGGER, SwitchJoyconRightRaw::ZR, "zr"},
    {ID::EXTRA_0, SwitchJoyconRightRaw::R, "r"},
};

}  // namespace

void SwitchJoyconRightMapping::initValues() {
    leftStick = SwitchJoyconRightRaw::LEFT_ANALOG_STICK;
    // Null makes stickDirectionID skip the right stick, and getAnalogStick answers null for
    // RIGHT_ANALOG_STICK.
    rightStick = nullptr;
    supportsMotion = true;
    bottomIsAccept = false;
}

int SwitchJoyconRightMapping::getID(int rawID) const { return standardID(kSwitchJoyconRightRows, rawID); }

int SwitchJoyconRightMapping::getRawID(int id) const {
    return standardRawID(kSwitchJoyconRightRows, id, SwitchJoyconRightRaw::LEFT_ANALOG_STICK, nullptr);
}

QvGamepadMappedInput SwitchJoyconRightMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::SWITCH_JOYCON_RIGHT(getRawID(id));
}

std::optional<std::string> SwitchJoyconRightMapping::getInputLabel(int id) const {
    return standardLabel(kSwitchJoyconRightRows, id);
}

}  // namespace quorvane::input::gamepad::mappings
