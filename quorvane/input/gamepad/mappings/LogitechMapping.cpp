#include "quorvane/input/gamepad/mappings/LogitechMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/LogitechID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using Raw = id::LogitechID;

namespace {

const QvTypedGamepadMapping::Row kRows[] = {
    {ID::A, Raw::TWO, "2"},
    {ID::B, Raw::THREE, "3"},
    {ID::X, Raw::ONE, "1"},
    {ID::Y, Raw::FOUR, "4"},
    {ID::LEFT_SHOULDER, Raw::FIVE, "5"},
    {ID::RIGHT_SHOULDER, Raw::SIX, "6"},
    {ID::BACK, Raw::NINE, "9"},
    {ID::START, Raw::TEN, "10"},
    {ID::LEFT_STICK_CLICK, Raw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, Raw::RIGHT_STICK_CLICK},
    {ID::GUIDE, Raw::LOGITECH, "logitech"},
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, Raw::SEVEN, "7"},
    {ID::RIGHT_TRIGGER, Raw::EIGHT, "8"},
};

}  // namespace

void LogitechMapping::initValues() {
    leftStick = Raw::LEFT_ANALOG_STICK;
    rightStick = Raw::RIGHT_ANALOG_STICK;
}

int LogitechMapping::getID(int rawID) const { return standardID(kRows, rawID); }

int LogitechMapping::getRawID(int id) const {
    return standardRawID(kRows, id, Raw::LEFT_ANALOG_STICK, Raw::RIGHT_ANALOG_STICK);
}

QvGamepadMappedInput LogitechMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::LOGITECH(getRawID(id));
}

std::optional<std::string> LogitechMapping::getInputLabel(int id) const { return standardLabel(kRows, id); }

}  // namespace quorvane::input::gamepad::mappings
