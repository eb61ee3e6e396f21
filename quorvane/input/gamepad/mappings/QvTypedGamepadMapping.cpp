/*
 * Supplies the translation steps that controller models share: input id to raw id, raw id to input
 * id, and labels. A model passes its rows to the standard functions, which try the rows first,
 * then the stick directions (for ids), then the base rule. That rule turns ACCEPT and CANCEL into
 * A or B and asks the virtual method again, so the answer comes from the model's own rows. Nothing
 * is cached, so a changed accept mode shows on the next call.
 */
#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

#include "quorvane/QvG.h"
#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/QvGamepadManager.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;

namespace {

// Null means the id has no general name. EXTRA_0 and the tilt and pointer ids end there, so a
// model that wants them labelled must supply the text itself.
const char* baseLabel(int id) {
    switch (id) {
        case ID::A:
            return "a";
        case ID::B:
            return "b";
        case ID::X:
            return "x";
        case ID::Y:
            return "y";
        case ID::LEFT_SHOULDER:
            return "lb";
        case ID::RIGHT_SHOULDER:
            return "rb";
        case ID::BACK:
            return "back";
        case ID::START:
            return "start";
        case ID::LEFT_STICK_CLICK:
            return "ls-click";
        case ID::RIGHT_STICK_CLICK:
            return "rs-click";
        case ID::GUIDE:
            return "guide";
        case ID::DPAD_UP:
            return "up";
        case ID::DPAD_DOWN:
            return "down";
        case ID::DPAD_LEFT:
            return "left";
        case ID::DPAD_RIGHT:
            return "right";
        case ID::LEFT_TRIGGER_BUTTON:
            return "l2-click";
        case ID::RIGHT_TRIGGER_BUTTON:
            return "r2-click";
        case ID::LEFT_TRIGGER:
            return "lt";
        case ID::RIGHT_TRIGGER:
            return "rt";
        case ID::LEFT_ANALOG_STICK:
            return "ls";
        case ID::RIGHT_ANALOG_STICK:
            return "rs";
        case ID::DPAD:
            return "dpad";
        case ID::LEFT_STICK_DIGITAL_UP:
            return "ls-up";
        case ID::LEFT_STICK_DIGITAL_RIGHT:
            return "ls-right";
        case ID::LEFT_STICK_DIGITAL_DOWN:
            return "ls-down";
        case ID::LEFT_STICK_DIGITAL_LEFT:
            return "ls-left";
        case ID::RIGHT_STICK_DIGITAL_UP:
            return "rs-up";
        case ID::RIGHT_STICK_DIGITAL_RIGHT:
            return "rs-right";
        case ID::RIGHT_STICK_DIGITAL_DOWN:
            return "rs-down";
        case ID::RIGHT_STICK_DIGITAL_LEFT:
            return "rs-left";
        default:
            return nullptr;
    }
}

// Lets getAnalogStick return a null stick by reference; a local one would be gone when the call
// ends.
const QvGamepadStick kNoStick;

}  // namespace

// Without an attachment set_attachment is not called: the field keeps NONE and a remote's sticks
// stay null.
void QvTypedGamepadMapping::init(std::optional<QvGamepadAttachment> attachment) {
    if (attachment) set_attachment(*attachment);
    initValues();
}

int QvTypedGamepadMapping::getID(int) const { return ID::NONE; }

// Take ACCEPT on a Switch Pro when the mapping decides: bottomIsAccept is false, so this asks
// getRawID(B), and the override finds B's row, raw A. A and B themselves end at -1 here, so the
// recursion goes one step deep.
int QvTypedGamepadMapping::getRawID(int id) const {
    if (id == ID::ACCEPT) return getRawID(getGlobalBottomIsAccept() ? ID::A : ID::B);
    if (id == ID::CANCEL) return getRawID(getGlobalBottomIsAccept() ? ID::B : ID::A);
    return -1;
}

bool QvTypedGamepadMapping::isAxisFlipped(int) const { return false; }

bool QvTypedGamepadMapping::isAxisForMotion(int) const { return false; }

QvGamepadAttachment QvTypedGamepadMapping::set_attachment(QvGamepadAttachment attachment) {
    return this->attachment = attachment;
}

QvGamepadMappedInput QvTypedGamepadMapping::getMappedInput(int id) const {
    return QvGamepadMappedInput::UNKNOWN(id);
}

// The raw id is checked first so that a control the model lacks shows no name. ACCEPT goes back
// through the virtual method and picks up the model's own label, such as "a" on a Switch Pro when
// B accepts.
std::optional<std::string> QvTypedGamepadMapping::getInputLabel(int id) const {
    if (getRawID(id) == -1) return std::nullopt;
    if (id == ID::ACCEPT) return getInputLabel(getGlobalBottomIsAccept() ? ID::A : ID::B);
    if (id == ID::CANCEL) return getInputLabel(getGlobalBottomIsAccept() ? ID::B : ID::A);
    if (const char* label = baseLabel(id)) return std::string(label);
    return std::nullopt;
}

const QvGamepadStick& QvTypedGamepadMapping::getAnalogStick(int id) const {
    if (id == ID::LEFT_ANALOG_STICK) return leftStick;
    if (id == ID::RIGHT_ANALOG_STICK) return rightStick;
    return kNoStick;
}

bool QvTypedGamepadMapping::getGlobalBottomIsAccept() const {
    const auto& manager = QvG::gamepads;
    if (!manager) return bottomIsAccept;
    switch (manager->acceptMode) {
        case QvGamepadAcceptMode::BOTTOM:
            return true;
        case QvGamepadAcceptMode::RIGHT:
            return false;
        case QvGamepadAcceptMode::USE_MAPPING:
            break;
    }
    return bottomIsAccept;
}

// A row that holds -1 still counts as found, so a table can declare a control missing and end the
// search in standardRawID.
std::optional<int> QvTypedGamepadMapping::rawOfRow(std::span<const Row> rows, int id) {
    for (const Row& row : rows)
        if (row.id == id) return row.raw;
    return std::nullopt;
}

// One-way rows are skipped, so an axis whose number equals a button's is not answered in the
// button's place. When rows share a raw id the earlier one wins, so their order counts.
std::optional<int> QvTypedGamepadMapping::idOfRow(std::span<const Row> rows, int rawID) {
    for (const Row& row : rows)
        if (!row.oneWay && row.raw == rawID) return row.id;
    return std::nullopt;
}

const char* QvTypedGamepadMapping::labelOfRow(std::span<const Row> rows, int id) {
    for (const Row& row : rows)
        if (row.id == id) return row.label;
    return nullptr;
}

std::optional<int> QvTypedGamepadMapping::stickDirectionRaw(int id, const QvGamepadStick& left,
                                                            const QvGamepadStick& right) {
    // The ranges need each stick's four ids to be consecutive, and the remainder below also needs
    // the right stick's ids to start a multiple of four after the left's. LEFT_STICK_DIGITAL_DOWN
    // is two past UP, so 2 picks rawDown.
    const bool isLeft = id >= ID::LEFT_STICK_DIGITAL_UP && id <= ID::LEFT_STICK_DIGITAL_LEFT;
    const bool isRight = id >= ID::RIGHT_STICK_DIGITAL_UP && id <= ID::RIGHT_STICK_DIGITAL_LEFT;
    const QvGamepadStick& stick = isLeft ? left : right;
    if ((!isLeft && !isRight) || !stick) return std::nullopt;
    // Up, right, down, left: the order of the ids.
    switch ((id - ID::LEFT_STICK_DIGITAL_UP) % 4) {
        case 0:
            return stick->rawUp;
        case 1:
            return stick->rawRight;
        case 2:
            return stick->rawDown;
        default:
            return stick->rawLeft;
    }
}

// Reads the mapping's own sticks, so it finds nothing while they are null. A raw id that both
// sticks use is answered as the left one's.
int QvTypedGamepadMapping::stickDirectionID(int rawID) const {
    if (leftStick) {
        if (rawID == leftStick->rawUp) return ID::LEFT_STICK_DIGITAL_UP;
        if (rawID == leftStick->rawDown) return ID::LEFT_STICK_DIGITAL_DOWN;
        if (rawID == leftStick->rawLeft) return ID::LEFT_STICK_DIGITAL_LEFT;
        if (rawID == leftStick->rawRight) return ID::LEFT_STICK_DIGITAL_RIGHT;
    }
    if (rightStick) {
        if (rawID == rightStick->rawUp) return ID::RIGHT_STICK_DIGITAL_UP;
        if (rawID == rightStick->rawDown) return ID::RIGHT_STICK_DIGITAL_DOWN;
        if (rawID == rightStick->rawLeft) return ID::RIGHT_STICK_DIGITAL_LEFT;
        if (rawID == rightStick->rawRight) return ID::RIGHT_STICK_DIGITAL_RIGHT;
    }
    return ID::NONE;
}

int QvTypedGamepadMapping::standardID(std::span<const Row> rows, int rawID) const {
    if (auto id = idOfRow(rows, rawID)) return *id;
    return stickDirectionID(rawID);
}

int QvTypedGamepadMapping::standardRawID(std::span<const Row> rows, int id, const QvGamepadStick& left,
                                         const QvGamepadStick& right) const {
    if (auto raw = rawOfRow(rows, id)) return *raw;
    if (auto raw = stickDirectionRaw(id, left, right)) return *raw;
    // Names the base class outright: a plain getRawID(id) would enter the model's override, which
    // calls this function again without end.
    return QvTypedGamepadMapping::getRawID(id);
}

std::optional<std::string> QvTypedGamepadMapping::standardLabel(std::span<const Row> rows, int id) const {
    if (const char* label = labelOfRow(rows, id)) return std::string(label);
    return QvTypedGamepadMapping::getInputLabel(id);
}

}  // namespace quorvane::input::gamepad::mappings
