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
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool _weak = false;
    bool _inPool = false;

    explicit QvRect(double x = 0, double y = 0, double width = 0, double height = 0);
    ~QvRect() override = default;
    QvRect(const QvRect&) = delete;
    QvRect& operator=(const QvRect&) = delete;
    /// Made side by side in a slab (a subclass of another size takes the heap as usual).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    /// The one pool of all rectangles (get_pool reads the same).
    static util::QvPool<QvRect>& _pool();
    static util::QvPool<QvRect>& get_pool() { return _pool(); }

    static QvRect* get(double x = 0, double y = 0, double width = 0, double height = 0);
    static QvRect* weak(double x = 0, double y = 0, double width = 0, double height = 0);
    static QvRect* getPooled(bool weak = false);

    std::string toString() const override;
    void destroy() override;
    void put() override;
    void putWeak() override;

    // --- edges
    double get_left() const { return x; }
    double set_left(double value);
    double get_right() const { return x + width; }
    double set_right(double value);
    double get_top() const { return y; }
    double set_top(double value);
    double get_bottom() const { return y + height; }
    double set_bottom(double value);
    bool get_isEmpty() const { return width == 0 || height == 0; }

    // --- setting
    QvRect* set(double x = 0, double y = 0, double width = 0, double height = 0);
    QvRect* setSize(double width, double height);
    QvRect* setPosition(double x, double y);
    QvRect* setBounds(double x1, double y1, double x2, double y2);
    QvRect* abs();
    QvRect* setAbs(double x, double y, double width, double height);
    QvRect* offset(double dx, double dy);
    QvRect* floor();
    QvRect* ceil();
    QvRect* round();

    // --- copying
    QvRect* copyFrom(QvRect* rect);
    QvRect* copyTo(QvRect* rect);
    QvRect* clone();
    QvRect* copyFromFlash(const kit::geom::Rectangle& rect);
    kit::geom::Rectangle copyToFlash();
    kit::geom::Rectangle& copyToFlash(kit::geom::Rectangle& rect);

    // --- tests
    bool overlaps(QvRect* rect);
    bool contains(QvRect* rect);
    bool containsPoint(QvPoint* point);
    bool containsXY(double xPos, double yPos) const;
    bool equals(QvRect* rect);

    // --- combining (`union` is spelt union_)
    QvRect* union_(QvRect* rect);
    QvRect* unionWithPoint(QvPoint* point);
    QvRect* fromTwoPoints(QvPoint* point1, QvPoint* point2);
    QvRect* intersection(QvRect* rect, QvRect* result = nullptr);
    QvRect* clipTo(QvRect* rect);
    QvRect* getRotatedBounds(double degrees, QvPoint* origin = nullptr, QvRect* newRect = nullptr);
    QvPoint* getMidpoint(QvPoint* point = nullptr);
};

}  // namespace quorvane::math
