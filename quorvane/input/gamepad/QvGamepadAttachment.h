#pragma once

#include <string>

namespace quorvane::input::gamepad {

/// The extension plugged into a Wii remote, as the program last set it; never detected.
enum class QvGamepadAttachment { WII_NUNCHUCK, WII_CLASSIC_CONTROLLER, NONE };

inline std::string toString(QvGamepadAttachment attachment) {
    switch (attachment) {
        case QvGamepadAttachment::WII_NUNCHUCK:
            return "WII_NUNCHUCK";
        case QvGamepadAttachment::WII_CLASSIC_CONTROLLER:
            return "WII_CLASSIC_CONTROLLER";
        case QvGamepadAttachment::NONE:
            return "NONE";
    }
    return "";
}

}  // namespace quorvane::input::gamepad
