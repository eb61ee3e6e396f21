/*
 * Builds, combines and inverts 2D affine transforms. Most operations compute their results from
 * the old values and hand them to setTo, whose by-value parameters let a matrix be both source and
 * destination.
 */
#include "kit/geom/Matrix.h"

#include <cmath>

#include "runtime/Std.h"

namespace kit::geom {

void Matrix::identity() { setTo(1, 0, 0, 1, 0, 0); }

void Matrix::setTo(double na, double nb, double nc, double nd, double ntx, double nty) {
    a = na, b = nb, c = nc, d = nd, tx = ntx, ty = nty;
}

void Matrix::copyFrom(const Matrix& o) { setTo(o.a, o.b, o.c, o.d, o.tx, o.ty); }

void Matrix::translate(double dx, double dy) {
    tx += dx;
    ty += dy;
}

void Matrix::scale(double sx, double sy) {
    // The x results scale by sx and the y results by sy, so b goes with sy and c with sx.
    a *= sx;
    b *= sy;
    c *= sx;
    d *= sy;
    tx *= sx;
    ty *= sy;
}

void Matrix::rotate(double angle) {
    double cs = std::cos(angle);
    double sn = std::sin(angle);
    setTo(a * cs - b * sn, a * sn + b * cs, c * cs - d * sn, c * sn + d * cs, tx * cs - ty * sn,
          tx * sn + ty * cs);
}

void Matrix::concat(const Matrix& m) {
    // All six arguments are evaluated before setTo writes, so m may be this matrix.
    setTo(a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d,
          tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty);
}

void Matrix::invert() {
    double det = a * d - b * c;
    if (det == 0) {
        setTo(0, 0, 0, 0, -tx, -ty);
        return;
    }
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The inverse translation is the old one sent through the inverted linear part: scale 2 with
    // tx 10 gives scale 0.5 with tx -5.
    setTo(ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty));
}

void Matrix::createBox(double scaleX, double scaleY, double rotation, double ntx, double nty) {
    if (rotation == 0) {
        setTo(scaleX, 0, 0, scaleY, ntx, nty);
        return;
    }
    double cs = std::cos(rotation), sn = std::sin(rotation);
    // The translation is stored as given, neither scaled nor turned.
    setTo(cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, ntx, nty);
}

std::string Matrix::toString() const {
    return "(a=" + runtime::Std::floatText(a) + ", b=" + runtime::Std::floatText(b) +
           ", c=" + runtime::Std::floatText(c) + ", d=" + runtime::Std::floatText(d) +
           ", tx=" + runtime::Std::floatText(tx) + ", ty=" + runtime::Std::floatText(ty) + ")";
}

}  // namespace kit::geom
