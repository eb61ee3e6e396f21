/*
 * Changes a 2D affine matrix in place and maps points through it, with x' = a·x + c·y + tx and y'
 * = b·x + d·y + ty. The rotations turn the pairs (a, b), (c, d) and (tx, ty) alike, so the
 * translation turns about the origin too. The skews instead overwrite c and b and leave the other
 * fields as they are.
 */
#include "quorvane/math/QvMatrix.h"

#include <cmath>
#include <numbers>

#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvStringUtil.h"

namespace quorvane::math {

QvMatrix::QvMatrix(double a, double b, double c, double d, double tx, double ty)
    : kit::geom::Matrix(a, b, c, d, tx, ty) {}

bool QvMatrix::isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }

QvMatrix& QvMatrix::skewRadians(double skewX, double skewY) {
    c = std::tan(skewX);
    b = std::tan(skewY);
    return *this;
}

QvMatrix& QvMatrix::skewDegrees(double skewX, double skewY) {
    constexpr double toRad = std::numbers::pi / 180;
    return skewRadians(skewX * toRad, skewY * toRad);
}

QvMatrix& QvMatrix::rotateWithTrig(double cos, double sin) {
    // The old a is still needed for the new b, so the new a waits in a1; c1 and tx1 do the same
    // for their pairs.
    double a1 = a * cos - b * sin;
    b = a * sin + b * cos;
    a = a1;
    double c1 = c * cos - d * sin;
    d = c * sin + d * cos;
    c = c1;
    double tx1 = tx * cos - ty * sin;
    ty = tx * sin + ty * cos;
    tx = tx1;
    return *this;
}

QvMatrix& QvMatrix::rotateBy180() {
    setTo(-a, -b, -c, -d, -tx, -ty);
    return *this;
}

QvMatrix& QvMatrix::rotateByPositive90() {
    setTo(-b, a, -d, c, -ty, tx);
    return *this;
}

QvMatrix& QvMatrix::rotateByNegative90() {
    setTo(b, -a, d, -c, ty, -tx);
    return *this;
}

double QvMatrix::transformX(double px, double py) const { return px * a + py * c + tx; }

double QvMatrix::transformY(double px, double py) const { return px * b + py * d + ty; }

std::string QvMatrix::toString() const {
    return util::QvStringUtil::getDebugString(
        {util::LabelValuePair::weak("a", a), util::LabelValuePair::weak("b", b),
         util::LabelValuePair::weak("c", c), util::LabelValuePair::weak("d", d),
         util::LabelValuePair::weak("tx", tx), util::LabelValuePair::weak("ty", ty)});
}

}  // namespace quorvane::math
