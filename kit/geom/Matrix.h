#pragma once

#include <string>

#include "kit/geom/Point.h"

namespace kit::geom {

/// A 2D affine transform mapping (x, y) to (a·x + c·y + tx, b·x + d·y + ty). Made as the identity.
/// translate, scale and rotate each apply their step after the existing mapping. Subclasses (the
/// engine's matrix) add operations and may replace the text form.
class Matrix {
public:
    /// The mapping (x, y) → (a·x + c·y + tx, b·x + d·y + ty): a and d scale, b and c turn and skew, tx and ty
    /// move, in pixels.
    ///@{
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;
    ///@}

    Matrix() = default;
    /// The matrix of those six values.
    Matrix(double a, double b, double c, double d, double tx, double ty)
        : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}
    /// Copies all six values.
    ///@{
    Matrix(const Matrix&) = default;
    Matrix& operator=(const Matrix&) = default;
    ///@}
    virtual ~Matrix() = default;

    /// Makes this the identity: nothing moves.
    void identity();
    /// Sets all six values.
    void setTo(double a, double b, double c, double d, double tx, double ty);
    /// Takes the other's six values.
    void copyFrom(const Matrix& other);
    /// A copy, the same as copying the value: it shares nothing with this one.
    Matrix clone() const { return Matrix(a, b, c, d, tx, ty); }

    /// Moves the result by (dx, dy) after the present mapping.
    void translate(double dx, double dy);
    /// Scales the result after the present mapping, translation included.
    void scale(double sx, double sy);
    /// Radians; positive turns clockwise on screen (y points down).
    void rotate(double angle);
    /// This mapping followed by m.
    void concat(const Matrix& m);
    /// A singular matrix has no inverse: its linear part becomes 0 and its translation is negated.
    void invert();
    /// Scale, then rotation (radians), then translation.
    void createBox(double scaleX, double scaleY, double rotation = 0, double tx = 0, double ty = 0);

    /// The point mapped, translation included.
    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The vector mapped without the translation (for directions and sizes).
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }

    /// All six values exactly equal.
    bool equals(const Matrix& m) const {
        return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
    }

    /// "(a=1, b=0, c=0, d=1, tx=0, ty=0)" for the identity.
    virtual std::string toString() const;
};

}  // namespace kit::geom
