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

    static double get_x(const QvRect* rect) { return rect->x; }
    static double get_y(const QvRect* rect) { return rect->y; }
    static double get_width(const QvRect* rect) { return rect->width; }
    static double get_height(const QvRect* rect) { return rect->height; }
    static double get_left(const QvRect* rect) { return rect->x; }
    static double get_right(const QvRect* rect) { return rect->x + rect->width; }
    static double get_top(const QvRect* rect) { return rect->y; }
    static double get_bottom(const QvRect* rect) { return rect->y + rect->height; }
    static bool get_isEmpty(const QvRect* rect) { return rect->width == 0 || rect->height == 0; }

    static util::QvPool<QvRect>& get_pool() { return QvRect::get_pool(); }
    static QvRect* get(double x = 0, double y = 0, double width = 0, double height = 0) {
        return QvRect::get(x, y, width, height);
    }
    static QvRect* weak(double x = 0, double y = 0, double width = 0, double height = 0) {
        return QvRect::weak(x, y, width, height);
    }

    static void destroy(QvRect* rect) { rect->destroy(); }
    static QvRect* setSize(QvRect* rect, double width, double height) { return rect->setSize(width, height); }
    static QvRect* setPosition(QvRect* rect, double x, double y) { return rect->setPosition(x, y); }
    static QvRect* set(QvRect* rect, double x = 0, double y = 0, double width = 0, double height = 0) {
        return rect->set(x, y, width, height);
    }
    static QvRect* setBounds(QvRect* rect, double x1, double y1, double x2, double y2) {
        return rect->setBounds(x1, y1, x2, y2);
    }
    static QvRect* setAbs(QvRect* rect, double x, double y, double width, double height) {
        return rect->setAbs(x, y, width, height);
    }
    static QvRect* setBoundsAbs(QvRect* rect, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 0) {
        return rect->setBounds(x1, y1, x2, y2)->abs();
    }
    static QvRect* copyFrom(QvRect* rect, QvRect* source) { return rect->copyFrom(source); }
    static QvRect* copyFromFlash(QvRect* rect, const kit::geom::Rectangle& source) {
        return rect->copyFromFlash(source);
    }
    static QvRect* union_(QvRect* rect, QvRect* other) { return rect->union_(other); }
    static QvRect* floor(QvRect* rect) { return rect->floor(); }
    static QvRect* ceil(QvRect* rect) { return rect->ceil(); }
    static QvRect* round(QvRect* rect) { return rect->round(); }
    static QvRect* fromTwoPoints(QvRect* rect, QvPoint* point1, QvPoint* point2) {
        return rect->fromTwoPoints(point1, point2);
    }
    static QvRect* unionWithPoint(QvRect* rect, QvPoint* point) { return rect->unionWithPoint(point); }
    static QvRect* offset(QvRect* rect, double dx, double dy) { return rect->offset(dx, dy); }
    static QvRect* clipTo(QvRect* rect, QvRect* other) { return rect->clipTo(other); }
};

}  // namespace quorvane::math
