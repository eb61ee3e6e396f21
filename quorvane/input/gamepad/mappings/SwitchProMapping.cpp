/*
 * Translates the Switch Pro layout by passing one table of rows and two sticks to the shared
 * standard functions. getID compares stick directions with the sticks that initValues stored,
 * while getRawID takes them straight from the raw-ID class. Raw ids leave getMappedInput tagged
 * SWITCH_PRO, with -1 for an input the pad lacks.
 */
#include "quorvane/input/gamepad/mappings/SwitchProMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/SwitchProID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using SwitchProRaw = id::SwitchProID;

namespace {

// The face buttons cross over because input ids go by position and raw ids by the printed letter:
// the bottom button is ID::A but raw B, labelled "b". The d-pad and stick clicks leave the label
// null and show the base one. EXTRA_0 has no base label, so without "capture" here it would show
// none.
const QvTypedGamepadMapping::Row kSwitchProRows[] = {
    {ID::A, SwitchProRaw::B, "b"},
    {ID::B, SwitchProRaw::A, "a"},
    {ID::X, SwitchProRaw::Y, "y"},
    {ID::Y, SwitchProRaw::X, "x"},
    {ID::LEFT_SHOULDER, SwitchProRaw::L, "l"},
    {ID::RIGHT_SHOULDER, SwitchProRaw::R, "r"},
    {ID::BACK, SwitchProRaw::MINUS, "minus"},
    {ID::START, SwitchProRaw::PLUS, "plus"},
    {ID::GUIDE, SwitchProRaw::HOME, "home"},
    {ID::LEFT_STICK_CLICK, SwitchProRaw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, SwitchProRaw::RIGHT_STICK_CLICK},
    {ID::DPAD_UP, SwitchProRaw::DPAD_UP},
    {ID::DPAD_DOWN, SwitchProRaw::DPAD_DOWN},
    {ID::DPAD_LEFT, SwitchProRaw::DPAD_LEFT},
    {ID::DPAD_RIGHT, SwitchProRaw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, SwitchProRaw::ZL, "zl"},
    {ID::RIGHT_TRIGGER, SwitchProRaw::ZR, "zr"},
    {ID::EXTRA_0, SwitchProRaw::CAPTURE, "capture"},
};

}  // namespace

void SwitchProMapping::initValues() {
    leftStick = SwitchProRaw::LEFT_ANALOG_STICK;
    rightStick = SwitchProRaw::RIGHT_ANALOG_STICK;
    supportsMotion = true;
    bottomIsAccept = false;
}

int SwitchProMapping::getID(int rawID) const { return standardID(kSwitchProRows, rawID); }

int SwitchProMapping::getRawID(int id) const {
    return standardRawID(kSwitchProRows, id, SwitchProRaw::LEFT_ANALOG_STICK,
                         SwitchProRaw::RIGHT_ANALOG_STICK);
}

QvGamepadMappedInput SwitchProMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::SWITCH_PRO(getRawID(id));
}

std::optional<std::string> SwitchProMapping::getInputLabel(int id) const {
    return standardLabel(kSwitchProRows, id);
}

}  // namespace quorvane::input::gamepad::mappings
