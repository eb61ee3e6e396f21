#pragma once

#include "quorvane/input/gamepad/QvGamepadMappedInput.h"
#include "quorvane/input/gamepad/QvGamepadModel.h"

namespace quorvane::input::gamepad {

/// Turns a mapped input into the controller model of its kind.
class QvGamepadMappedInputTools {
public:
    QvGamepadMappedInputTools() = delete;

    /// The model of the kind: MAYFLASH_WII gives MAYFLASH_WII_REMOTE, PS_VITA PSVITA, WII WII_REMOTE,
    /// X_INPUT XINPUT, every other kind the model of its own name. The carried value plays no part.
    static QvGamepadModel toModel(const QvGamepadMappedInput& mappedInput) {
        switch (mappedInput.kind) {
            case QvGamepadMappedInput::Kind::LOGITECH:
                return QvGamepadModel::LOGITECH;
            case QvGamepadMappedInput::Kind::MAYFLASH_WII:
                return QvGamepadModel::MAYFLASH_WII_REMOTE;
            case QvGamepadMappedInput::Kind::MFI:
                return QvGamepadModel::MFI;
            case QvGamepadMappedInput::Kind::OUYA:
                return QvGamepadModel::OUYA;
            case QvGamepadMappedInput::Kind::PS4:
                return QvGamepadModel::PS4;
            case QvGamepadMappedInput::Kind::PS_VITA:
                return QvGamepadModel::PSVITA;
            case QvGamepadMappedInput::Kind::SWITCH_JOYCON_LEFT:
                return QvGamepadModel::SWITCH_JOYCON_LEFT;
            case QvGamepadMappedInput::Kind::SWITCH_JOYCON_RIGHT:
                return QvGamepadModel::SWITCH_JOYCON_RIGHT;
            case QvGamepadMappedInput::Kind::SWITCH_PRO:
                return QvGamepadModel::SWITCH_PRO;
            case QvGamepadMappedInput::Kind::WII:
                return QvGamepadModel::WII_REMOTE;
            case QvGamepadMappedInput::Kind::X_INPUT:
                return QvGamepadModel::XINPUT;
            case QvGamepadMappedInput::Kind::UNKNOWN:
                break;
        }
        return QvGamepadModel::UNKNOWN;
    }
};

}  // namespace quorvane::input::gamepad
