#pragma once

#include "quorvane/math/QvPoint.h"

namespace kit::geom {
class Matrix;
}

namespace quorvane::math {

/// A read-only view of a point: its coordinates, length and angle through getters. The view also
/// carries the point operations that change the viewed point, under the same names; they write
/// through the point's set, so a callback point reports the change.
class QvReadOnlyPoint {
public:
    QvReadOnlyPoint() = delete;

    /// The viewed point's x.
    static double get_x(const QvPoint* point) { return point->x; }
    /// The viewed point's y.
    static double get_y(const QvPoint* point) { return point->y; }
    /// The vector's length, √(x² + y²).
    static double get_length(const QvPoint* point);
    /// The vector's direction, atan2(y, x), in -π to π; (0, 0) gives 0.
    static double get_radians(const QvPoint* point);
    /// get_radians in degrees, -180 to 180.
    static double get_degrees(const QvPoint* point);

    /// Moves the point by whole amounts (fractions are cut off on the way in).
    static QvPoint* add(QvPoint* point, int x = 0, int y = 0);
    /// Adds the number to x only; y is unchanged.
    static QvPoint* addPoint(QvPoint* point, double value);
    /// Moves the point back by whole amounts.
    static QvPoint* subtract(QvPoint* point, int x = 0, int y = 0);
    /// Subtracts the number from x only; y is unchanged.
    static QvPoint* subtractPoint(QvPoint* point, double value);
    /// Multiplies each coordinate by a whole factor; with the defaults the point becomes (0, 0).
    static QvPoint* scale(QvPoint* point, int x = 0, int y = 0);
    /// Multiplies both coordinates by the number.
    static QvPoint* scalePoint(QvPoint* point, double value);
    /// Takes the other point's coordinates; a weak other point then goes back to its pool.
    static QvPoint* copyFrom(QvPoint* point, QvPoint* other);
    /// copyFrom under its other name; the other is an engine point, not a kit one.
    static QvPoint* copyFromFlash(QvPoint* point, QvPoint* other);
    /// The point's floor: each coordinate rounded down to a 32-bit whole number.
    static QvPoint* floor(QvPoint* point) { return point->floor(); }
    /// The point's ceil: each coordinate rounded up to a 32-bit whole number.
    static QvPoint* ceil(QvPoint* point) { return point->ceil(); }
    /// The point's round: halves go up (2.5 gives 3, -2.5 gives -2).
    static QvPoint* round(QvPoint* point) { return point->round(); }
    /// Turns the point about the pivot by degrees; the same as pivotDegrees.
    static QvPoint* rotate(QvPoint* point, QvPoint* pivot, double degrees);
    /// Turns the point about the pivot by radians, positive towards +y; a weak pivot goes back to its pool.
    static QvPoint* pivotRadians(QvPoint* point, QvPoint* pivot, double radians) {
        return point->pivotRadians(pivot, radians);
    }
    /// pivotRadians with the angle in degrees.
    static QvPoint* pivotDegrees(QvPoint* point, QvPoint* pivot, double degrees);
    /// Maps the point by a kit matrix, translation included.
    static QvPoint* transform(QvPoint* point, const kit::geom::Matrix& matrix) {
        return point->transform(matrix);
    }
    /// Sets the point to (0, 0).
    static QvPoint* zero(QvPoint* point) { return point->zero(); }
    /// Scales the vector to length 1; a vector of (near) zero length is left as it is.
    static QvPoint* normalize(QvPoint* point) { return point->normalize(); }
    /// Turns the vector about (0, 0) by radians, positive towards +y.
    static QvPoint* rotateByRadians(QvPoint* point, double radians) {
        return point->rotateByRadians(radians);
    }
    /// rotateByRadians with the angle in degrees.
    static QvPoint* rotateByDegrees(QvPoint* point, double degrees) {
        return point->rotateByDegrees(degrees);
    }
    /// Turns the vector by an angle given as its sine and cosine (sine first), so a caller turning many
    /// points by one angle takes the trigonometry once.
    static QvPoint* rotateWithTrig(QvPoint* point, double sin, double cos) {
        return point->rotateWithTrig(sin, cos);
    }
    /// Sets the vector from a length and a direction in radians.
    static QvPoint* setPolarRadians(QvPoint* point, double length, double radians) {
        return point->setPolarRadians(length, radians);
    }
    /// setPolarRadians with the direction in degrees.
    static QvPoint* setPolarDegrees(QvPoint* point, double length, double degrees);
    /// Points the vector the other way: (-x, -y).
    static QvPoint* negate(QvPoint* point) { return point->negate(); }
    /// Shortens the vector to at most max, keeping its direction; a vector of (near) zero length is left
    /// as it is.
    static QvPoint* truncate(QvPoint* point, double max) { return point->truncate(max); }
    /// Reflects the vector off a surface of that unit normal, the part along the normal scaled by
    /// bounceCoeff (1 bounces fully, 0 slides); a weak normal then goes back to its pool.
    static QvPoint* bounce(QvPoint* point, QvPoint* normal, double bounceCoeff = 1);
    /// bounce with the part along the surface multiplied by friction: 0 (the default) drops it, 1 keeps it
    /// as bounce does.
    static QvPoint* bounceWithFriction(QvPoint* point, QvPoint* normal, double bounceCoeff = 1,
                                       double friction = 0) {
        return point->bounceWithFriction(normal, bounceCoeff, friction);
    }
};

}  // namespace quorvane::math
