/*
 * Translates between the Vita's raw ids and standard input ids through one table, with labels in
 * the same rows. A second table labels the two triggers and is used for labels alone, never for
 * translation. The y axes of both sticks are reported as flipped.
 */
#include "quorvane/input/gamepad/mappings/PSVitaMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/PSVitaID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using PSVitaRaw = id::PSVitaID;

namespace {

// There are no rows for the triggers, stick clicks or GUIDE. L and R fill the shoulders but are
// labelled "l1" and "r1".
const QvTypedGamepadMapping::Row kPSVitaRows[] = {
    {ID::A, PSVitaRaw::X, "x"},
    {ID::B, PSVitaRaw::CIRCLE, "circle"},
    {ID::X, PSVitaRaw::SQUARE, "square"},
    {ID::Y, PSVitaRaw::TRIANGLE, "triangle"},
    {ID::LEFT_SHOULDER, PSVitaRaw::L, "l1"},
    {ID::RIGHT_SHOULDER, PSVitaRaw::R, "r1"},
    {ID::BACK, PSVitaRaw::SELECT, "select"},
    {ID::START, PSVitaRaw::START},
    {ID::DPAD_UP, PSVitaRaw::DPAD_UP},
    {ID::DPAD_DOWN, PSVitaRaw::DPAD_DOWN},
    {ID::DPAD_LEFT, PSVitaRaw::DPAD_LEFT},
    {ID::DPAD_RIGHT, PSVitaRaw::DPAD_RIGHT},
};

// Labels of triggers the model lacks.
const QvTypedGamepadMapping::Row kTriggerLabels[] = {
    {ID::LEFT_TRIGGER, -1, "l2"},
    {ID::RIGHT_TRIGGER, -1, "r2"},
};

}  // namespace

void PSVitaMapping::initValues() {
    leftStick = PSVitaRaw::LEFT_ANALOG_STICK;
    rightStick = PSVitaRaw::RIGHT_ANALOG_STICK;
}

int PSVitaMapping::getID(int rawID) const { return standardID(kPSVitaRows, rawID); }

int PSVitaMapping::getRawID(int id) const {
    return standardRawID(kPSVitaRows, id, PSVitaRaw::LEFT_ANALOG_STICK, PSVitaRaw::RIGHT_ANALOG_STICK);
}

bool PSVitaMapping::isAxisFlipped(int axisID) const {
    // axisID is compared with the sticks' own axis ids, so it must be a raw one.
    return axisID == PSVitaRaw::LEFT_ANALOG_STICK->y || axisID == PSVitaRaw::RIGHT_ANALOG_STICK->y;
}

QvGamepadMappedInput PSVitaMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::PS_VITA(getRawID(id));
}

std::optional<std::string> PSVitaMapping::getInputLabel(int id) const {
    // LEFT_TRIGGER stops here with "l2"; an id such as BACK finds nothing and goes on to the main
    // rows.
    if (const char* label = labelOfRow(kTriggerLabels, id)) return std::string(label);
    return standardLabel(kPSVitaRows, id);
}

}  // namespace quorvane::input::gamepad::mappings
