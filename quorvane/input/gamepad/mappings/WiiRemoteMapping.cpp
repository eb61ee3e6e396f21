/*
 * Translates the inputs of a Wii remote, read directly or through a Mayflash adapter, where the
 * meaning of a raw id depends on what is plugged into the remote. Each of the two models has a
 * table with one set of rows per attachment, and the shared methods pick the set by the attachment
 * field. set_attachment must therefore change the sticks and that field together. Labels are kept
 * in separate tables that both models share, with the base label as fallback.
 */
#include "quorvane/input/gamepad/mappings/WiiRemoteMapping.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/MayflashWiiRemoteID.h"
#include "quorvane/input/gamepad/id/WiiRemoteID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using Kind = QvGamepadMappedInput::Kind;
using WiiRemoteRaw = id::WiiRemoteID;
using MayflashWiiRemoteRaw = id::MayflashWiiRemoteID;

namespace {

// Tilt rows are one-way: getRawID answers TILT_PITCH with its axis, but getID never turns that
// number into a tilt id. There are no shoulder or trigger rows, so those ids answer -1.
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

// The one-stick attachment swaps pitch and roll.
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

// The face buttons go by position, so ID::A is raw CLASSIC_B. ZL and ZR serve as the shoulders,
// and L and R as the triggers.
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

// The 0 in the raw column is only a filler, since labelOfRow reads nothing but id and label. Never
// pass a label table to rawOfRow or idOfRow, which would take 0 for a real raw id. BACK, START and
// GUIDE are absent because getWiiInputLabel answers them before it looks here.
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

// A and B have no row, so the lookup yields nothing and getInputLabel goes on to the base labels
// "a" and "b".
const QvTypedGamepadMapping::Row kWiiNunchukLabels[] = {
    {ID::X, 0, "1"},
    {ID::Y, 0, "2"},
    {ID::LEFT_SHOULDER, 0, "c"},
    {ID::LEFT_TRIGGER, 0, "z"},
};

const QvTypedGamepadMapping::Row kWiiDefaultLabels[] = {
    {ID::X, 0, "1"}, {ID::Y, 0, "2"}, {ID::BACK, 0, "minus"}, {ID::START, 0, "plus"}, {ID::GUIDE, 0, "home"},
};

// The sticks are held by address and read only when a method needs them, so building this table
// does not depend on the raw-ID class having set up its sticks first.
const QvWiiModelTable kWiiRemote = {.remote = kWiiDefault,
                                    .nunchuk = kWiiNunchuk,
                                    .classic = kWiiClassic,
                                    .remoteDpad = &WiiRemoteRaw::REMOTE_DPAD,
                                    .leftStick = &WiiRemoteRaw::LEFT_ANALOG_STICK,
                                    .rightStick = &WiiRemoteRaw::RIGHT_ANALOG_STICK,
                                    .kind = Kind::WII,
                                    .supportsMotion = true};

// Unlike the direct remote's rows, these have no tilt, so TILT_PITCH and TILT_ROLL answer -1 here.
const QvTypedGamepadMapping::Row kMayflashDefault[] = {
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

// The pointer axes are one-way, so getID never reports POINTER_X or POINTER_Y for a raw id. Only
// this attachment's rows carry a pointer.
const QvTypedGamepadMapping::Row kMayflashNunchuk[] = {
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

// The adapter has no controls for the two-stick attachment's 1 and 2.
const QvTypedGamepadMapping::Row kMayflashClassic[] = {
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

const QvWiiModelTable kMayflashWiiRemote = {.remote = kMayflashDefault,
                                            .nunchuk = kMayflashNunchuk,
                                            .classic = kMayflashClassic,
                                            .remoteDpad = &MayflashWiiRemoteRaw::REMOTE_DPAD,
                                            .leftStick = &MayflashWiiRemoteRaw::LEFT_ANALOG_STICK,
                                            .rightStick = &MayflashWiiRemoteRaw::RIGHT_ANALOG_STICK,
                                            .kind = Kind::MAYFLASH_WII,
                                            .supportsPointer = true};

// Building a std::string from a null pointer is undefined, so null becomes an empty optional,
// which also tells getInputLabel to try the base label.
std::optional<std::string> text(const char* label) {
    if (!label) return std::nullopt;
    return std::string(label);
}

}  // namespace

// Leaves the sticks alone: init has already run set_attachment when there was an attachment, and
// setting them here would overwrite that choice.
void QvWiiGamepadMapping::initValues() {
    supportsMotion = table.supportsMotion;
    supportsPointer = table.supportsPointer;
}

// Chooses the sticks for the new attachment, then lets the base store the value that getID and
// getRawID switch on. With nothing attached the d-pad stands in as the left stick. rightStick is
// cleared explicitly, or it would survive a change from the two-stick attachment to another.
QvGamepadAttachment QvWiiGamepadMapping::set_attachment(QvGamepadAttachment attachment) {
    switch (attachment) {
        case QvGamepadAttachment::WII_NUNCHUCK:
            leftStick = *table.leftStick;
            rightStick = nullptr;
            break;
        case QvGamepadAttachment::WII_CLASSIC_CONTROLLER:
            leftStick = *table.leftStick;
            rightStick = *table.rightStick;
            break;
        case QvGamepadAttachment::NONE:
            leftStick = *table.remoteDpad;
            rightStick = nullptr;
            break;
    }
    return QvTypedGamepadMapping::set_attachment(attachment);
}

// A raw id is looked up only among the current attachment's rows, so the same number can give
// another id after a change.
int QvWiiGamepadMapping::getID(int rawID) const {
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

int QvWiiGamepadMapping::getRawID(int id) const {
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

// The table's own left stick, not the mapping's: the attachment's directions whatever was set.
int QvWiiGamepadMapping::getIDNunchuk(int rawID) const {
    // Rows come first, so a raw id that is both a button and a stick direction is answered as the
    // button.
    if (auto id = idOfRow(table.nunchuk, rawID)) return *id;
    const QvGamepadStick& stick = *table.leftStick;
    if (rawID == stick->rawUp) return ID::LEFT_STICK_DIGITAL_UP;
    if (rawID == stick->rawDown) return ID::LEFT_STICK_DIGITAL_DOWN;
    if (rawID == stick->rawLeft) return ID::LEFT_STICK_DIGITAL_LEFT;
    if (rawID == stick->rawRight) return ID::LEFT_STICK_DIGITAL_RIGHT;
    return ID::NONE;
}

// standardID compares directions with the mapping's own leftStick and rightStick, so this relies
// on set_attachment having filled both. getRawClassicController reads the table's sticks and has
// no such need.
int QvWiiGamepadMapping::getIDClassicController(int rawID) const { return standardID(table.classic, rawID); }

// Leaves out the stick directions although leftStick holds the d-pad: a d-pad press has to come
// back as DPAD_UP, not as LEFT_STICK_DIGITAL_UP.
int QvWiiGamepadMapping::getIDDefault(int rawID) const {
    return idOfRow(table.remote, rawID).value_or(ID::NONE);
}

int QvWiiGamepadMapping::getRawNunchuk(int id) const {
    return standardRawID(table.nunchuk, id, *table.leftStick, nullptr);
}

int QvWiiGamepadMapping::getRawClassicController(int id) const {
    return standardRawID(table.classic, id, *table.leftStick, *table.rightStick);
}

// Stick-direction ids are not tried and end at -1 in the base. ACCEPT has no row either, so the
// base turns it into A or B and calls the virtual getRawID, which returns here for the row.
int QvWiiGamepadMapping::getRawDefault(int id) const {
    if (auto raw = rawOfRow(table.remote, id)) return *raw;
    return QvTypedGamepadMapping::getRawID(id);
}

// The kind comes from the table, so one body serves both the direct remote and the adapter.
QvGamepadMappedInput QvWiiGamepadMapping::getMappedInput(int id) const { return {table.kind, getRawID(id)}; }

// ACCEPT is in no label table, so it reaches the base, which resolves it and calls this method
// again. With the two-stick attachment and A accepting, the second call finds "b", the letter on
// that button.
std::optional<std::string> QvWiiGamepadMapping::getInputLabel(int id) const {
    if (auto label = WiiRemoteMapping::getWiiInputLabel(id, attachment)) return label;
    return QvTypedGamepadMapping::getInputLabel(id);
}

WiiRemoteMapping::WiiRemoteMapping() : QvWiiGamepadMapping(kWiiRemote) {}

// Only the table differs from WiiRemoteMapping's constructor: it brings the adapter's raw ids, the
// MAYFLASH_WII kind and the pointer flag.
MayflashWiiRemoteMapping::MayflashWiiRemoteMapping() : QvWiiGamepadMapping(kMayflashWiiRemote) {}

bool WiiRemoteMapping::isAxisFlipped(int axisID) const { return axisID == 4; }

// Axes 2 and 3 count as tilt only without the two-stick attachment. With it they must answer
// false, or their values would be treated as motion.
bool WiiRemoteMapping::isAxisForMotion(int axisID) const {
    if (attachment == QvGamepadAttachment::WII_CLASSIC_CONTROLLER) return false;
    return axisID == 2 || axisID == 3;
}

// Needs no mapping object, so the attachment is passed in, and both models use it through
// getInputLabel. BACK, START and GUIDE read the same for every attachment and are settled first;
// an empty result means that no special label exists.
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
