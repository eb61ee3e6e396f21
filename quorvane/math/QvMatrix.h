#pragma once

#include <string>

#include "kit/geom/Matrix.h"

namespace quorvane::math {

/// The engine's 2D affine matrix: the kit matrix with rotation by a known cosine and sine, quarter
/// and half turns without trigonometry, skewing, an exact identity test, one-coordinate transforms
/// and a debug text. Operations that change the matrix return it, so calls chain.
class QvMatrix : public kit::geom::Matrix {
public:
    /// Each field optional; with none given the identity.
    QvMatrix() = default;
    explicit QvMatrix(double a, double b = 0, double c = 0, double d = 1, double tx = 0, double ty = 0);

    /// Every field compared exactly; a NaN field makes it false.
    bool isIdentity() const;
    /// Replaces c and b with the tangents of the two skew angles.
    QvMatrix& skewRadians(double skewX, double skewY);
    QvMatrix& skewDegrees(double skewX, double skewY);
    /// The mapping followed by a rotation with the given cosine and sine (cosine first).
    QvMatrix& rotateWithTrig(double cos, double sin);
    QvMatrix& rotateBy180();
    QvMatrix& rotateByPositive90();
    QvMatrix& rotateByNegative90();
    double transformX(double px, double py) const;
    double transformY(double px, double py) const;
    std::string toString() const override;
};

}  // namespace quorvane::math
