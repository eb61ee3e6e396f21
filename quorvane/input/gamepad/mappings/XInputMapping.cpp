/*
 * Translates between XInput raw ids and the shared gamepad ids through one table that both
 * directions read, so a changed row affects getID and getRawID alike.
 */
#include "quorvane/input/gamepad/mappings/XInputMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/XInputID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using XInputRaw = id::XInputID;

namespace {

// No id or raw name occurs in two rows. The triggers are rows like the buttons, while the sticks
// are handed over separately.
const QvTypedGamepadMapping::Row kXInputRows[] = {
    {ID::A, XInputRaw::A},
    {ID::B, XInputRaw::B},
    {ID::X, XInputRaw::X},
    {ID::Y, XInputRaw::Y},
    {ID::LEFT_SHOULDER, XInputRaw::LB},
    {ID::RIGHT_SHOULDER, XInputRaw::RB},
    {ID::BACK, XInputRaw::BACK},
    {ID::START, XInputRaw::START},
    {ID::LEFT_STICK_CLICK, XInputRaw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, XInputRaw::RIGHT_STICK_CLICK},
    {ID::GUIDE, XInputRaw::GUIDE},
    {ID::DPAD_UP, XInputRaw::DPAD_UP},
    {ID::DPAD_DOWN, XInputRaw::DPAD_DOWN},
    {ID::DPAD_LEFT, XInputRaw::DPAD_LEFT},
    {ID::DPAD_RIGHT, XInputRaw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, XInputRaw::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, XInputRaw::RIGHT_TRIGGER},
};

}  // namespace

// getRawID names these two sticks itself instead of reading the fields, so a different stick has
// to be set in both places.
void XInputMapping::initValues() {
    leftStick = XInputRaw::LEFT_ANALOG_STICK;
    rightStick = XInputRaw::RIGHT_ANALOG_STICK;
}

int XInputMapping::getID(int rawID) const { return standardID(kXInputRows, rawID); }

int XInputMapping::getRawID(int id) const {
    return standardRawID(kXInputRows, id, XInputRaw::LEFT_ANALOG_STICK, XInputRaw::RIGHT_ANALOG_STICK);
}

// Tags whatever getRawID returns, with no check for an id that has no raw input.
QvGamepadMappedInput XInputMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::X_INPUT(getRawID(id));
}

}  // namespace quorvane::input::gamepad::mappings
