#include "quorvane/input/gamepad/mappings/WiiRemoteMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/WiiRemoteID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using Raw = id::WiiRemoteID;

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
    {ID::TILT_PITCH, Raw::REMOTE_TILT_PITCH, nullptr, true},
    {ID::TILT_ROLL, Raw::REMOTE_TILT_ROLL, nullptr, true},
};

// The Nunchuk swaps pitch and roll.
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
    {ID::TILT_PITCH, Raw::NUNCHUK_TILT_PITCH, nullptr, true},
    {ID::TILT_ROLL, Raw::NUNCHUK_TILT_ROLL, nullptr, true},
};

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
    {ID::EXTRA_0, Raw::CLASSIC_ONE},
    {ID::EXTRA_1, Raw::CLASSIC_TWO},
};

const QvTypedGamepadMapping::Row kClassicLabels[] = {
    {ID::A, 0, "b"},
    {ID::B, 0, "a"},
    {ID::X, 0, "y"},
    {ID::Y, 0, "x"},
    {ID::LEFT_SHOULDER, 0, "zl"},
    {ID::RIGHT_SHOULDER, 0, "zr"},
    {ID::LEFT_TRIGGER, 0, "l"},
    {ID::RIGHT_TRIGGER, 0, "r"},
    {ID::EXTRA_0, 0, "1"},
    {ID::EXTRA_1, 0, "2"},
};

const QvTypedGamepadMapping::Row kNunchukLabels[] = {
    {ID::X, 0, "1"},
    {ID::Y, 0, "2"},
    {ID::LEFT_SHOULDER, 0, "c"},
    {ID::LEFT_TRIGGER, 0, "z"},
};

const QvTypedGamepadMapping::Row kDefaultLabels[] = {
    {ID::X, 0, "1"}, {ID::Y, 0, "2"}, {ID::BACK, 0, "minus"}, {ID::START, 0, "plus"}, {ID::GUIDE, 0, "home"},
};

std::optional<std::string> text(const char* label) {
    if (!label) return std::nullopt;
    return std::string(label);
}

}  // namespace

void WiiRemoteMapping::initValues() { supportsMotion = true; }

QvGamepadAttachment WiiRemoteMapping::set_attachment(QvGamepadAttachment attachment) {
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

int WiiRemoteMapping::getID(int rawID) const {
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

int WiiRemoteMapping::getRawID(int id) const {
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

int WiiRemoteMapping::getIDNunchuk(int rawID) const {
    if (auto id = idOfRow(kNunchuk, rawID)) return *id;
    const auto& stick = Raw::LEFT_ANALOG_STICK;
    if (rawID == stick->rawUp) return ID::LEFT_STICK_DIGITAL_UP;
    if (rawID == stick->rawDown) return ID::LEFT_STICK_DIGITAL_DOWN;
    if (rawID == stick->rawLeft) return ID::LEFT_STICK_DIGITAL_LEFT;
    if (rawID == stick->rawRight) return ID::LEFT_STICK_DIGITAL_RIGHT;
    return ID::NONE;
}

int WiiRemoteMapping::getIDClassicController(int rawID) const { return standardID(kClassic, rawID); }

int WiiRemoteMapping::getIDDefault(int rawID) const { return idOfRow(kDefault, rawID).value_or(ID::NONE); }

int WiiRemoteMapping::getRawNunchuk(int id) const {
    return standardRawID(kNunchuk, id, Raw::LEFT_ANALOG_STICK, nullptr);
}

int WiiRemoteMapping::getRawClassicController(int id) const {
    return standardRawID(kClassic, id, Raw::LEFT_ANALOG_STICK, Raw::RIGHT_ANALOG_STICK);
}

int WiiRemoteMapping::getRawDefault(int id) const {
    if (auto raw = rawOfRow(kDefault, id)) return *raw;
    return QvTypedGamepadMapping::getRawID(id);
}

bool WiiRemoteMapping::isAxisFlipped(int axisID) const { return axisID == 4; }

bool WiiRemoteMapping::isAxisForMotion(int axisID) const {
    if (attachment == QvGamepadAttachment::WII_CLASSIC_CONTROLLER) return false;
    return axisID == 2 || axisID == 3;
}

QvGamepadMappedInput WiiRemoteMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::WII(getRawID(id));
}

std::optional<std::string> WiiRemoteMapping::getInputLabel(int id) const {
    if (auto label = getWiiInputLabel(id, attachment)) return label;
    return QvTypedGamepadMapping::getInputLabel(id);
}

std::optional<std::string> WiiRemoteMapping::getWiiInputLabel(int id, QvGamepadAttachment attachment) {
    switch (id) {
        case ID::BACK:
            return "minus";
        case ID::START:
            return "plus";
        case ID::GUIDE:
            return "home";
        default:
            break;
    }
    switch (attachment) {
        case QvGamepadAttachment::WII_CLASSIC_CONTROLLER:
            return getLabelClassicController(id);
        case QvGamepadAttachment::WII_NUNCHUCK:
            return getLabelNunchuk(id);
        case QvGamepadAttachment::NONE:
            break;
    }
    return getLabelDefault(id);
}

std::optional<std::string> WiiRemoteMapping::getLabelClassicController(int id) {
    return text(labelOfRow(kClassicLabels, id));
}

std::optional<std::string> WiiRemoteMapping::getLabelNunchuk(int id) {
    return text(labelOfRow(kNunchukLabels, id));
}

std::optional<std::string> WiiRemoteMapping::getLabelDefault(int id) {
    return text(labelOfRow(kDefaultLabels, id));
}

}  // namespace quorvane::input::gamepad::mappings
