/*
 * Computes a point's distance from the origin, 5 for (3, 4), and its text form.
 */
#include "kit/geom/Point.h"

#include <cmath>

#include "runtime/Std.h"

namespace kit::geom {

double Point::get_length() const { return std::sqrt(x * x + y * y); }

std::string Point::toString() const {
    return "(x=" + runtime::Std::floatText(x) + ", y=" + runtime::Std::floatText(y) + ")";
}

}  // namespace kit::geom
