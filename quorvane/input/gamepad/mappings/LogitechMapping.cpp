/*
 * Translates between a Logitech pad's raw ids and the standard input ids by way of one table of
 * rows, which also supplies the button labels. The lookups belong to the base class; the methods
 * here hand them the rows and the two sticks, and tag a raw id as a Logitech one for callers that
 * want the pad's own control.
 */
#include "quorvane/input/gamepad/mappings/LogitechMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/LogitechID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using LogitechRaw = id::LogitechID;

namespace {

// Standard id, raw id, then a label where the row has its own: raw TWO is the standard A and is
// labelled "2".
const QvTypedGamepadMapping::Row kLogitechRows[] = {
    {ID::A, LogitechRaw::TWO, "2"},
    {ID::B, LogitechRaw::THREE, "3"},
    {ID::X, LogitechRaw::ONE, "1"},
    {ID::Y, LogitechRaw::FOUR, "4"},
    {ID::LEFT_SHOULDER, LogitechRaw::FIVE, "5"},
    {ID::RIGHT_SHOULDER, LogitechRaw::SIX, "6"},
    {ID::BACK, LogitechRaw::NINE, "9"},
    {ID::START, LogitechRaw::TEN, "10"},
    {ID::LEFT_STICK_CLICK, LogitechRaw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, LogitechRaw::RIGHT_STICK_CLICK},
    {ID::GUIDE, LogitechRaw::LOGITECH, "logitech"},
    {ID::DPAD_UP, LogitechRaw::DPAD_UP},
    {ID::DPAD_DOWN, LogitechRaw::DPAD_DOWN},
    {ID::DPAD_LEFT, LogitechRaw::DPAD_LEFT},
    {ID::DPAD_RIGHT, LogitechRaw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, LogitechRaw::SEVEN, "7"},
    {ID::RIGHT_TRIGGER, LogitechRaw::EIGHT, "8"},
};

}  // namespace

void LogitechMapping::initValues() {
    leftStick = LogitechRaw::LEFT_ANALOG_STICK;
    rightStick = LogitechRaw::RIGHT_ANALOG_STICK;
}

int LogitechMapping::getID(int rawID) const { return standardID(kLogitechRows, rawID); }

int LogitechMapping::getRawID(int id) const {
    // These have to be the sticks that initValues stores, or the raw ids and the stick fields
    // would describe different sticks.
    return standardRawID(kLogitechRows, id, LogitechRaw::LEFT_ANALOG_STICK, LogitechRaw::RIGHT_ANALOG_STICK);
}

QvGamepadMappedInput LogitechMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::LOGITECH(getRawID(id));
}

std::optional<std::string> LogitechMapping::getInputLabel(int id) const {
    return standardLabel(kLogitechRows, id);
}

}  // namespace quorvane::input::gamepad::mappings
