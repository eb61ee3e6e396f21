#pragma once

#include <string>

namespace quorvane::input::gamepad::mappings {

/// The maker a mapping may be told of; no translation reads it.
enum class Manufacturer { GooglePepper, AdobeWindows, Unknown };

inline std::string toString(Manufacturer manufacturer) {
    switch (manufacturer) {
        case Manufacturer::GooglePepper:
            return "GooglePepper";
        case Manufacturer::AdobeWindows:
            return "AdobeWindows";
        case Manufacturer::Unknown:
            return "Unknown";
    }
    return "";
}

}  // namespace quorvane::input::gamepad::mappings
