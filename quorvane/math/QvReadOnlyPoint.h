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

    static double get_x(const QvPoint* point) { return point->x; }
    static double get_y(const QvPoint* point) { return point->y; }
    static double get_length(const QvPoint* point);
    static double get_radians(const QvPoint* point);
    static double get_degrees(const QvPoint* point);

    static QvPoint* add(QvPoint* point, int x = 0, int y = 0);
    static QvPoint* addPoint(QvPoint* point, double value);
    static QvPoint* subtract(QvPoint* point, int x = 0, int y = 0);
    static QvPoint* subtractPoint(QvPoint* point, double value);
    static QvPoint* scale(QvPoint* point, int x = 0, int y = 0);
    static QvPoint* scalePoint(QvPoint* point, double value);
    static QvPoint* copyFrom(QvPoint* point, QvPoint* other);
    static QvPoint* copyFromFlash(QvPoint* point, QvPoint* other);
    static QvPoint* floor(QvPoint* point) { return point->floor(); }
    static QvPoint* ceil(QvPoint* point) { return point->ceil(); }
    static QvPoint* round(QvPoint* point) { return point->round(); }
    static QvPoint* rotate(QvPoint* point, QvPoint* pivot, double degrees);
    static QvPoint* pivotRadians(QvPoint* point, QvPoint* pivot, double radians) {
        return point->pivotRadians(pivot, radians);
    }
    static QvPoint* pivotDegrees(QvPoint* point, QvPoint* pivot, double degrees);
    static QvPoint* transform(QvPoint* point, const kit::geom::Matrix& matrix) {
        return point->transform(matrix);
    }
    static QvPoint* zero(QvPoint* point) { return point->zero(); }
    static QvPoint* normalize(QvPoint* point) { return point->normalize(); }
    static QvPoint* rotateByRadians(QvPoint* point, double radians) {
        return point->rotateByRadians(radians);
    }
    static QvPoint* rotateByDegrees(QvPoint* point, double degrees) {
        return point->rotateByDegrees(degrees);
    }
    static QvPoint* rotateWithTrig(QvPoint* point, double sin, double cos) {
        return point->rotateWithTrig(sin, cos);
    }
    static QvPoint* setPolarRadians(QvPoint* point, double length, double radians) {
        return point->setPolarRadians(length, radians);
    }
    static QvPoint* setPolarDegrees(QvPoint* point, double length, double degrees);
    static QvPoint* negate(QvPoint* point) { return point->negate(); }
    static QvPoint* truncate(QvPoint* point, double max) { return point->truncate(max); }
    static QvPoint* bounce(QvPoint* point, QvPoint* normal, double bounceCoeff = 1);
    static QvPoint* bounceWithFriction(QvPoint* point, QvPoint* normal, double bounceCoeff = 1,
                                       double friction = 0) {
        return point->bounceWithFriction(normal, bounceCoeff, friction);
    }
};

}  // namespace quorvane::math
