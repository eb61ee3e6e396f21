#pragma once

#include <string>

namespace quorvane::input::gamepad {

/// How stick values meet the dead zone: each axis on its own, or the length of the stick's vector.
enum class QvGamepadDeadZoneMode { INDEPENDENT_AXES, CIRCULAR };

inline std::string toString(QvGamepadDeadZoneMode mode) {
    switch (mode) {
        case QvGamepadDeadZoneMode::INDEPENDENT_AXES:
            return "INDEPENDENT_AXES";
        case QvGamepadDeadZoneMode::CIRCULAR:
            return "CIRCULAR";
    }
    return "";
}

}  // namespace quorvane::input::gamepad
