#pragma once

#include <string>

#include "kit/geom/Point.h"

namespace kit::geom {

/// A 2D affine transform mapping (x, y) to (a·x + c·y + tx, b·x + d·y + ty). Made as the identity.
/// translate, scale and rotate each apply their step after the existing mapping. Subclasses (the
/// engine's matrix) add operations and may replace the text form.
class Matrix {
public:
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    Matrix() = default;
    Matrix(double a, double b, double c, double d, double tx, double ty)
        : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}
    Matrix(const Matrix&) = default;
    Matrix& operator=(const Matrix&) = default;
    virtual ~Matrix() = default;

    void identity();
    void setTo(double a, double b, double c, double d, double tx, double ty);
    void copyFrom(const Matrix& other);
    Matrix clone() const { return Matrix(a, b, c, d, tx, ty); }

    void translate(double dx, double dy);
    void scale(double sx, double sy);
    /// Radians; positive turns clockwise on screen (y points down).
    void rotate(double angle);
    /// This mapping followed by m.
    void concat(const Matrix& m);
    /// A singular matrix has no inverse: its linear part becomes 0 and its translation is negated.
    void invert();
    /// Scale, then rotation (radians), then translation.
    void createBox(double scaleX, double scaleY, double rotation = 0, double tx = 0, double ty = 0);

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }

    bool equals(const Matrix& m) const {
        return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
    }

    /// "(a=1, b=0, c=0, d=1, tx=0, ty=0)" for the identity.
    virtual std::string toString() const;
};

}  // namespace kit::geom
