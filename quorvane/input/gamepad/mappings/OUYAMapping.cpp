#include "quorvane/input/gamepad/mappings/OUYAMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/OUYAID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using Raw = id::OUYAID;

namespace {

const QvTypedGamepadMapping::Row kRows[] = {
    {ID::A, Raw::O, "o"},
    {ID::B, Raw::A, "a"},
    {ID::X, Raw::U, "u"},
    {ID::Y, Raw::Y, "y"},
    {ID::LEFT_SHOULDER, Raw::LB},
    {ID::RIGHT_SHOULDER, Raw::RB},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK},
    {ID::GUIDE, Raw::HOME, "home"},
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, Raw::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, Raw::RIGHT_TRIGGER},
};

}  // namespace

void OUYAMapping::initValues() {
    leftStick = Raw::LEFT_ANALOG_STICK;
    rightStick = Raw::RIGHT_ANALOG_STICK;
}

int OUYAMapping::getID(int rawID) const { return standardID(kRows, rawID); }

int OUYAMapping::getRawID(int id) const {
    return standardRawID(kRows, id, Raw::LEFT_ANALOG_STICK, Raw::RIGHT_ANALOG_STICK);
}

QvGamepadMappedInput OUYAMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::OUYA(getRawID(id));
}

std::optional<std::string> OUYAMapping::getInputLabel(int id) const { return standardLabel(kRows, id); }

}  // namespace quorvane::input::gamepad::mappings
