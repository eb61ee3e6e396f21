/*
 * Converts axes to their text names and back. Each name toString gives is read by fromString as
 * the same value, and fromString takes a few aliases besides.
 */
#include "quorvane/util/QvAxes.h"

#include "runtime/Error.h"

namespace quorvane::util {

std::optional<std::string> QvAxes::toString(QvAxes axes) {
    switch (axes._value) {
        case 0x01:
            return "x";
        case 0x10:
            return "y";
        case 0x11:
            return "xy";
        case 0:
            return "none";
        default:
            return std::nullopt;
    }
}

QvAxes QvAxes::fromString(const std::optional<std::string>& text) {
    if (!text) return NONE;
    std::string lower = *text;
    for (char& c : lower) {
        // Folds only ASCII letters, so the result does not depend on the locale: "Both" becomes
        // "both".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (lower.empty() || lower == "none") return NONE;
    if (lower == "both" || lower == "xy" || lower == "yx") return XY;
    if (lower == "x") return X;
    if (lower == "y") return Y;
    throw runtime::Error("Invalid axes value: " + *text);
}

}  // namespace quorvane::util
