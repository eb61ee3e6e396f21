/*
 * Formats a double as text, handling NaN, infinities and zero before std::to_chars.
 */
#include "kit/geom/NumberText.h"

#include <charconv>
#include <cmath>

namespace kit::geom {

std::string numberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also folds -0
    // The shortest form of a double needs at most 24 characters.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace kit::geom
