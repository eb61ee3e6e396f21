#include "quorvane/input/gamepad/mappings/MFiMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/MFiID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using Raw = id::MFiID;

namespace {

const QvTypedGamepadMapping::Row kRows[] = {
    {ID::A, Raw::A},
    {ID::B, Raw::B},
    {ID::X, Raw::X},
    {ID::Y, Raw::Y},
    {ID::LEFT_SHOULDER, Raw::LB},
    {ID::RIGHT_SHOULDER, Raw::RB},
    {ID::BACK, Raw::BACK},
    {ID::START, Raw::START},
    {ID::GUIDE, Raw::GUIDE},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK},
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, Raw::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, Raw::RIGHT_TRIGGER},
};

}  // namespace

void MFiMapping::initValues() {
    leftStick = Raw::LEFT_ANALOG_STICK;
    rightStick = Raw::RIGHT_ANALOG_STICK;
}

int MFiMapping::getID(int rawID) const { return standardID(kRows, rawID); }

int MFiMapping::getRawID(int id) const {
    return standardRawID(kRows, id, Raw::LEFT_ANALOG_STICK, Raw::RIGHT_ANALOG_STICK);
}

QvGamepadMappedInput MFiMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::MFI(getRawID(id));
}

}  // namespace quorvane::input::gamepad::mappings
