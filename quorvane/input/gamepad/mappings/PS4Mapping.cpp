/*
 * Translates between PlayStation raw ids and standard input ids by one table that also gives the
 * labels. Besides its sticks, the mapping declares motion and pointer support in initValues; these
 * are plain flags, set apart from the table and not derived from its rows.
 */
#include "quorvane/input/gamepad/mappings/PS4Mapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/PS4ID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using PS4Raw = id::PS4ID;

namespace {

// Raw X is the standard A, while the standard X is SQUARE, so the ID and PS4Raw names must be kept
// apart when editing.
const QvTypedGamepadMapping::Row kPS4Rows[] = {
    {ID::A, PS4Raw::X, "x"},
    {ID::B, PS4Raw::CIRCLE, "circle"},
    {ID::X, PS4Raw::SQUARE, "square"},
    {ID::Y, PS4Raw::TRIANGLE, "triangle"},
    {ID::LEFT_SHOULDER, PS4Raw::L1, "l1"},
    {ID::RIGHT_SHOULDER, PS4Raw::R1, "r1"},
    {ID::BACK, PS4Raw::SHARE, "share"},
    {ID::START, PS4Raw::OPTIONS, "options"},
    {ID::LEFT_STICK_CLICK, PS4Raw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, PS4Raw::RIGHT_STICK_CLICK},
    {ID::GUIDE, PS4Raw::PS, "ps"},
    {ID::DPAD_UP, PS4Raw::DPAD_UP},
    {ID::DPAD_DOWN, PS4Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, PS4Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, PS4Raw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, PS4Raw::L2, "l2"},
    {ID::RIGHT_TRIGGER, PS4Raw::R2, "r2"},
};

}  // namespace

void PS4Mapping::initValues() {
    leftStick = PS4Raw::LEFT_ANALOG_STICK;
    rightStick = PS4Raw::RIGHT_ANALOG_STICK;
    supportsMotion = true;
    // With this set, QvGamepadPointerValueList passes reads on to the controller's getAxis instead
    // of answering 0 itself.
    supportsPointer = true;
}

int PS4Mapping::getID(int rawID) const { return standardID(kPS4Rows, rawID); }

int PS4Mapping::getRawID(int id) const {
    return standardRawID(kPS4Rows, id, PS4Raw::LEFT_ANALOG_STICK, PS4Raw::RIGHT_ANALOG_STICK);
}

QvGamepadMappedInput PS4Mapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::PS4(getRawID(id));
}

std::optional<std::string> PS4Mapping::getInputLabel(int id) const { return standardLabel(kPS4Rows, id); }

}  // namespace quorvane::input::gamepad::mappings
