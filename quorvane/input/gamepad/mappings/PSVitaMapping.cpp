#include "quorvane/input/gamepad/mappings/PSVitaMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/PSVitaID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using Raw = id::PSVitaID;

namespace {

const QvTypedGamepadMapping::Row kRows[] = {
    {ID::A, Raw::X, "x"},
    {ID::B, Raw::CIRCLE, "circle"},
    {ID::X, Raw::SQUARE, "square"},
    {ID::Y, Raw::TRIANGLE, "triangle"},
    {ID::LEFT_SHOULDER, Raw::L, "l1"},
    {ID::RIGHT_SHOULDER, Raw::R, "r1"},
    {ID::BACK, Raw::SELECT, "select"},
    {ID::START, Raw::START},
    {ID::DPAD_UP, Raw::DPAD_UP},
    {ID::DPAD_DOWN, Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::DPAD_RIGHT},
};

// Labels of triggers the model lacks.
const QvTypedGamepadMapping::Row kTriggerLabels[] = {
    {ID::LEFT_TRIGGER, -1, "l2"},
    {ID::RIGHT_TRIGGER, -1, "r2"},
};

}  // namespace

void PSVitaMapping::initValues() {
    leftStick = Raw::LEFT_ANALOG_STICK;
    rightStick = Raw::RIGHT_ANALOG_STICK;
}

int PSVitaMapping::getID(int rawID) const { return standardID(kRows, rawID); }

int PSVitaMapping::getRawID(int id) const {
    return standardRawID(kRows, id, Raw::LEFT_ANALOG_STICK, Raw::RIGHT_ANALOG_STICK);
}

bool PSVitaMapping::isAxisFlipped(int axisID) const {
    return axisID == Raw::LEFT_ANALOG_STICK->y || axisID == Raw::RIGHT_ANALOG_STICK->y;
}

QvGamepadMappedInput PSVitaMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::PS_VITA(getRawID(id));
}

std::optional<std::string> PSVitaMapping::getInputLabel(int id) const {
    if (const char* label = labelOfRow(kTriggerLabels, id)) return std::string(label);
    return standardLabel(kRows, id);
}

}  // namespace quorvane::input::gamepad::mappings
