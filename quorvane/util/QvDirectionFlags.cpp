/*
 * Turns a set of directions into an angle, by matching the whole value, or into text, by testing
 * each direction bit.
 */
#include "quorvane/util/QvDirectionFlags.h"

#include <numbers>

namespace quorvane::util {

double QvDirectionFlags::degrees() const {
    switch (_value) {
        case 0x0001:
            return 180;
        case 0x0100:
            return -90;
        case 0x1000:
            return 90;
        case 0x0101:
            return -135;
        case 0x0110:
            return -45;
        case 0x1001:
            return 135;
        case 0x1010:
            return 45;
        default:
            return 0;
    }
}

double QvDirectionFlags::radians() const { return std::numbers::pi / 180 * degrees(); }

std::string QvDirectionFlags::toString() const {
    if (_value == 0) return "NONE";
    std::string text;
    if (left()) text += " | L";
    if (right()) text += " | R";
    if (up()) text += " | U";
    if (down()) text += " | D";
    // Drops the leading separator, so " | L | U" becomes "L | U"; a value with only other bits,
    // such as 0x0002, gives an empty text.
    return text.size() > 3 ? text.substr(3) : std::string();
}

}  // namespace quorvane::util
