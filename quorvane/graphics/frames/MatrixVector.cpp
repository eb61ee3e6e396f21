/*
 * Hands the cached entries to a matrix object in their stored order, a to ty, overwriting its
 * previous values.
 */
#include "quorvane/graphics/frames/MatrixVector.h"

#include "quorvane/math/QvMatrix.h"

namespace quorvane::graphics::frames {

math::QvMatrix& MatrixVector::copyTo(const Vector& v, math::QvMatrix& matrix) {
    matrix.setTo(v[0], v[1], v[2], v[3], v[4], v[5]);
    return matrix;
}

}  // namespace quorvane::graphics::frames
