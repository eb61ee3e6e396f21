#pragma once

#include <array>

namespace quorvane::math {
class QvMatrix;
}

namespace quorvane::graphics::frames {

/// Six doubles seen as a 2D affine matrix a, b, c, d, tx, ty (in that order), mapping (x, y) to
/// (a·x + c·y + tx, b·x + d·y + ty): the allocation-free form in which a frame caches its matrices.
/// Every operation takes the array first and rewrites it in place.
class MatrixVector {
public:
    /// The six entries a, b, c, d, tx, ty.
    using Vector = std::array<double, 6>;

    MatrixVector() = delete;

    /// A new vector holding the identity.
    static Vector make() { return {1, 0, 0, 1, 0, 0}; }
    /// Resets the vector to the identity.
    static void identity(Vector& v) { v = {1, 0, 0, 1, 0, 0}; }
    /// Writes all six entries at once; the defaults give the identity.
    static Vector& set(Vector& v, double a = 1, double b = 0, double c = 0, double d = 1, double tx = 0,
                       double ty = 0) {
        v = {a, b, c, d, tx, ty};
        return v;
    }
    /// Moves the result by (dx, dy): only tx and ty change.
    static Vector& translate(Vector& v, double dx, double dy) {
        v[4] += dx;
        v[5] += dy;
        return v;
    }
    /// Applied after the mapping, so the translation is scaled too.
    static Vector& scale(Vector& v, double sx, double sy) {
        v[0] *= sx;
        v[1] *= sy;
        v[2] *= sx;
        v[3] *= sy;
        v[4] *= sx;
        v[5] *= sy;
        return v;
    }
    /// Writes the six entries into a matrix (which a draw then uses) and answers it.
    static math::QvMatrix& copyTo(const Vector& v, math::QvMatrix& matrix);

    /// Reads or writes one entry by its matrix name: a, b, c and d the linear part, tx and ty the
    /// translation. Each setter answers the value written.
    ///@{
    static double get_a(const Vector& v) { return v[0]; }
    static double get_b(const Vector& v) { return v[1]; }
    static double get_c(const Vector& v) { return v[2]; }
    static double get_d(const Vector& v) { return v[3]; }
    static double get_tx(const Vector& v) { return v[4]; }
    static double get_ty(const Vector& v) { return v[5]; }
    static double set_a(Vector& v, double value) { return v[0] = value; }
    static double set_b(Vector& v, double value) { return v[1] = value; }
    static double set_c(Vector& v, double value) { return v[2] = value; }
    static double set_d(Vector& v, double value) { return v[3] = value; }
    static double set_tx(Vector& v, double value) { return v[4] = value; }
    static double set_ty(Vector& v, double value) { return v[5] = value; }
    ///@}
};

}  // namespace quorvane::graphics::frames
