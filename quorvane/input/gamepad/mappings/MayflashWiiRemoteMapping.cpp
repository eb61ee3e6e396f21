/*
 * Translates a Wii remote's raw ids to standard ids and back with three tables, one for the bare
 * remote and one for each of its two attachments. set_attachment picks the sticks and has the base
 * store the attachment; the id and label queries then depend on that stored value. The same
 * standard id can therefore change its raw id when an attachment changes, so a raw id should not
 * be kept across such a change.
 */
#include "quorvane/input/gamepad/mappings/MayflashWiiRemoteMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/MayflashWiiRemoteID.h"
#include "quorvane/input/gamepad/mappings/WiiRemoteMapping.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using MayflashWiiRemoteRaw = id::MayflashWiiRemoteID;

namespace {

// Used with no attachment. The remote's ONE and TWO serve as X and Y, and there are no shoulder,
// trigger or stick-click rows.
const QvTypedGamepadMapping::Row kDefault[] = {
    {ID::A, MayflashWiiRemoteRaw::REMOTE_A},
    {ID::B, MayflashWiiRemoteRaw::REMOTE_B},
    {ID::X, MayflashWiiRemoteRaw::REMOTE_ONE},
    {ID::Y, MayflashWiiRemoteRaw::REMOTE_TWO},
    {ID::BACK, MayflashWiiRemoteRaw::REMOTE_MINUS},
    {ID::START, MayflashWiiRemoteRaw::REMOTE_PLUS},
    {ID::GUIDE, MayflashWiiRemoteRaw::REMOTE_HOME},
    {ID::DPAD_UP, MayflashWiiRemoteRaw::REMOTE_DPAD_UP},
    {ID::DPAD_DOWN, MayflashWiiRemoteRaw::REMOTE_DPAD_DOWN},
    {ID::DPAD_LEFT, MayflashWiiRemoteRaw::REMOTE_DPAD_LEFT},
    {ID::DPAD_RIGHT, MayflashWiiRemoteRaw::REMOTE_DPAD_RIGHT},
};

// C and Z become the left shoulder and left trigger; the right-hand ones have no row. Of the three
// tables, this one alone has pointer rows.
const QvTypedGamepadMapping::Row kNunchuk[] = {
    {ID::A, MayflashWiiRemoteRaw::NUNCHUK_A},
    {ID::B, MayflashWiiRemoteRaw::NUNCHUK_B},
    {ID::X, MayflashWiiRemoteRaw::NUNCHUK_ONE},
    {ID::Y, MayflashWiiRemoteRaw::NUNCHUK_TWO},
    {ID::LEFT_SHOULDER, MayflashWiiRemoteRaw::NUNCHUK_C},
    {ID::BACK, MayflashWiiRemoteRaw::NUNCHUK_MINUS},
    {ID::START, MayflashWiiRemoteRaw::NUNCHUK_PLUS},
    {ID::GUIDE, MayflashWiiRemoteRaw::NUNCHUK_HOME},
    {ID::DPAD_UP, MayflashWiiRemoteRaw::NUNCHUK_DPAD_UP},
    {ID::DPAD_DOWN, MayflashWiiRemoteRaw::NUNCHUK_DPAD_DOWN},
    {ID::DPAD_LEFT, MayflashWiiRemoteRaw::NUNCHUK_DPAD_LEFT},
    {ID::DPAD_RIGHT, MayflashWiiRemoteRaw::NUNCHUK_DPAD_RIGHT},
    {ID::LEFT_TRIGGER, MayflashWiiRemoteRaw::NUNCHUK_Z},
    {ID::POINTER_X, MayflashWiiRemoteRaw::NUNCHUK_POINTER_X, nullptr, true},
    {ID::POINTER_Y, MayflashWiiRemoteRaw::NUNCHUK_POINTER_Y, nullptr, true},
};

// The adapter has no controls for the Classic Controller's 1 and 2.
const QvTypedGamepadMapping::Row kClassic[] = {
    {ID::A, MayflashWiiRemoteRaw::CLASSIC_B},
    {ID::B, MayflashWiiRemoteRaw::CLASSIC_A},
    {ID::X, MayflashWiiRemoteRaw::CLASSIC_Y},
    {ID::Y, MayflashWiiRemoteRaw::CLASSIC_X},
    {ID::LEFT_SHOULDER, MayflashWiiRemoteRaw::CLASSIC_ZL},
    {ID::RIGHT_SHOULDER, MayflashWiiRemoteRaw::CLASSIC_ZR},
    {ID::BACK, MayflashWiiRemoteRaw::CLASSIC_SELECT},
    {ID::START, MayflashWiiRemoteRaw::CLASSIC_START},
    {ID::GUIDE, MayflashWiiRemoteRaw::CLASSIC_HOME},
    {ID::DPAD_UP, MayflashWiiRemoteRaw::CLASSIC_DPAD_UP},
    {ID::DPAD_DOWN, MayflashWiiRemoteRaw::CLASSIC_DPAD_DOWN},
    {ID::DPAD_LEFT, MayflashWiiRemoteRaw::CLASSIC_DPAD_LEFT},
    {ID::DPAD_RIGHT, MayflashWiiRemoteRaw::CLASSIC_DPAD_RIGHT},
    {ID::LEFT_TRIGGER, MayflashWiiRemoteRaw::CLASSIC_L},
    {ID::RIGHT_TRIGGER, MayflashWiiRemoteRaw::CLASSIC_R},
    {ID::EXTRA_0, MayflashWiiRemoteRaw::CLASSIC_ONE, nullptr, true},
    {ID::EXTRA_1, MayflashWiiRemoteRaw::CLASSIC_TWO, nullptr, true},
};

}  // namespace

// The sticks are not set here, since they depend on the attachment; set_attachment supplies them.
void MayflashWiiRemoteMapping::initValues() { supportsPointer = true; }

QvGamepadAttachment MayflashWiiRemoteMapping::set_attachment(QvGamepadAttachment attachment) {
    switch (attachment) {
        case QvGamepadAttachment::WII_NUNCHUCK:
            leftStick = MayflashWiiRemoteRaw::LEFT_ANALOG_STICK;
            // Drops the right stick that a Classic Controller may have left behind.
            rightStick = nullptr;
            break;
        case QvGamepadAttachment::WII_CLASSIC_CONTROLLER:
            leftStick = MayflashWiiRemoteRaw::LEFT_ANALOG_STICK;
            rightStick = MayflashWiiRemoteRaw::RIGHT_ANALOG_STICK;
            break;
        case QvGamepadAttachment::NONE:
            // With nothing attached, the D-pad acts as the left stick.
            leftStick = MayflashWiiRemoteRaw::REMOTE_DPAD;
            rightStick = nullptr;
            break;
    }
    // Without this call the sticks would follow the new attachment while getID and getRawID still
    // searched the rows of the old one.
    return QvTypedGamepadMapping::set_attachment(attachment);
}

int MayflashWiiRemoteMapping::getID(int rawID) const {
    switch (attachment) {
        case QvGamepadAttachment::WII_NUNCHUCK:
            return getIDNunchuk(rawID);
        case QvGamepadAttachment::WII_CLASSIC_CONTROLLER:
            return getIDClassicController(rawID);
        // Leaves the switch for the return below, so an unlisted value would also be looked up as
        // a bare remote.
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
    // Rows come first: a raw id that is both in a row and a stick direction yields the row's id.
    if (auto id = idOfRow(kNunchuk, rawID)) return *id;
    const auto& stick = MayflashWiiRemoteRaw::LEFT_ANALOG_STICK;
    // The stick's directions are compared by hand for the left stick alone, as set_attachment
    // gives the Nunchuk no right one.
    if (rawID == stick->rawUp) return ID::LEFT_STICK_DIGITAL_UP;
    if (rawID == stick->rawDown) return ID::LEFT_STICK_DIGITAL_DOWN;
    if (rawID == stick->rawLeft) return ID::LEFT_STICK_DIGITAL_LEFT;
    if (rawID == stick->rawRight) return ID::LEFT_STICK_DIGITAL_RIGHT;
    return ID::NONE;
}

// By these rows raw CLASSIC_B comes back as A and CLASSIC_A as B.
int MayflashWiiRemoteMapping::getIDClassicController(int rawID) const { return standardID(kClassic, rawID); }

int MayflashWiiRemoteMapping::getIDDefault(int rawID) const {
    // No stick directions are tried here, so a raw id without a row gives NONE.
    return idOfRow(kDefault, rawID).value_or(ID::NONE);
}

int MayflashWiiRemoteMapping::getRawNunchuk(int id) const {
    // nullptr matches the right stick that set_attachment clears for the Nunchuk.
    return standardRawID(kNunchuk, id, MayflashWiiRemoteRaw::LEFT_ANALOG_STICK, nullptr);
}

int MayflashWiiRemoteMapping::getRawClassicController(int id) const {
    return standardRawID(kClassic, id, MayflashWiiRemoteRaw::LEFT_ANALOG_STICK,
                         MayflashWiiRemoteRaw::RIGHT_ANALOG_STICK);
}

int MayflashWiiRemoteMapping::getRawDefault(int id) const {
    if (auto raw = rawOfRow(kDefault, id)) return *raw;
    // An id with no row, such as LEFT_SHOULDER, gets the base's answer.
    return QvTypedGamepadMapping::getRawID(id);
}

QvGamepadMappedInput MayflashWiiRemoteMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::MAYFLASH_WII(getRawID(id));
}

std::optional<std::string> MayflashWiiRemoteMapping::getInputLabel(int id) const {
    // The attachment is needed because one id can be different controls: LEFT_TRIGGER is Z on the
    // Nunchuk and L on the Classic Controller.
    if (auto label = WiiRemoteMapping::getWiiInputLabel(id, attachment)) return label;
    return QvTypedGamepadMapping::getInputLabel(id);
}

}  // namespace quorvane::input::gamepad::mappings
