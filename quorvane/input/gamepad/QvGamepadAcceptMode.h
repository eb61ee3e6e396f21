#pragma once

#include <string>

namespace quorvane::input::gamepad {

/// Which face button ACCEPT stands for (CANCEL is the other): the bottom one (A), the right one (B),
/// or the mapping's own choice.
enum class QvGamepadAcceptMode { BOTTOM, RIGHT, USE_MAPPING };

inline std::string toString(QvGamepadAcceptMode mode) {
    switch (mode) {
        case QvGamepadAcceptMode::BOTTOM:
            return "BOTTOM";
        case QvGamepadAcceptMode::RIGHT:
            return "RIGHT";
        case QvGamepadAcceptMode::USE_MAPPING:
            return "USE_MAPPING";
    }
    return "";
}

}  // namespace quorvane::input::gamepad
