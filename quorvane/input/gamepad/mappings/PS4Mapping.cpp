#include "quorvane/input/gamepad/mappings/PS4Mapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/PS4ID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using Raw = id::PS4ID;

namespace {

const QvTypedGamepadMapping::Row kRows[] = {
    {ID::A, Raw::X, "x"},
    {ID::B, Raw::CIRCLE, "circle"},
    {ID::X, Raw::SQUARE, "square"},
    {ID::Y, Raw::TRIANGLE, "triangle"},
    {ID::LEFT_SHOULDER, Raw::L1, "l1"},
    {ID::RIGHT_SHOULDER, Raw::R1, "r1"},
    {ID::BACK, Raw::SHARE, "share"},
    {ID::START, Raw::OPTIONS, "options"},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK},
    {ID::GUIDE, Raw::PS, "ps"},
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, Raw::L2, "l2"},
    {ID::RIGHT_TRIGGER, Raw::R2, "r2"},
};

}  // namespace

void PS4Mapping::initValues() {
    leftStick = Raw::LEFT_ANALOG_STICK;
    rightStick = Raw::RIGHT_ANALOG_STICK;
    supportsMotion = true;
    supportsPointer = true;
}

int PS4Mapping::getID(int rawID) const { return standardID(kRows, rawID); }

int PS4Mapping::getRawID(int id) const {
    return standardRawID(kRows, id, Raw::LEFT_ANALOG_STICK, Raw::RIGHT_ANALOG_STICK);
}

QvGamepadMappedInput PS4Mapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::PS4(getRawID(id));
}

std::optional<std::string> PS4Mapping::getInputLabel(int id) const { return standardLabel(kRows, id); }

}  // namespace quorvane::input::gamepad::mappings
