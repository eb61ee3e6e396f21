#include "quorvane/input/gamepad/mappings/MayflashWiiRemoteMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/MayflashWiiRemoteID.h"
#include "quorvane/input/gamepad/mappings/WiiRemoteMapping.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using Raw = id::MayflashWiiRemoteID;

namespace {

const QvTypedGamepadMapping::Row kDefault[] = {
    {ID::A, Raw::REMOTE_A},
    {ID::B, Raw::REMOTE_B},
    {ID::X, Raw::REMOTE_ONE},
    {ID::Y, Raw::REMOTE_TWO},
    {ID::BACK, Raw::REMOTE_MINUS},
    {ID::START, Raw::REMOTE_PLUS},
    {ID::GUIDE, Raw::REMOTE_HOME},
    {ID::DPAD_UP, Raw::REMOTE_DPAD_UP},
    {ID::DPAD_DOWN, Raw::REMOTE_DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::REMOTE_DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::REMOTE_DPAD_RIGHT},
};

const QvTypedGamepadMapping::Row kNunchuk[] = {
    {ID::A, Raw::NUNCHUK_A},
    {ID::B, Raw::NUNCHUK_B},
    {ID::X, Raw::NUNCHUK_ONE},
    {ID::Y, Raw::NUNCHUK_TWO},
    {ID::LEFT_SHOULDER, Raw::NUNCHUK_C},
    {ID::BACK, Raw::NUNCHUK_MINUS},
    {ID::START, Raw::NUNCHUK_PLUS},
    {ID::GUIDE, Raw::NUNCHUK_HOME},
    {ID::DPAD_UP, Raw::NUNCHUK_DPAD_UP},
    {ID::DPAD_DOWN, Raw::NUNCHUK_DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::NUNCHUK_DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::NUNCHUK_DPAD_RIGHT},
    {ID::LEFT_TRIGGER, Raw::NUNCHUK_Z},
    {ID::POINTER_X, Raw::NUNCHUK_POINTER_X, nullptr, true},
    {ID::POINTER_Y, Raw::NUNCHUK_POINTER_Y, nullptr, true},
};

// The adapter has no controls for the Classic Controller's 1 and 2.
const QvTypedGamepadMapping::Row kClassic[] = {
    {ID::A, Raw::CLASSIC_B},
    {ID::B, Raw::CLASSIC_A},
    {ID::X, Raw::CLASSIC_Y},
    {ID::Y, Raw::CLASSIC_X},
    {ID::LEFT_SHOULDER, Raw::CLASSIC_ZL},
    {ID::RIGHT_SHOULDER, Raw::CLASSIC_ZR},
    {ID::BACK, Raw::CLASSIC_SELECT},
    {ID::START, Raw::CLASSIC_START},
    {ID::GUIDE, Raw::CLASSIC_HOME},
    {ID::DPAD_UP, Raw::CLASSIC_DPAD_UP},
    {ID::DPAD_DOWN, Raw::CLASSIC_DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::CLASSIC_DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::CLASSIC_DPAD_RIGHT},
    {ID::LEFT_TRIGGER, Raw::CLASSIC_L},
    {ID::RIGHT_TRIGGER, Raw::CLASSIC_R},
    {ID::EXTRA_0, Raw::CLASSIC_ONE, nullptr, true},
    {ID::EXTRA_1, Raw::CLASSIC_TWO, nullptr, true},
};

}  // namespace

void MayflashWiiRemoteMapping::initValues() { supportsPointer = true; }

QvGamepadAttachment MayflashWiiRemoteMapping::set_attachment(QvGamepadAttachment attachment) {
    switch (attachment) {
        case QvGamepadAttachment::WII_NUNCHUCK:
            leftStick = Raw::LEFT_ANALOG_STICK;
            rightStick = nullptr;
            break;
        case QvGamepadAttachment::WII_CLASSIC_CONTROLLER:
            leftStick = Raw::LEFT_ANALOG_STICK;
            rightStick = Raw::RIGHT_ANALOG_STICK;
            break;
        case QvGamepadAttachment::NONE:
            leftStick = Raw::REMOTE_DPAD;
            rightStick = nullptr;
            break;
    }
    return QvTypedGamepadMapping::set_attachment(attachment);
}

int MayflashWiiRemoteMapping::getID(int rawID) const {
    switch (attachment) {
        case QvGamepadAttachment::WII_NUNCHUCK:
            return getIDNunchuk(rawID);
        case QvGamepadAttachment::WII_CLASSIC_CONTROLLER:
            return getIDClassicController(rawID);
        case QvGamepadAttachment::NONE:
            break;
    }
    return getIDDefault(rawID);
}

int MayflashWiiRemoteMapping::getRawID(int id) const {
    switch (attachment) {
        case QvGamepadAttachment::WII_NUNCHUCK:
            return getRawNunchuk(id);
        case QvGamepadAttachment::WII_CLASSIC_CONTROLLER:
            return getRawClassicController(id);
        case QvGamepadAttachment::NONE:
            break;
    }
    return getRawDefault(id);
}

int MayflashWiiRemoteMapping::getIDNunchuk(int rawID) const {
    if (auto id = idOfRow(kNunchuk, rawID)) return *id;
    const auto& stick = Raw::LEFT_ANALOG_STICK;
    if (rawID == stick->rawUp) return ID::LEFT_STICK_DIGITAL_UP;
    if (rawID == stick->rawDown) return ID::LEFT_STICK_DIGITAL_DOWN;
    if (rawID == stick->rawLeft) return ID::LEFT_STICK_DIGITAL_LEFT;
    if (rawID == stick->rawRight) return ID::LEFT_STICK_DIGITAL_RIGHT;
    return ID::NONE;
}

int MayflashWiiRemoteMapping::getIDClassicController(int rawID) const { return standardID(kClassic, rawID); }

int MayflashWiiRemoteMapping::getIDDefault(int rawID) const {
    return idOfRow(kDefault, rawID).value_or(ID::NONE);
}

int MayflashWiiRemoteMapping::getRawNunchuk(int id) const {
    return standardRawID(kNunchuk, id, Raw::LEFT_ANALOG_STICK, nullptr);
}

int MayflashWiiRemoteMapping::getRawClassicController(int id) const {
    return standardRawID(kClassic, id, Raw::LEFT_ANALOG_STICK, Raw::RIGHT_ANALOG_STICK);
}

int MayflashWiiRemoteMapping::getRawDefault(int id) const {
    if (auto raw = rawOfRow(kDefault, id)) return *raw;
    return QvTypedGamepadMapping::getRawID(id);
}

QvGamepadMappedInput MayflashWiiRemoteMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::MAYFLASH_WII(getRawID(id));
}

std::optional<std::string> MayflashWiiRemoteMapping::getInputLabel(int id) const {
    if (auto label = WiiRemoteMapping::getWiiInputLabel(id, attachment)) return label;
    return QvTypedGamepadMapping::getInputLabel(id);
}

}  // namespace quorvane::input::gamepad::mappings
