#pragma once

#include <cstddef>
#include <string>
#include <typeinfo>

#include "quorvane/util/IQvPooled.h"
#include "runtime/Object.h"

namespace kit::geom {
class Point;
class Matrix;
}  // namespace kit::geom
namespace quorvane::util {
template <class T>
class QvPool;
}

namespace quorvane::math {

class QvRect;

/// The engine's pooled 2D point of doubles and its vector algebra.
///
/// Points live in one pool: take them with get (owned until put) or weak (handed back by the first
/// operation that takes the point as an argument). Every operation below follows that rule: it
/// computes its result, takes any new point from the pool, and only then releases its weak point
/// arguments (putWeak) in argument order. The point an operation works on is never released, except
/// by the operator forms (plusOp ...) that make a new point. Operations ending in Weak release
/// nothing. All writes go through the overridable set, set_x and set_y, so a QvCallbackPoint reports
/// every change. `QvPoint` (QvPoint.h) names this same class. By name, "x" and "y" are written
/// through set_x and set_y.
class QvBasePoint : public util::IQvPooled, public runtime::Object {
    QV_OBJECT
    /// Below this a coordinate counts as 0.
    static constexpr double EPSILON = 1e-7;
    /// EPSILON squared: the bound of the squared tests.
    static constexpr double EPSILON_SQUARED = EPSILON * EPSILON;
    /// The length below which a vector counts as zero.
    static constexpr double EPSILON_LENGTH = 1.41421356237e-07;

    /// The x coordinate: write it with set_x, so callback points hear of it.
    double x = 0;
    /// The y coordinate: write it with set_y, so callback points hear of it.
    double y = 0;
    bool _weak = false;
    bool _inPool = false;

    /// A point of its own; get takes one from the pool instead.
    explicit QvBasePoint(double x = 0, double y = 0);
    ~QvBasePoint() override = default;
    QvBasePoint(const QvBasePoint&) = delete;
    QvBasePoint& operator=(const QvBasePoint&) = delete;
    /// Made side by side in a slab (a subclass of another size takes the heap as usual).
    static void* operator new(std::size_t size);
    /// Gives the memory back to the slab.
    static void operator delete(void* block, std::size_t size) noexcept;

    /// The one pool of all points.
    static util::QvPool<QvBasePoint>& pool();

    /// A point from the pool, kept until put.
    static QvBasePoint* get(double x = 0, double y = 0);
    /// A point from the pool that goes back by itself once an operation has read it.
    static QvBasePoint* weak(double x = 0, double y = 0);

    std::string toString() const override;
    /// Sets both coordinates; answers this point.
    virtual QvBasePoint* set(double x = 0, double y = 0);
    void put() override;
    /// Nothing: a point holds nothing to let go.
    void destroy() override;
    /// Sets x.
    virtual double set_x(double value);
    /// Sets y.
    virtual double set_y(double value);
    void putWeak() override;
    /// Whether both coordinates are the same.
    bool equals(QvBasePoint* point);
    /// A point of this very class, whose setters only store: a hot loop may write its fields
    /// directly. A subclass's setters (callbacks, refusals) are always called.
    bool isPlain() const { return typeid(*this) == typeid(QvBasePoint); }

    // --- coordinates, length and direction
    /// The x coordinate.
    double get_x() const { return x; }
    /// The y coordinate.
    double get_y() const { return y; }
    /// The length of the vector from the origin.
    double get_length() const;
    /// The squared length, cheaper than the length.
    double get_lengthSquared() const;
    /// The x of the unit vector in this direction (0 for a zero vector).
    double get_dx() const;
    /// The y of the unit vector in this direction (0 for a zero vector).
    double get_dy() const;

    // --- arithmetic in place (one set each; the point is returned)
    /// Sets both coordinates to one value.
    QvBasePoint* setXY(double value);
    /// Sets both coordinates to 0.
    QvBasePoint* zero();
    /// Adds another point's coordinates.
    QvBasePoint* addPoint(QvBasePoint* point);
    /// Subtracts another point's coordinates.
    QvBasePoint* subtractPoint(QvBasePoint* point);
    /// Multiplies each coordinate by the other point's.
    QvBasePoint* scalePoint(QvBasePoint* point);
    /// Takes a kit point's coordinates.
    QvBasePoint* copyFromFlash(const kit::geom::Point& point);
    /// Rounds both coordinates down.
    QvBasePoint* floor();
    /// Rounds both coordinates up.
    QvBasePoint* ceil();
    /// Rounds both coordinates to the nearest.
    QvBasePoint* round();
    /// Moves the point by a matrix.
    QvBasePoint* transform(const kit::geom::Matrix& matrix);

    // --- into a new or given point
    /// A new point: the sum.
    QvBasePoint* addNew(QvBasePoint* point);
    /// A new point: the difference.
    QvBasePoint* subtractNew(QvBasePoint* point);
    /// A new point: this one times k.
    QvBasePoint* scaleNew(double k);
    /// A copy, into the point given or a new one.
    QvBasePoint* clone(QvBasePoint* point = nullptr);

    // --- tests
    /// Whether both coordinates are within EPSILON of 0.
    bool isZero() const;
    /// Whether the point lies in a rectangle, edges included.
    bool inCoords(double rectX, double rectY, double rectWidth, double rectHeight) const;
    /// Whether the point lies in a rectangle, edges included.
    bool inRect(const QvRect* rect) const;

    // --- the display kit's point (only the kit point is written)
    /// The coordinates as a kit point.
    kit::geom::Point copyToFlash() const;
    /// Gives the coordinates to a kit point.
    kit::geom::Point& copyToFlash(kit::geom::Point& point) const;
    /// Adds the coordinates to a kit point.
    kit::geom::Point& addToFlash(kit::geom::Point& point) const;
    /// Subtracts the coordinates from a kit point.
    kit::geom::Point& subtractFromFlash(kit::geom::Point& point) const;

    // --- operator forms
    /// A new point: a + b.
    static QvBasePoint* plusOp(QvBasePoint* a, QvBasePoint* b);
    /// A new point: a - b.
    static QvBasePoint* minusOp(QvBasePoint* a, QvBasePoint* b);
    /// A new point: a × b.
    static QvBasePoint* scaleOp(QvBasePoint* a, double b);
    /// A new point: a / b.
    static QvBasePoint* divideOp(QvBasePoint* a, double b);
    /// a += b.
    static QvBasePoint* plusEqualOp(QvBasePoint* a, QvBasePoint* b);
    /// a -= b.
    static QvBasePoint* minusEqualOp(QvBasePoint* a, QvBasePoint* b);
    /// a ×= b.
    static QvBasePoint* scaleEqualOp(QvBasePoint* a, double b);
    /// A new point: a + a kit point.
    static QvBasePoint* plusFlashOp(QvBasePoint* a, const kit::geom::Point& b);
    /// A new point: a - a kit point.
    static QvBasePoint* minusFlashOp(QvBasePoint* a, const kit::geom::Point& b);
    /// A new point: a kit point - b.
    static QvBasePoint* minusFlashOp2(const kit::geom::Point& a, QvBasePoint* b);
    /// a += a kit point.
    static QvBasePoint* plusEqualFlashOp(QvBasePoint* a, const kit::geom::Point& b);
    /// a -= a kit point.
    static QvBasePoint* minusEqualFlashOp(QvBasePoint* a, const kit::geom::Point& b);

    // --- angle and length
    /// The vector's direction in radians.
    double get_radians() const;
    /// Turns the vector to a direction, keeping its length.
    double set_radians(double rads);
    /// The vector's direction in degrees.
    double get_degrees() const;
    /// Turns the vector to a direction in degrees, keeping its length.
    double set_degrees(double degs);
    /// Scales the vector to a length, keeping its direction.
    double set_length(double length);
    /// Shortens the vector to at most max.
    QvBasePoint* truncate(double max);
    /// The direction from this point to another, in radians.
    double radiansTo(const QvBasePoint* point) const;
    /// The direction from another point to this one, in radians.
    double radiansFrom(const QvBasePoint* point) const;
    /// The direction from this point to another, in degrees.
    double degreesTo(const QvBasePoint* point) const;
    /// The direction from another point to this one, in degrees.
    double degreesFrom(const QvBasePoint* point) const;
    /// The angle between two vectors, in radians.
    double radiansBetween(QvBasePoint* point);
    /// The angle between two vectors, in degrees.
    double degreesBetween(QvBasePoint* point);

    // --- rotation and polar form
    /// Turns the vector about the origin.
    QvBasePoint* rotateByRadians(double rads);
    /// Turns the vector about the origin, in degrees.
    QvBasePoint* rotateByDegrees(double degs);
    /// Turns the vector by an angle given by its sine and cosine.
    QvBasePoint* rotateWithTrig(double sin, double cos);
    /// Turns the point about a pivot.
    QvBasePoint* pivotRadians(QvBasePoint* pivot, double radians);
    /// Turns the point about a pivot, in degrees.
    QvBasePoint* pivotDegrees(QvBasePoint* pivot, double degrees);
    /// Sets the vector from a length and a direction.
    QvBasePoint* setPolarRadians(double length, double radians);
    /// Sets the vector from a length and a direction in degrees.
    QvBasePoint* setPolarDegrees(double length, double degrees);

    // --- normals and direction
    /// Scales the vector to length 1 (a zero vector stays).
    QvBasePoint* normalize();
    /// Whether the length is 1, within EPSILON.
    bool isNormalized() const;
    /// The vector turned a quarter clockwise, into result or a new point.
    QvBasePoint* rightNormal(QvBasePoint* result = nullptr);
    /// The vector turned a quarter anticlockwise, into result or a new point.
    QvBasePoint* leftNormal(QvBasePoint* result = nullptr);
    /// The x of the right normal.
    double get_rx() const { return -y; }
    /// The y of the right normal.
    double get_ry() const { return x; }
    /// The x of the left normal.
    double get_lx() const { return y; }
    /// The y of the left normal.
    double get_ly() const { return -x; }
    /// Points the vector the other way.
    QvBasePoint* negate();
    /// The vector pointed the other way, into result or a new point.
    QvBasePoint* negateNew(QvBasePoint* result = nullptr);

    // --- products and tests
    /// The dot product.
    double dotProduct(QvBasePoint* point);
    /// The dot product.
    double dot(QvBasePoint* point);
    /// The dot product, releasing nothing.
    double dotProductWeak(const QvBasePoint* point) const;
    /// The dot product with (px, py).
    double dotProductXY(double px, double py) const;
    /// The dot product with the other vector made unit length (0 for a zero vector).
    double dotProdWithNormalizing(QvBasePoint* point);
    /// The z of the cross product: x × other.y - y × other.x.
    double crossProductLength(QvBasePoint* point);
    /// crossProductLength, releasing nothing.
    double crossProductLengthWeak(const QvBasePoint* point) const;
    /// The perp product: y × other.x - x × other.y.
    double perpProduct(QvBasePoint* point);
    /// perpProduct, releasing nothing.
    double perpProductWeak(const QvBasePoint* point) const;
    /// The perp product with (px, py).
    double perpProductXY(double px, double py) const;
    /// Whether two vectors are parallel, within EPSILON.
    bool isParallel(QvBasePoint* point);
    /// isParallel, releasing nothing.
    bool isParallelWeak(const QvBasePoint* point) const;
    /// Whether two vectors are perpendicular, within EPSILON.
    bool isPerpendicular(QvBasePoint* point);
    /// Whether both coordinates are finite.
    bool isValid() const;

    // --- projections, intersections and bounces
    /// This vector projected onto v, into proj or a new point.
    QvBasePoint* projectTo(QvBasePoint* v, QvBasePoint* proj = nullptr);
    /// This vector projected onto a unit vector v.
    QvBasePoint* projectToNormalized(QvBasePoint* v, QvBasePoint* proj = nullptr);
    /// projectToNormalized, releasing nothing.
    QvBasePoint* projectToNormalizedWeak(const QvBasePoint* v, QvBasePoint* proj = nullptr);
    /// Where the line from a along this vector meets the line from b along v, as a multiple of this vector;
    /// NaN for parallel or zero vectors.
    double ratio(QvBasePoint* a, QvBasePoint* b, QvBasePoint* v);
    /// ratio, releasing nothing.
    double ratioWeak(const QvBasePoint* a, const QvBasePoint* b, const QvBasePoint* v) const;
    /// The point where the line from a along this vector meets the line from b along v (NaN, NaN when they do
    /// not).
    QvBasePoint* findIntersection(QvBasePoint* a, QvBasePoint* b, QvBasePoint* v,
                                  QvBasePoint* intersection = nullptr);
    /// findIntersection of the two segments only (NaN, NaN when they do not meet).
    QvBasePoint* findIntersectionInBounds(QvBasePoint* a, QvBasePoint* b, QvBasePoint* v,
                                          QvBasePoint* intersection = nullptr);
    /// Which side of the line from this point through a the point b lies on: 1, -1, or 0 on the line.
    int sign(QvBasePoint* a, QvBasePoint* b);
    /// Reflects the vector off a surface of that unit normal, scaled by the coefficient along it.
    QvBasePoint* bounce(QvBasePoint* normal, double bounceCoeff = 1);
    /// bounce, slowed along the surface by the friction.
    QvBasePoint* bounceWithFriction(QvBasePoint* normal, double bounceCoeff = 1, double friction = 0);

private:
    /// Scratch point of the pivot and line operations; taken once and never put back.
    static QvBasePoint* _point1();
};

}  // namespace quorvane::math
