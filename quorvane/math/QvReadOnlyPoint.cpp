/*
 * Measures points and changes them through static functions that hold no state of their own, the
 * point being passed in each time. The plain arithmetic is worked out here and written with the
 * point's set, while the functions that take degrees convert the angle and hand over to the
 * point's own radian methods. Where a second point is read here, putWeak is called on it only
 * after its coordinates have been used.
 */
#include "quorvane/math/QvReadOnlyPoint.h"

#include <cmath>
#include <numbers>

namespace quorvane::math {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180;

}  // namespace

double QvReadOnlyPoint::get_length(const QvPoint* point) {
    return std::sqrt(point->x * point->x + point->y * point->y);
}

double QvReadOnlyPoint::get_radians(const QvPoint* point) { return std::atan2(point->y, point->x); }

double QvReadOnlyPoint::get_degrees(const QvPoint* point) {
    return (180 / std::numbers::pi) * std::atan2(point->y, point->x);
}

QvPoint* QvReadOnlyPoint::add(QvPoint* point, int x, int y) { return point->set(point->x + x, point->y + y); }

QvPoint* QvReadOnlyPoint::addPoint(QvPoint* point, double value) {
    return point->set(point->x + value, point->y);
}

QvPoint* QvReadOnlyPoint::subtract(QvPoint* point, int x, int y) {
    return point->set(point->x - x, point->y - y);
}

QvPoint* QvReadOnlyPoint::subtractPoint(QvPoint* point, double value) {
    return point->set(point->x - value, point->y);
}

QvPoint* QvReadOnlyPoint::scale(QvPoint* point, int x, int y) {
    return point->set(point->x * x, point->y * y);
}

QvPoint* QvReadOnlyPoint::scalePoint(QvPoint* point, double value) {
    return point->set(point->x * value, point->y * value);
}

QvPoint* QvReadOnlyPoint::copyFrom(QvPoint* point, QvPoint* other) {
    point->set(other->x, other->y);
    other->putWeak();
    return point;
}

QvPoint* QvReadOnlyPoint::copyFromFlash(QvPoint* point, QvPoint* other) { return copyFrom(point, other); }

QvPoint* QvReadOnlyPoint::rotate(QvPoint* point, QvPoint* pivot, double degrees) {
    return point->pivotRadians(pivot, degrees * kDegToRad);
}

QvPoint* QvReadOnlyPoint::pivotDegrees(QvPoint* point, QvPoint* pivot, double degrees) {
    return point->pivotRadians(pivot, degrees * kDegToRad);
}

QvPoint* QvReadOnlyPoint::setPolarDegrees(QvPoint* point, double length, double degrees) {
    return point->setPolarRadians(length, degrees * kDegToRad);
}

// The dot product with the normal is the part of the vector that runs along it; taking away that
// part once stops it, and taking away bounceCoeff times more sends it back. With (3, 4), normal
// (0, -1) and coefficient 1, p is -4 * 2 = -8 and the result is (3, -4); coefficient 0 gives (3,
// 0).
QvPoint* QvReadOnlyPoint::bounce(QvPoint* point, QvPoint* normal, double bounceCoeff) {
    double k = 1 + bounceCoeff;
    double p = (point->x * normal->x + point->y * normal->y) * k;
    double nx = normal->x;
    double ny = normal->y;
    point->set(point->x - p * nx, point->y - p * ny);
    normal->putWeak();
    return point;
}

}  // namespace quorvane::math
