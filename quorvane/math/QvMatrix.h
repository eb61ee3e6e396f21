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
    /// The matrix a, b, c, d, tx, ty; the fields not given are the identity's.
    explicit QvMatrix(double a, double b = 0, double c = 0, double d = 1, double tx = 0, double ty = 0);

    /// Every field compared exactly; a NaN field makes it false.
    bool isIdentity() const;
    /// Replaces c and b with the tangents of the two skew angles.
    QvMatrix& skewRadians(double skewX, double skewY);
    /// skewRadians with the angles in degrees.
    QvMatrix& skewDegrees(double skewX, double skewY);
    /// The mapping followed by a rotation with the given cosine and sine (cosine first).
    QvMatrix& rotateWithTrig(double cos, double sin);
    /// The mapping followed by a half turn: every field negated, with no rounding from trigonometry.
    QvMatrix& rotateBy180();
    /// The mapping followed by a quarter turn towards positive angles (clockwise with y down), exactly:
    /// rotateWithTrig(0, 1) without its rounding.
    QvMatrix& rotateByPositive90();
    /// The mapping followed by a quarter turn towards negative angles (counter-clockwise with y down),
    /// exactly.
    QvMatrix& rotateByNegative90();
    /// The x the point (px, py) maps to, translation included; saves building a point for one coordinate.
    double transformX(double px, double py) const;
    /// The y the point (px, py) maps to, translation included.
    double transformY(double px, double py) const;
    std::string toString() const override;
};

}  // namespace quorvane::math
