/*
 * Lists the controller models a mapping can be chosen for and gives each one a text name spelled
 * like its enumerator.
 */
#pragma once

#include <string>

namespace quorvane::input::gamepad {

/// The controller model whose mapping a controller uses. Name detection never gives PSVITA; a
/// program sets it.
enum class QvGamepadModel {
    LOGITECH,
    OUYA,
    PS4,
    // No mapped-input kind leads here: toModel answers PS4 for ids of the PS4 table, which PS5
    // pads share.
    PS5,
    PSVITA,
    XINPUT,
    MAYFLASH_WII_REMOTE,
    WII_REMOTE,
    MFI,
    SWITCH_PRO,
    SWITCH_JOYCON_LEFT,
    SWITCH_JOYCON_RIGHT,
    UNKNOWN
};

// The switch has no default, so a compiler that warns about unhandled enumerators can report a
// model added without a name.
inline std::string toString(QvGamepadModel model) {
    switch (model) {
        case QvGamepadModel::LOGITECH:
            return "LOGITECH";
        case QvGamepadModel::OUYA:
            return "OUYA";
        case QvGamepadModel::PS4:
            return "PS4";
        case QvGamepadModel::PS5:
            return "PS5";
        case QvGamepadModel::PSVITA:
            return "PSVITA";
        case QvGamepadModel::XINPUT:
            return "XINPUT";
        case QvGamepadModel::MAYFLASH_WII_REMOTE:
            return "MAYFLASH_WII_REMOTE";
        case QvGamepadModel::WII_REMOTE:
            return "WII_REMOTE";
        case QvGamepadModel::MFI:
            return "MFI";
        case QvGamepadModel::SWITCH_PRO:
            return "SWITCH_PRO";
        case QvGamepadModel::SWITCH_JOYCON_LEFT:
            return "SWITCH_JOYCON_LEFT";
        case QvGamepadModel::SWITCH_JOYCON_RIGHT:
            return "SWITCH_JOYCON_RIGHT";
        case QvGamepadModel::UNKNOWN:
            return "UNKNOWN";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "";
}

}  // namespace quorvane::input::gamepad
