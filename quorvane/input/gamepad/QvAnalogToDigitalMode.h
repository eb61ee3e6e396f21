#pragma once

#include <string>

namespace quorvane::input::gamepad {

/// Whether a stick's movement presses its four direction inputs: BOTH and ONLY_DIGITAL do, ONLY_ANALOG
/// does not. Analog values are reported in every mode.
enum class QvAnalogToDigitalMode { BOTH, ONLY_DIGITAL, ONLY_ANALOG };

inline std::string toString(QvAnalogToDigitalMode mode) {
    switch (mode) {
        case QvAnalogToDigitalMode::BOTH:
            return "BOTH";
        case QvAnalogToDigitalMode::ONLY_DIGITAL:
            return "ONLY_DIGITAL";
        case QvAnalogToDigitalMode::ONLY_ANALOG:
            return "ONLY_ANALOG";
    }
    return "";
}

}  // namespace quorvane::input::gamepad
