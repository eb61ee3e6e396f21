#pragma once

#include <cstddef>
#include <string>

#include "quorvane/math/QvPoint.h"
#include "quorvane/util/IQvPooled.h"
#include "runtime/Object.h"

namespace kit::geom {
class Rectangle;
}
namespace quorvane::util {
template <class T>
class QvPool;
}

namespace quorvane::math {

/// The engine's pooled axis-aligned rectangle of doubles. A rectangle taken with weak goes back to the
/// pool by itself in the first operation that consumes it, after the operation has read it; the
/// rectangle an operation works on is never released by it (copyTo and clone excepted, which
/// consume this rectangle). Every operation that writes a result rectangle reads all its inputs
/// first, so the result may be the rectangle itself. By name, the edges are written through their
/// setters.
class QvRect : public util::IQvPooled, public runtime::Object {
    QV_OBJECT
    /// The left edge.
    double x = 0;
    /// The top edge.
    double y = 0;
    /// The width; negative until abs.
    double width = 0;
    /// The height; negative until abs.
    double height = 0;
    bool _weak = false;
    bool _inPool = false;

    /// A rectangle of its own; get takes one from the pool instead.
    explicit QvRect(double x = 0, double y = 0, double width = 0, double height = 0);
    ~QvRect() override = default;
    QvRect(const QvRect&) = delete;
    QvRect& operator=(const QvRect&) = delete;
    /// Made side by side in a slab (a subclass of another size takes the heap as usual).
    static void* operator new(std::size_t size);
    /// Gives the memory back to the slab.
    static void operator delete(void* block, std::size_t size) noexcept;

    /// The one pool of all rectangles (get_pool reads the same).
    static util::QvPool<QvRect>& _pool();
    /// The pool get and weak take from.
    static util::QvPool<QvRect>& get_pool() { return _pool(); }

    /// A rectangle from the pool, kept until put.
    static QvRect* get(double x = 0, double y = 0, double width = 0, double height = 0);
    /// A rectangle from the pool that goes back by itself once an operation has read it.
    static QvRect* weak(double x = 0, double y = 0, double width = 0, double height = 0);
    /// A rectangle from the pool, its values as they were left.
    static QvRect* getPooled(bool weak = false);

    std::string toString() const override;
    /// Nothing: a rectangle holds nothing to let go.
    void destroy() override;
    void put() override;
    void putWeak() override;

    // --- edges
    /// The left edge.
    double get_left() const { return x; }
    /// Moves the left edge, keeping the right.
    double set_left(double value);
    /// The right edge.
    double get_right() const { return x + width; }
    /// Moves the right edge, keeping the left.
    double set_right(double value);
    /// The top edge.
    double get_top() const { return y; }
    /// Moves the top edge, keeping the bottom.
    double set_top(double value);
    /// The bottom edge.
    double get_bottom() const { return y + height; }
    /// Moves the bottom edge, keeping the top.
    double set_bottom(double value);
    /// Whether the rectangle has no area (a side of 0).
    bool get_isEmpty() const { return width == 0 || height == 0; }

    // --- setting
    /// Sets the four values; answers this rectangle.
    QvRect* set(double x = 0, double y = 0, double width = 0, double height = 0);
    /// Sets the size.
    QvRect* setSize(double width, double height);
    /// Sets the corner.
    QvRect* setPosition(double x, double y);
    /// Sets the edges from two corners.
    QvRect* setBounds(double x1, double y1, double x2, double y2);
    /// Makes negative sides positive, moving the corner so the area stays.
    QvRect* abs();
    /// set, then abs.
    QvRect* setAbs(double x, double y, double width, double height);
    /// Moves the rectangle.
    QvRect* offset(double dx, double dy);
    /// Rounds the four values down.
    QvRect* floor();
    /// Rounds the four values up.
    QvRect* ceil();
    /// Rounds the four values to the nearest.
    QvRect* round();

    // --- copying
    /// Takes another rectangle's values.
    QvRect* copyFrom(QvRect* rect);
    /// Gives this rectangle's values to another, and answers that one.
    QvRect* copyTo(QvRect* rect);
    /// A new rectangle from the pool with the same values.
    QvRect* clone();
    /// Takes a kit rectangle's values.
    QvRect* copyFromFlash(const kit::geom::Rectangle& rect);
    /// The values as a kit rectangle.
    kit::geom::Rectangle copyToFlash();
    /// Gives the values to a kit rectangle.
    kit::geom::Rectangle& copyToFlash(kit::geom::Rectangle& rect);

    // --- tests
    /// Whether the two rectangles share some area.
    bool overlaps(QvRect* rect);
    /// Whether another rectangle lies wholly inside this one.
    bool contains(QvRect* rect);
    /// Whether a point lies inside, edges included.
    bool containsPoint(QvPoint* point);
    /// Whether a point lies inside, edges included.
    bool containsXY(double xPos, double yPos) const;
    /// Whether the four values are the same.
    bool equals(QvRect* rect);

    // --- combining (`union` is spelt union_)
    /// Grows this rectangle to cover another.
    QvRect* union_(QvRect* rect);
    /// Grows this rectangle to cover a point.
    QvRect* unionWithPoint(QvPoint* point);
    /// The rectangle with two points as opposite corners.
    QvRect* fromTwoPoints(QvPoint* point1, QvPoint* point2);
    /// The area two rectangles share (empty when none), into result or a new rectangle.
    QvRect* intersection(QvRect* rect, QvRect* result = nullptr);
    /// Cuts this rectangle to the area it shares with another.
    QvRect* clipTo(QvRect* rect);
    /// The box around this rectangle turned by degrees about a point (its corner by default).
    QvRect* getRotatedBounds(double degrees, QvPoint* origin = nullptr, QvRect* newRect = nullptr);
    /// The centre.
    QvPoint* getMidpoint(QvPoint* point = nullptr);
};

}  // namespace quorvane::math
