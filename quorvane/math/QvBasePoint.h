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
    static constexpr double EPSILON = 1e-7;
    static constexpr double EPSILON_SQUARED = EPSILON * EPSILON;
    static constexpr double EPSILON_LENGTH = 1.41421356237e-07;

    double x = 0;
    double y = 0;
    bool _weak = false;
    bool _inPool = false;

    explicit QvBasePoint(double x = 0, double y = 0);
    ~QvBasePoint() override = default;
    QvBasePoint(const QvBasePoint&) = delete;
    QvBasePoint& operator=(const QvBasePoint&) = delete;
    /// Made side by side in a slab (a subclass of another size takes the heap as usual).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    /// The one pool of all points.
    static util::QvPool<QvBasePoint>& pool();

    static QvBasePoint* get(double x = 0, double y = 0);
    static QvBasePoint* weak(double x = 0, double y = 0);

    std::string toString() const override;
    virtual QvBasePoint* set(double x = 0, double y = 0);
    void put() override;
    void destroy() override;
    virtual double set_x(double value);
    virtual double set_y(double value);
    void putWeak() override;
    bool equals(QvBasePoint* point);
    /// A point of this very class, whose setters only store: a hot loop may write its fields
    /// directly. A subclass's setters (callbacks, refusals) are always called.
    bool isPlain() const { return typeid(*this) == typeid(QvBasePoint); }

    // --- coordinates, length and direction
    double get_x() const { return x; }
    double get_y() const { return y; }
    double get_length() const;
    double get_lengthSquared() const;
    double get_dx() const;
    double get_dy() const;

    // --- arithmetic in place (one set each; the point is returned)
    QvBasePoint* setXY(double value);
    QvBasePoint* zero();
    QvBasePoint* addPoint(QvBasePoint* point);
    QvBasePoint* subtractPoint(QvBasePoint* point);
    QvBasePoint* scalePoint(QvBasePoint* point);
    QvBasePoint* copyFromFlash(const kit::geom::Point& point);
    QvBasePoint* floor();
    QvBasePoint* ceil();
    QvBasePoint* round();
    QvBasePoint* transform(const kit::geom::Matrix& matrix);

    // --- into a new or given point
    QvBasePoint* addNew(QvBasePoint* point);
    QvBasePoint* subtractNew(QvBasePoint* point);
    QvBasePoint* scaleNew(double k);
    QvBasePoint* clone(QvBasePoint* point = nullptr);

    // --- tests
    bool isZero() const;
    bool inCoords(double rectX, double rectY, double rectWidth, double rectHeight) const;
    bool inRect(const QvRect* rect) const;

    // --- the display kit's point (only the kit point is written)
    kit::geom::Point copyToFlash() const;
    kit::geom::Point& copyToFlash(kit::geom::Point& point) const;
    kit::geom::Point& addToFlash(kit::geom::Point& point) const;
    kit::geom::Point& subtractFromFlash(kit::geom::Point& point) const;

    // --- operator forms
    static QvBasePoint* plusOp(QvBasePoint* a, QvBasePoint* b);
    static QvBasePoint* minusOp(QvBasePoint* a, QvBasePoint* b);
    static QvBasePoint* scaleOp(QvBasePoint* a, double b);
    static QvBasePoint* divideOp(QvBasePoint* a, double b);
    static QvBasePoint* plusEqualOp(QvBasePoint* a, QvBasePoint* b);
    static QvBasePoint* minusEqualOp(QvBasePoint* a, QvBasePoint* b);
    static QvBasePoint* scaleEqualOp(QvBasePoint* a, double b);
    static QvBasePoint* plusFlashOp(QvBasePoint* a, const kit::geom::Point& b);
    static QvBasePoint* minusFlashOp(QvBasePoint* a, const kit::geom::Point& b);
    static QvBasePoint* minusFlashOp2(const kit::geom::Point& a, QvBasePoint* b);
    static QvBasePoint* plusEqualFlashOp(QvBasePoint* a, const kit::geom::Point& b);
    static QvBasePoint* minusEqualFlashOp(QvBasePoint* a, const kit::geom::Point& b);

    // --- angle and length
    double get_radians() const;
    double set_radians(double rads);
    double get_degrees() const;
    double set_degrees(double degs);
    double set_length(double length);
    QvBasePoint* truncate(double max);
    double radiansTo(const QvBasePoint* point) const;
    double radiansFrom(const QvBasePoint* point) const;
    double degreesTo(const QvBasePoint* point) const;
    double degreesFrom(const QvBasePoint* point) const;
    double radiansBetween(QvBasePoint* point);
    double degreesBetween(QvBasePoint* point);

    // --- rotation and polar form
    QvBasePoint* rotateByRadians(double rads);
    QvBasePoint* rotateByDegrees(double degs);
    QvBasePoint* rotateWithTrig(double sin, double cos);
    QvBasePoint* pivotRadians(QvBasePoint* pivot, double radians);
    QvBasePoint* pivotDegrees(QvBasePoint* pivot, double degrees);
    QvBasePoint* setPolarRadians(double length, double radians);
    QvBasePoint* setPolarDegrees(double length, double degrees);

    // --- normals and direction
    QvBasePoint* normalize();
    bool isNormalized() const;
    QvBasePoint* rightNormal(QvBasePoint* result = nullptr);
    QvBasePoint* leftNormal(QvBasePoint* result = nullptr);
    double get_rx() const { return -y; }
    double get_ry() const { return x; }
    double get_lx() const { return y; }
    double get_ly() const { return -x; }
    QvBasePoint* negate();
    QvBasePoint* negateNew(QvBasePoint* result = nullptr);

    // --- products and tests
    double dotProduct(QvBasePoint* point);
    double dot(QvBasePoint* point);
    double dotProductWeak(const QvBasePoint* point) const;
    double dotProductXY(double px, double py) const;
    double dotProdWithNormalizing(QvBasePoint* point);
    double crossProductLength(QvBasePoint* point);
    double crossProductLengthWeak(const QvBasePoint* point) const;
    double perpProduct(QvBasePoint* point);
    double perpProductWeak(const QvBasePoint* point) const;
    double perpProductXY(double px, double py) const;
    bool isParallel(QvBasePoint* point);
    bool isParallelWeak(const QvBasePoint* point) const;
    bool isPerpendicular(QvBasePoint* point);
    bool isValid() const;

    // --- projections, intersections and bounces
    QvBasePoint* projectTo(QvBasePoint* v, QvBasePoint* proj = nullptr);
    QvBasePoint* projectToNormalized(QvBasePoint* v, QvBasePoint* proj = nullptr);
    QvBasePoint* projectToNormalizedWeak(const QvBasePoint* v, QvBasePoint* proj = nullptr);
    double ratio(QvBasePoint* a, QvBasePoint* b, QvBasePoint* v);
    double ratioWeak(const QvBasePoint* a, const QvBasePoint* b, const QvBasePoint* v) const;
    QvBasePoint* findIntersection(QvBasePoint* a, QvBasePoint* b, QvBasePoint* v,
                                  QvBasePoint* intersection = nullptr);
    QvBasePoint* findIntersectionInBounds(QvBasePoint* a, QvBasePoint* b, QvBasePoint* v,
                                          QvBasePoint* intersection = nullptr);
    int sign(QvBasePoint* a, QvBasePoint* b);
    QvBasePoint* bounce(QvBasePoint* normal, double bounceCoeff = 1);
    QvBasePoint* bounceWithFriction(QvBasePoint* normal, double bounceCoeff = 1, double friction = 0);

private:
    /// Scratch point of the pivot and line operations; taken once and never put back.
    static QvBasePoint* _point1();
};

}  // namespace quorvane::math
