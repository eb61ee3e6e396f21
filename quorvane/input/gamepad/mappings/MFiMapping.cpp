/*
 * Translates MFi raw ids to standard input ids and back through one table that the base class's
 * lookups search. No row carries a label and getInputLabel is not overridden, so labels are left
 * to the base class.
 */
#include "quorvane/input/gamepad/mappings/MFiMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/MFiID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using MFiRaw = id::MFiID;

namespace {

// The names agree on both sides except for the shoulders, where LB is LEFT_SHOULDER and RB is
// RIGHT_SHOULDER.
const QvTypedGamepadMapping::Row kMFiRows[] = {
    {ID::A, MFiRaw::A},
    {ID::B, MFiRaw::B},
    {ID::X, MFiRaw::X},
    {ID::Y, MFiRaw::Y},
    {ID::LEFT_SHOULDER, MFiRaw::LB},
    {ID::RIGHT_SHOULDER, MFiRaw::RB},
    {ID::BACK, MFiRaw::BACK},
    {ID::START, MFiRaw::START},
    {ID::GUIDE, MFiRaw::GUIDE},
    {ID::LEFT_STICK_CLICK, MFiRaw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, MFiRaw::RIGHT_STICK_CLICK},
    {ID::DPAD_UP, MFiRaw::DPAD_UP},
    {ID::DPAD_DOWN, MFiRaw::DPAD_DOWN},
    {ID::DPAD_LEFT, MFiRaw::DPAD_LEFT},
    {ID::DPAD_RIGHT, MFiRaw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, MFiRaw::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, MFiRaw::RIGHT_TRIGGER},
};

}  // namespace

void MFiMapping::initValues() {
    leftStick = MFiRaw::LEFT_ANALOG_STICK;
    rightStick = MFiRaw::RIGHT_ANALOG_STICK;
}

int MFiMapping::getID(int rawID) const { return standardID(kMFiRows, rawID); }

int MFiMapping::getRawID(int id) const {
    // The same sticks as initValues stores; the two places have to change together.
    return standardRawID(kMFiRows, id, MFiRaw::LEFT_ANALOG_STICK, MFiRaw::RIGHT_ANALOG_STICK);
}

QvGamepadMappedInput MFiMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::MFI(getRawID(id));
}

}  // namespace quorvane::input::gamepad::mappings
