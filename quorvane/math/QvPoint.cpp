// The vector operations of the engine point: arithmetic, geometry, projections and bounces.
#include "quorvane/math/QvPoint.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "kit/geom/Matrix.h"
#include "kit/geom/Point.h"
#include "quorvane/math/QvMath.h"
#include "quorvane/math/QvRect.h"
#include "runtime/Numbers.h"

namespace quorvane::math {

namespace {

constexpr double kToDeg = 180 / std::numbers::pi;
constexpr double kToRad = std::numbers::pi / 180;
// Twice EPSILON_SQUARED: below it a vector counts as zero length.
constexpr double kZeroLengthSquared = 1.9999999999999997e-14;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Going through an int drops the sign of a negative zero, and a coordinate outside the int range
// cannot keep its value.
double wholeThroughInt(double value) { return runtime::toInt(value); }

}  // namespace

// ---------------------------------------------------------------- coordinates, length, direction

double QvBasePoint::get_length() const { return std::sqrt(x * x + y * y); }

double QvBasePoint::get_lengthSquared() const { return x * x + y * y; }

// A vector shorter than about 1.4e-7 counts as zero and gives 0, which avoids dividing by a zero
// length; (3, 4) gives 3 / 5 = 0.6.
double QvBasePoint::get_dx() const { return isZero() ? 0 : x / get_length(); }

double QvBasePoint::get_dy() const { return isZero() ? 0 : y / get_length(); }

// ---------------------------------------------------------------- arithmetic in place

QvBasePoint* QvBasePoint::setXY(double value) { return set(value, value); }

QvBasePoint* QvBasePoint::zero() { return set(0, 0); }

QvBasePoint* QvBasePoint::addPoint(QvBasePoint* point) {
    set(x + point->x, y + point->y);
    // Released only after its coordinates are read, because a weak point may be reused once it is
    // back in the pool.
    point->putWeak();
    return this;
}

QvBasePoint* QvBasePoint::subtractPoint(QvBasePoint* point) {
    set(x - point->x, y - point->y);
    point->putWeak();
    return this;
}

QvBasePoint* QvBasePoint::scalePoint(QvBasePoint* point) {
    set(x * point->x, y * point->y);
    point->putWeak();
    return this;
}

QvBasePoint* QvBasePoint::copyFromFlash(const kit::geom::Point& point) { return set(point.x, point.y); }

QvBasePoint* QvBasePoint::floor() {
    return set(wholeThroughInt(std::floor(x)), wholeThroughInt(std::floor(y)));
}

QvBasePoint* QvBasePoint::ceil() { return set(wholeThroughInt(std::ceil(x)), wholeThroughInt(std::ceil(y))); }

QvBasePoint* QvBasePoint::round() {
    return set(wholeThroughInt(runtime::roundHalfUp(x)), wholeThroughInt(runtime::roundHalfUp(y)));
}

// Both coordinates are computed from the old x and y before set stores either, and the translation
// is included.
QvBasePoint* QvBasePoint::transform(const kit::geom::Matrix& matrix) {
    return set(matrix.a * x + matrix.c * y + matrix.tx, matrix.b * x + matrix.d * y + matrix.ty);
}

// ---------------------------------------------------------------- into a new or given point

QvBasePoint* QvBasePoint::addNew(QvBasePoint* point) { return clone()->addPoint(point); }

// Works on a copy, so this point keeps its value and only the argument is released.
QvBasePoint* QvBasePoint::subtractNew(QvBasePoint* point) { return clone()->subtractPoint(point); }

QvBasePoint* QvBasePoint::scaleNew(double k) { return get(x * k, y * k); }

// Without a target the copy is a point from get; a given target is overwritten and returned.
QvBasePoint* QvBasePoint::clone(QvBasePoint* point) {
    if (point == nullptr) return get(x, y);
    return point->set(x, y);
}

// ---------------------------------------------------------------- tests

bool QvBasePoint::isZero() const { return x * x + y * y < kZeroLengthSquared; }

bool QvBasePoint::inCoords(double rectX, double rectY, double rectWidth, double rectHeight) const {
    return QvMath::pointInCoordinates(x, y, rectX, rectY, rectWidth, rectHeight);
}

bool QvBasePoint::inRect(const QvRect* rect) const { return QvMath::pointInQvRect(x, y, rect); }

// ---------------------------------------------------------------- the display kit's point

kit::geom::Point QvBasePoint::copyToFlash() const {
    kit::geom::Point point;
    copyToFlash(point);
    return point;
}

kit::geom::Point& QvBasePoint::copyToFlash(kit::geom::Point& point) const {
    point.x = x;
    point.y = y;
    return point;
}

kit::geom::Point& QvBasePoint::addToFlash(kit::geom::Point& point) const {
    point.x += x;
    point.y += y;
    return point;
}

kit::geom::Point& QvBasePoint::subtractFromFlash(kit::geom::Point& point) const {
    point.x -= x;
    point.y -= y;
    return point;
}

// ---------------------------------------------------------------- operator forms

QvBasePoint* QvBasePoint::plusOp(QvBasePoint* a, QvBasePoint* b) {
    // The result is obtained before either operand is released, so it cannot be the same pooled
    // object as a or b.
    QvBasePoint* result = get(a->x + b->x, a->y + b->y);
    a->putWeak();
    b->putWeak();
    return result;
}

QvBasePoint* QvBasePoint::minusOp(QvBasePoint* a, QvBasePoint* b) {
    QvBasePoint* result = get(a->x - b->x, a->y - b->y);
    a->putWeak();
    b->putWeak();
    return result;
}

QvBasePoint* QvBasePoint::scaleOp(QvBasePoint* a, double b) {
    QvBasePoint* result = get(a->x * b, a->y * b);
    a->putWeak();
    return result;
}

QvBasePoint* QvBasePoint::divideOp(QvBasePoint* a, double b) {
    QvBasePoint* result = get(a->x / b, a->y / b);
    a->putWeak();
    return result;
}

QvBasePoint* QvBasePoint::plusEqualOp(QvBasePoint* a, QvBasePoint* b) { return a->addPoint(b); }

QvBasePoint* QvBasePoint::minusEqualOp(QvBasePoint* a, QvBasePoint* b) { return a->subtractPoint(b); }

// Unlike scaleOp this writes into a and returns it, so a is not released.
QvBasePoint* QvBasePoint::scaleEqualOp(QvBasePoint* a, double b) { return a->set(a->x * b, a->y * b); }

QvBasePoint* QvBasePoint::plusFlashOp(QvBasePoint* a, const kit::geom::Point& b) {
    QvBasePoint* result = get(a->x + b.x, a->y + b.y);
    a->putWeak();
    return result;
}

QvBasePoint* QvBasePoint::minusFlashOp(QvBasePoint* a, const kit::geom::Point& b) {
    QvBasePoint* result = get(a->x - b.x, a->y - b.y);
    a->putWeak();
    return result;
}

QvBasePoint* QvBasePoint::minusFlashOp2(const kit::geom::Point& a, QvBasePoint* b) {
    QvBasePoint* result = get(a.x - b->x, a.y - b->y);
    b->putWeak();
    return result;
}

QvBasePoint* QvBasePoint::plusEqualFlashOp(QvBasePoint* a, const kit::geom::Point& b) {
    return a->set(a->x + b.x, a->y + b.y);
}

QvBasePoint* QvBasePoint::minusEqualFlashOp(QvBasePoint* a, const kit::geom::Point& b) {
    return a->set(a->x - b.x, a->y - b.y);
}

// ---------------------------------------------------------------- angle and length

double QvBasePoint::get_radians() const { return std::atan2(y, x); }

double QvBasePoint::set_radians(double rads) {
    // The length is taken first, since set replaces the coordinates it comes from. The angle is
    // returned as given, not reduced: after setting 2π, get_radians reads about 0.
    double length = get_length();
    set(length * std::cos(rads), length * std::sin(rads));
    return rads;
}

double QvBasePoint::get_degrees() const { return std::atan2(y, x) * kToDeg; }

double QvBasePoint::set_degrees(double degs) {
    set_radians(degs * kToRad);
    return degs;
}

// Keeps the direction and changes the length: (3, 4) set to 10 becomes (6, 8), and a negative
// length turns the vector round. A zero vector has no direction, so it stays unchanged, yet the
// requested length is still returned.
double QvBasePoint::set_length(double length) {
    if (!isZero()) {
        double a = std::atan2(y, x);
        set(length * std::cos(a), length * std::sin(a));
    }
    return length;
}

// Limits the length and keeps the direction: (3, 4) with max 2 becomes (1.2, 1.6). A vector
// already short enough is still rebuilt from its angle, so its coordinates can shift by rounding.
QvBasePoint* QvBasePoint::truncate(double max) {
    if (isZero()) return this;
    double length = get_length();
    // The explicit NaN test passes a NaN limit on to the result; the comparison alone would ignore
    // it.
    double newLength = (length > max || std::isnan(max)) ? max : length;
    double a = std::atan2(y, x);
    return set(newLength * std::cos(a), newLength * std::sin(a));
}

double QvBasePoint::radiansTo(const QvBasePoint* point) const {
    return std::atan2(point->y - y, point->x - x);
}

double QvBasePoint::radiansFrom(const QvBasePoint* point) const {
    return std::atan2(y - point->y, x - point->x);
}

double QvBasePoint::degreesTo(const QvBasePoint* point) const { return radiansTo(point) * kToDeg; }

double QvBasePoint::degreesFrom(const QvBasePoint* point) const { return radiansFrom(point) * kToDeg; }

// Takes the arc cosine of the dot product over both lengths, so the angle lies from 0 to π and
// does not tell the turning direction; (1, 0) and (0, 2) give π/2. The weak dot product leaves the
// point usable for its length.
double QvBasePoint::radiansBetween(QvBasePoint* point) {
    double rads = std::acos(dotProductWeak(point) / (get_length() * point->get_length()));
    point->putWeak();
    return rads;
}

double QvBasePoint::degreesBetween(QvBasePoint* point) { return radiansBetween(point) * kToDeg; }

// ---------------------------------------------------------------- rotation and polar form

QvBasePoint* QvBasePoint::rotateByRadians(double rads) {
    double s = std::sin(rads);
    double c = std::cos(rads);
    // Both new coordinates are computed from the old pair before set runs; (1, 0) turned by π/2
    // becomes (0, 1) up to rounding.
    return set(x * c - y * s, x * s + y * c);
}

QvBasePoint* QvBasePoint::rotateByDegrees(double degs) { return rotateByRadians(degs * kToRad); }

// The sine comes first here, while QvMatrix::rotateWithTrig takes the cosine first; swapped
// arguments compile but give another rotation.
QvBasePoint* QvBasePoint::rotateWithTrig(double sin, double cos) {
    return set(x * cos - y * sin, x * sin + y * cos);
}

// Turns the offset from the pivot in polar form, then adds the pivot back. With (3, 1) about (1,
// 1) by π/2 the offset (2, 0) becomes (0, 2), and the point ends at (1, 3). The pivot is read
// again for that last step, so it is released only afterwards.
QvBasePoint* QvBasePoint::pivotRadians(QvBasePoint* pivot, double radians) {
    QvBasePoint* offset = _point1();
    offset->set(x, y);
    offset->set(offset->x - pivot->x, offset->y - pivot->y);
    double a = std::atan2(offset->y, offset->x);
    double length = std::sqrt(offset->x * offset->x + offset->y * offset->y);
    offset->set(length * std::cos(a + radians), length * std::sin(a + radians));
    set(offset->x + pivot->x, offset->y + pivot->y);
    pivot->putWeak();
    return this;
}

QvBasePoint* QvBasePoint::pivotDegrees(QvBasePoint* pivot, double degrees) {
    return pivotRadians(pivot, degrees * kToRad);
}

QvBasePoint* QvBasePoint::setPolarRadians(double length, double radians) {
    return set(length * std::cos(radians), length * std::sin(radians));
}

QvBasePoint* QvBasePoint::setPolarDegrees(double length, double degrees) {
    return setPolarRadians(length, degrees * kToRad);
}

// ---------------------------------------------------------------- normals and direction

QvBasePoint* QvBasePoint::normalize() {
    // A zero vector is left as it is, because the factor below would divide by its length.
    if (isZero()) return this;
    double factor = 1 / get_length();
    return set(x * factor, y * factor);
}

// Compares the squared length with 1, which needs no square root because a length of 1 has a
// square of 1.
bool QvBasePoint::isNormalized() const { return std::abs(x * x + y * y - 1) < EPSILON_SQUARED; }

// Turns the vector a quarter towards positive angles: (1, 0) gives (0, 1), which is its right-hand
// side with y down. The length is kept, so the result is a unit vector only if this one is.
QvBasePoint* QvBasePoint::rightNormal(QvBasePoint* result) {
    if (result == nullptr) return get(-y, x);
    return result->set(-y, x);
}

QvBasePoint* QvBasePoint::leftNormal(QvBasePoint* result) {
    if (result == nullptr) return get(y, -x);
    return result->set(y, -x);
}

QvBasePoint* QvBasePoint::negate() { return set(-x, -y); }

// Copies into result first and negates the copy; passing this point as result negates it in place.
QvBasePoint* QvBasePoint::negateNew(QvBasePoint* result) { return clone(result)->negate(); }

// ---------------------------------------------------------------- products and tests

double QvBasePoint::dotProduct(QvBasePoint* point) {
    double product = dotProductWeak(point);
    point->putWeak();
    return product;
}

double QvBasePoint::dot(QvBasePoint* point) { return dotProduct(point); }

// Does not release the point, so callers that still need its coordinates use this form and call
// putWeak themselves.
double QvBasePoint::dotProductWeak(const QvBasePoint* point) const { return x * point->x + y * point->y; }

double QvBasePoint::dotProductXY(double px, double py) const { return px * x + py * y; }

// Gives the signed length of this vector along the point's direction: (3, 4) with (10, 0) gives 3.
// A point shorter than EPSILON_LENGTH gives 0 instead of a division by nearly zero.
double QvBasePoint::dotProdWithNormalizing(QvBasePoint* point) {
    double length = point->get_length();
    double product = length < EPSILON_LENGTH ? 0 : (point->x / length) * x + (point->y / length) * y;
    point->putWeak();
    return product;
}

double QvBasePoint::crossProductLength(QvBasePoint* point) {
    double product = crossProductLengthWeak(point);
    point->putWeak();
    return product;
}

// Positive when the point lies towards positive angles from this vector: (1, 0) with (0, 1) gives
// 1. Swapping the two vectors flips the sign.
double QvBasePoint::crossProductLengthWeak(const QvBasePoint* point) const {
    return x * point->y - y * point->x;
}

double QvBasePoint::perpProduct(QvBasePoint* point) {
    double product = perpProductWeak(point);
    point->putWeak();
    return product;
}

// The negative of crossProductLengthWeak: (1, 0) with (0, 1) gives -1.
double QvBasePoint::perpProductWeak(const QvBasePoint* point) const { return y * point->x - x * point->y; }

double QvBasePoint::perpProductXY(double px, double py) const { return px * y - py * x; }

bool QvBasePoint::isParallel(QvBasePoint* point) {
    bool parallel = isParallelWeak(point);
    point->putWeak();
    return parallel;
}

// Opposite directions count as parallel, and so does a zero vector. The tolerance applies to the
// raw product, so the lengths of both vectors affect the result, not just the angle.
bool QvBasePoint::isParallelWeak(const QvBasePoint* point) const {
    return std::abs(crossProductLengthWeak(point)) < EPSILON_SQUARED;
}

bool QvBasePoint::isPerpendicular(QvBasePoint* point) {
    bool perpendicular = std::abs(dotProductWeak(point)) < EPSILON_SQUARED;
    point->putWeak();
    return perpendicular;
}

bool QvBasePoint::isValid() const { return std::isfinite(x) && std::isfinite(y); }

// ---------------------------------------------------------------- projections, intersections, bounces

QvBasePoint* QvBasePoint::projectTo(QvBasePoint* v, QvBasePoint* proj) {
    double dp = dotProductWeak(v);
    // Dividing by the squared length lets v have any nonzero length: (3, 4) onto (2, 0) has dp 6
    // and lenSq 4, which gives (3, 0).
    double lenSq = v->x * v->x + v->y * v->y;
    double px = dp * v->x / lenSq;
    double py = v->y * dp / lenSq;
    if (proj == nullptr) proj = get();
    proj->set(px, py);
    v->putWeak();
    return proj;
}

QvBasePoint* QvBasePoint::projectToNormalized(QvBasePoint* v, QvBasePoint* proj) {
    proj = projectToNormalizedWeak(v, proj);
    v->putWeak();
    return proj;
}

// Requires v to have length 1, since nothing is divided by its length. With (3, 4) and v (2, 0)
// the result would be (12, 0) instead of the true projection (3, 0).
QvBasePoint* QvBasePoint::projectToNormalizedWeak(const QvBasePoint* v, QvBasePoint* proj) {
    double dp = dotProductWeak(v);
    double px = dp * v->x;
    double py = dp * v->y;
    if (proj == nullptr) proj = get();
    return proj->set(px, py);
}

double QvBasePoint::ratio(QvBasePoint* a, QvBasePoint* b, QvBasePoint* v) {
    double t = ratioWeak(a, b, v);
    a->putWeak();
    b->putWeak();
    v->putWeak();
    return t;
}

// Finds t where the line a + t · this meets the line through b along v. With this (2, 0), a (0,
// 0), b (1, -1) and v (0, 2) the quotient is -2 / -4 = 0.5. Parallel or nearly zero vectors have
// no single crossing and give NaN.
double QvBasePoint::ratioWeak(const QvBasePoint* a, const QvBasePoint* b, const QvBasePoint* v) const {
    if (isParallelWeak(v) || x * x + y * y < EPSILON_SQUARED || v->x * v->x + v->y * v->y < EPSILON_SQUARED) {
        return kNaN;
    }
    QvBasePoint* w = _point1();
    w->set(b->x, b->y);
    w->set(w->x - a->x, w->y - a->y);
    return (w->y * v->x - w->x * v->y) / (v->x * y - v->y * x);
}

QvBasePoint* QvBasePoint::findIntersection(QvBasePoint* a, QvBasePoint* b, QvBasePoint* v,
                                           QvBasePoint* intersection) {
    // The weak form keeps a valid, as its coordinates are needed for the result below.
    double t = ratioWeak(a, b, v);
    if (intersection == nullptr) intersection = get();
    if (std::isnan(t)) {
        // NaN coordinates stand for no crossing; isValid is false for such a point. Here t is
        // otherwise unlimited, so the crossing may lie outside both vectors.
        intersection->set(kNaN, kNaN);
    } else {
        intersection->set(t * x + a->x, y * t + a->y);
    }
    a->putWeak();
    b->putWeak();
    v->putWeak();
    return intersection;
}

QvBasePoint* QvBasePoint::findIntersectionInBounds(QvBasePoint* a, QvBasePoint* b, QvBasePoint* v,
                                                   QvBasePoint* intersection) {
    if (intersection == nullptr) intersection = get();
    double t1 = ratioWeak(a, b, v);
    // Swapping the roles gives the position along v measured from b. Both ratios must be above 0
    // and at most 1, so a crossing at a segment's start is a miss and one at its end is a hit.
    double t2 = v->ratioWeak(b, a, this);
    if (std::isnan(t1) || std::isnan(t2) || !(t1 > 0 && t1 <= 1 && t2 > 0 && t2 <= 1)) {
        intersection->set(kNaN, kNaN);
    } else {
        intersection->set(a->x + t1 * x, y * t1 + a->y);
    }
    a->putWeak();
    b->putWeak();
    v->putWeak();
    return intersection;
}

// Tells on which side of the line from a to b this point lies, by the sign of a cross product: (0,
// 1) against the line from (0, 0) to (1, 0) gives 1, and (0, -1) gives -1.
int QvBasePoint::sign(QvBasePoint* a, QvBasePoint* b) {
    double signFac = (a->x - x) * (b->y - y) - (a->y - y) * (b->x - x);
    a->putWeak();
    b->putWeak();
    // A point exactly on the line returns here, since the division below would be 0 / 0.
    if (signFac == 0) return 0;
    return runtime::toInt(runtime::roundHalfUp(signFac / std::abs(signFac)));
}

// Removes the part along the normal and adds it back reversed, scaled by bounceCoeff; the normal
// must have length 1. With (3, 4), normal (0, -1) and coefficient 1, d is -8 and the result (3,
// -4); with coefficient 0 it is (3, 0).
QvBasePoint* QvBasePoint::bounce(QvBasePoint* normal, double bounceCoeff) {
    double d = dotProductWeak(normal) * (1 + bounceCoeff);
    // The normal's coordinates are copied because it is released before they are used.
    double nx = normal->x;
    double ny = normal->y;
    normal->putWeak();
    return set(x - nx * d, y - ny * d);
}

// Scales the part along the normal by -bounceCoeff and the part along the surface by friction, so
// friction 1 keeps the sliding speed and 0 stops it. With (3, 4) and normal (0, -1), d is -4 and q
// is 3, which gives (3 · friction, -4 · bounceCoeff). The normal must have length 1.
QvBasePoint* QvBasePoint::bounceWithFriction(QvBasePoint* normal, double bounceCoeff, double friction) {
    double d = dotProductWeak(normal);
    double q = perpProductWeak(normal);
    double newX = -normal->x * d * bounceCoeff + friction * (-normal->y * q);
    double newY = -normal->y * d * bounceCoeff + friction * (normal->x * q);
    normal->putWeak();
    return set(newX, newY);
}

}  // namespace quorvane::math
