#include "kit/geom/Point.h"

#include <cmath>

#include "kit/geom/NumberText.h"

namespace kit::geom {

double Point::get_length() const { return std::sqrt(x * x + y * y); }

std::string Point::toString() const { return "(x=" + numberText(x) + ", y=" + numberText(y) + ")"; }

}  // namespace kit::geom
