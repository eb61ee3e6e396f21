#include "quorvane/input/gamepad/mappings/WiiRemoteMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/WiiRemoteID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using WiiRemoteRaw = id::WiiRemoteID;

namespace {

const QvTypedGamepadMapping::Row kWiiDefault[] = {
    {ID::A, WiiRemoteRaw::REMOTE_A},
    {ID::B, WiiRemoteRaw::REMOTE_B},
    {ID::X, WiiRemoteRaw::REMOTE_ONE},
    {ID::Y, WiiRemoteRaw::REMOTE_TWO},
    {ID::BACK, WiiRemoteRaw::REMOTE_MINUS},
    {ID::START, WiiRemoteRaw::REMOTE_PLUS},
    {ID::GUIDE, WiiRemoteRaw::REMOTE_HOME},
    {ID::DPAD_UP, WiiRemoteRaw::REMOTE_DPAD_UP},
    {ID::DPAD_DOWN, WiiRemoteRaw::REMOTE_DPAD_DOWN},
    {ID::DPAD_LEFT, WiiRemoteRaw::REMOTE_DPAD_LEFT},
    {ID::DPAD_RIGHT, WiiRemoteRaw::REMOTE_DPAD_RIGHT},
    {ID::TILT_PITCH, WiiRemoteRaw::REMOTE_TILT_PITCH, nullptr, true},
    {ID::TILT_ROLL, WiiRemoteRaw::REMOTE_TILT_ROLL, nullptr, true},
};

// The Nunchuk swaps pitch and roll.
const QvTypedGamepadMapping::Row kWiiNunchuk[] = {
    {ID::A, WiiRemoteRaw::NUNCHUK_A},
    {ID::B, WiiRemoteRaw::NUNCHUK_B},
    {ID::X, WiiRemoteRaw::NUNCHUK_ONE},
    {ID::Y, WiiRemoteRaw::NUNCHUK_TWO},
    {ID::LEFT_SHOULDER, WiiRemoteRaw::NUNCHUK_C},
    {ID::BACK, WiiRemoteRaw::NUNCHUK_MINUS},
    {ID::START, WiiRemoteRaw::NUNCHUK_PLUS},
    {ID::GUIDE, WiiRemoteRaw::NUNCHUK_HOME},
    {ID::DPAD_UP, WiiRemoteRaw::NUNCHUK_DPAD_UP},
    {ID::DPAD_DOWN, WiiRemoteRaw::NUNCHUK_DPAD_DOWN},
    {ID::DPAD_LEFT, WiiRemoteRaw::NUNCHUK_DPAD_LEFT},
    {ID::DPAD_RIGHT, WiiRemoteRaw::NUNCHUK_DPAD_RIGHT},
    {ID::LEFT_TRIGGER, WiiRemoteRaw::NUNCHUK_Z},
    {ID::TILT_PITCH, WiiRemoteRaw::NUNCHUK_TILT_PITCH, nullptr, true},
    {ID::TILT_ROLL, WiiRemoteRaw::NUNCHUK_TILT_ROLL, nullptr, true},
};

const QvTypedGamepadMapping::Row kWiiClassic[] = {
    {ID::A, WiiRemoteRaw::CLASSIC_B},
    {ID::B, WiiRemoteRaw::CLASSIC_A},
    {ID::X, WiiRemoteRaw::CLASSIC_Y},
    {ID::Y, WiiRemoteRaw::CLASSIC_X},
    {ID::LEFT_SHOULDER, WiiRemoteRaw::CLASSIC_ZL},
    {ID::RIGHT_SHOULDER, WiiRemoteRaw::CLASSIC_ZR},
    {ID::BACK, WiiRemoteRaw::CLASSIC_SELECT},
    {ID::START, WiiRemoteRaw::CLASSIC_START},
    {ID::GUIDE, WiiRemoteRaw::CLASSIC_HOME},
    {ID::DPAD_UP, WiiRemoteRaw::CLASSIC_DPAD_UP},
    {ID::DPAD_DOWN, WiiRemoteRaw::CLASSIC_DPAD_DOWN},
    {ID::DPAD_LEFT, WiiRemoteRaw::CLASSIC_DPAD_LEFT},
    {ID::DPAD_RIGHT, WiiRemoteRaw::CLASSIC_DPAD_RIGHT},
    {ID::LEFT_TRIGGER, WiiRemoteRaw::CLASSIC_L},
    {ID::RIGHT_TRIGGER, WiiRemoteRaw::CLASSIC_R},
    {ID::EXTRA_0, WiiRemoteRaw::CLASSIC_ONE},
    {ID::EXTRA_1, WiiRemoteRaw::CLASSIC_TWO},
};

const QvTypedGamepadMapping::Row kWiiClassicLabels[] = {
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

const QvTypedGamepadMapping::Row kWiiNunchukLabels[] = {
    {ID::X, 0, "1"},
    {ID::Y, 0, "2"},
    {ID::LEFT_SHOULDER, 0, "c"},
    {ID::LEFT_TRIGGER, 0, "z"},
};

const QvTypedGamepadMapping::Row kWiiDefaultLabels[] = {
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
            leftStick = WiiRemoteRaw::LEFT_ANALOG_STICK;
            rightStick = nullptr;
            break;
        case QvGamepadAttachment::WII_CLASSIC_CONTROLLER:
            leftStick = WiiRemoteRaw::LEFT_ANALOG_STICK;
            rightStick = WiiRemoteRaw::RIGHT_ANALOG_STICK;
            break;
        case QvGamepadAttachment::NONE:
            leftStick = WiiRemoteRaw::REMOTE_DPAD;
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
    if (auto id = idOfRow(kWiiNunchuk, rawID)) return *id;
    const auto& stick = WiiRemoteRaw::LEFT_ANALOG_STICK;
    if (rawID == stick->rawUp) return ID::LEFT_STICK_DIGITAL_UP;
    if (rawID == stick->rawDown) return ID::LEFT_STICK_DIGITAL_DOWN;
    if (rawID == stick->rawLeft) return ID::LEFT_STICK_DIGITAL_LEFT;
    if (rawID == stick->rawRight) return ID::LEFT_STICK_DIGITAL_RIGHT;
    return ID::NONE;
}

int WiiRemoteMapping::getIDClassicController(int rawID) const { return standardID(kWiiClassic, rawID); }

int WiiRemoteMapping::getIDDefault(int rawID) const { return idOfRow(kWiiDefault, rawID).value_or(ID::NONE); }

int WiiRemoteMapping::getRawNunchuk(int id) const {
    return standardRawID(kWiiNunchuk, id, WiiRemoteRaw::LEFT_ANALOG_STICK, nullptr);
}

int WiiRemoteMapping::getRawClassicController(int id) const {
    return standardRawID(kWiiClassic, id, WiiRemoteRaw::LEFT_ANALOG_STICK, WiiRemoteRaw::RIGHT_ANALOG_STICK);
}

int WiiRemoteMapping::getRawDefault(int id) const {
    if (auto raw = rawOfRow(kWiiDefault, id)) return *raw;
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
    return text(labelOfRow(kWiiClassicLabels, id));
}

std::optional<std::string> WiiRemoteMapping::getLabelNunchuk(int id) {
    return text(labelOfRow(kWiiNunchukLabels, id));
}

std::optional<std::string> WiiRemoteMapping::getLabelDefault(int id) {
    return text(labelOfRow(kWiiDefaultLabels, id));
}

}  // namespace quorvane::input::gamepad::mappings
