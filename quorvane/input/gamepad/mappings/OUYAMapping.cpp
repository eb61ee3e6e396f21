/*
 * Translates OUYA raw ids to standard input ids and back through one table, which also holds the
 * labels. The base class's lookups do the searching; the methods here supply the rows and sticks
 * and tag the result as OUYA.
 */
#include "quorvane/input/gamepad/mappings/OUYAMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/OUYAID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using OUYARaw = id::OUYAID;

namespace {

// The letters do not line up: the pad's O is the standard A and its A is the standard B, so
// getID(OUYARaw::A) gives ID::B.
const QvTypedGamepadMapping::Row kOUYARows[] = {
    {ID::A, OUYARaw::O, "o"},
    {ID::B, OUYARaw::A, "a"},
    {ID::X, OUYARaw::U, "u"},
    {ID::Y, OUYARaw::Y, "y"},
    {ID::LEFT_SHOULDER, OUYARaw::LB},
    {ID::RIGHT_SHOULDER, OUYARaw::RB},
    {ID::LEFT_STICK_CLICK, OUYARaw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, OUYARaw::RIGHT_STICK_CLICK},
    {ID::GUIDE, OUYARaw::HOME, "home"},
    {ID::DPAD_UP, OUYARaw::DPAD_UP},
    {ID::DPAD_DOWN, OUYARaw::DPAD_DOWN},
    {ID::DPAD_LEFT, OUYARaw::DPAD_LEFT},
    {ID::DPAD_RIGHT, OUYARaw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, OUYARaw::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, OUYARaw::RIGHT_TRIGGER},
};

}  // namespace

void OUYAMapping::initValues() {
    leftStick = OUYARaw::LEFT_ANALOG_STICK;
    rightStick = OUYARaw::RIGHT_ANALOG_STICK;
}

int OUYAMapping::getID(int rawID) const { return standardID(kOUYARows, rawID); }

int OUYAMapping::getRawID(int id) const {
    // Has to name the sticks that initValues stores.
    return standardRawID(kOUYARows, id, OUYARaw::LEFT_ANALOG_STICK, OUYARaw::RIGHT_ANALOG_STICK);
}

QvGamepadMappedInput OUYAMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::OUYA(getRawID(id));
}

std::optional<std::string> OUYAMapping::getInputLabel(int id) const { return standardLabel(kOUYARows, id); }

}  // namespace quorvane::input::gamepad::mappings
