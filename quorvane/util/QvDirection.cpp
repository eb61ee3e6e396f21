/*
 * Turns a single direction into its letter by exact match, so a combined value such as 0x0011
 * gives no text.
 */
#include "quorvane/util/QvDirection.h"

namespace quorvane::util {

std::optional<std::string> QvDirection::toString(QvDirection direction) {
    switch (direction._value) {
        case 0x0001:
            return "L";
        case 0x0010:
            return "R";
        case 0x0100:
            return "U";
        case 0x1000:
            return "D";
        default:
            return std::nullopt;
    }
}

}  // namespace quorvane::util
