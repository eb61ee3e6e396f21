#pragma once

#include "kit/_Vector/Vector.h"

namespace kit::_Vector {

/// Vector of 32-bit integers: triangle and quad indices.
class IntVector : public Vector<int> {
public:
    using Vector<int>::Vector;
};

}  // namespace kit::_Vector
