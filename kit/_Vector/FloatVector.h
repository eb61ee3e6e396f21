#pragma once

#include "kit/_Vector/Vector.h"

namespace kit::_Vector {

/// Vector of doubles: vertex positions, texture coordinates, quad rectangles and transforms.
class FloatVector : public Vector<double> {
public:
    using Vector<double>::Vector;
};

}  // namespace kit::_Vector
