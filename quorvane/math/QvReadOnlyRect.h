#pragma once

#include "quorvane/math/QvRect.h"

namespace kit::geom {
class Rectangle;
}

namespace quorvane::math {

/// A read-only view of a rectangle: the rectangle itself handed out through getters only. The
/// operations that change the viewed rectangle forward to QvRect and release weak arguments as it
/// does; they are the view's whole surface, so the view shares the rectangles' pool.
class QvReadOnlyRect {
public:
    QvReadOnlyRect() = delete;

    /// The left edge.
    static double get_x(const QvRect* rect) { return rect->x; }
    /// The top edge.
    static double get_y(const QvRect* rect) { return rect->y; }
    /// The width; negative when the rectangle was set that way and not made abs.
    static double get_width(const QvRect* rect) { return rect->width; }
    /// The height; negative when the rectangle was set that way and not made abs.
    static double get_height(const QvRect* rect) { return rect->height; }
    /// The left edge, x.
    static double get_left(const QvRect* rect) { return rect->x; }
    /// The right edge, x + width.
    static double get_right(const QvRect* rect) { return rect->x + rect->width; }
    /// The top edge, y.
    static double get_top(const QvRect* rect) { return rect->y; }
    /// The bottom edge, y + height.
    static double get_bottom(const QvRect* rect) { return rect->y + rect->height; }
    /// Whether a side is 0; a rectangle of negative sides is not empty.
    static bool get_isEmpty(const QvRect* rect) { return rect->width == 0 || rect->height == 0; }

    /// The rectangles' one pool (QvRect::get_pool).
    static util::QvPool<QvRect>& get_pool() { return QvRect::get_pool(); }
    /// A rectangle from the pool, kept until put (QvRect::get).
    static QvRect* get(double x = 0, double y = 0, double width = 0, double height = 0) {
        return QvRect::get(x, y, width, height);
    }
    /// A rectangle from the pool that goes back by itself once an operation has read it (QvRect::weak).
    static QvRect* weak(double x = 0, double y = 0, double width = 0, double height = 0) {
        return QvRect::weak(x, y, width, height);
    }

    /// The rectangle's destroy, which lets go of nothing; it does not put it back.
    static void destroy(QvRect* rect) { rect->destroy(); }
    /// Sets the size; the corner stays.
    static QvRect* setSize(QvRect* rect, double width, double height) { return rect->setSize(width, height); }
    /// Moves the corner; the size stays.
    static QvRect* setPosition(QvRect* rect, double x, double y) { return rect->setPosition(x, y); }
    /// Sets the four values.
    static QvRect* set(QvRect* rect, double x = 0, double y = 0, double width = 0, double height = 0) {
        return rect->set(x, y, width, height);
    }
    /// The rectangle from (x1, y1) to (x2, y2); a second corner above or left of the first gives
    /// negative sides.
    static QvRect* setBounds(QvRect* rect, double x1, double y1, double x2, double y2) {
        return rect->setBounds(x1, y1, x2, y2);
    }
    /// set, then negative sides made positive with the area kept where it was.
    static QvRect* setAbs(QvRect* rect, double x, double y, double width, double height) {
        return rect->setAbs(x, y, width, height);
    }
    /// setBounds, then negative sides made positive: the box of the two corners in either order.
    static QvRect* setBoundsAbs(QvRect* rect, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 0) {
        return rect->setBounds(x1, y1, x2, y2)->abs();
    }
    /// Takes the source's values; a weak source then goes back to its pool.
    static QvRect* copyFrom(QvRect* rect, QvRect* source) { return rect->copyFrom(source); }
    /// Takes a kit rectangle's values.
    static QvRect* copyFromFlash(QvRect* rect, const kit::geom::Rectangle& source) {
        return rect->copyFromFlash(source);
    }
    /// Grows the rectangle to cover the other too (an empty one counts by its corner); a weak other goes
    /// back to its pool.
    static QvRect* union_(QvRect* rect, QvRect* other) { return rect->union_(other); }
    /// Rounds the four values down to 32-bit whole numbers.
    static QvRect* floor(QvRect* rect) { return rect->floor(); }
    /// Rounds the four values up to 32-bit whole numbers.
    static QvRect* ceil(QvRect* rect) { return rect->ceil(); }
    /// Rounds the four values to whole numbers, halves up.
    static QvRect* round(QvRect* rect) { return rect->round(); }
    /// The box with the two points as opposite corners, in either order; weak points go back to their pool.
    static QvRect* fromTwoPoints(QvRect* rect, QvPoint* point1, QvPoint* point2) {
        return rect->fromTwoPoints(point1, point2);
    }
    /// Grows the rectangle to cover the point; a weak point goes back to its pool.
    static QvRect* unionWithPoint(QvRect* rect, QvPoint* point) { return rect->unionWithPoint(point); }
    /// Moves the rectangle by (dx, dy).
    static QvRect* offset(QvRect* rect, double dx, double dy) { return rect->offset(dx, dy); }
    /// Cuts the rectangle to the area it shares with the other; no shared area gives (0, 0, 0, 0). A weak
    /// other goes back to its pool.
    static QvRect* clipTo(QvRect* rect, QvRect* other) { return rect->clipTo(other); }
};

}  // namespace quorvane::math
