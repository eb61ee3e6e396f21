#pragma once

#include <string>

#include "kit/geom/Point.h"

namespace kit::geom {

/// An axis-aligned rectangle: top-left corner and size in pixels. Sizes may be zero or negative;
/// nothing normalises them.
class Rectangle {
public:
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double x, double y, double width, double height) : x(x), y(y), width(width), height(height) {}

    double get_left() const { return x; }
    double get_top() const { return y; }
    double get_right() const { return x + width; }
    double get_bottom() const { return y + height; }

    Rectangle& setTo(double nx, double ny, double w, double h) {
        x = nx, y = ny, width = w, height = h;
        return *this;
    }
    void copyFrom(const Rectangle& other) { *this = other; }
    Rectangle clone() const { return *this; }
    void setEmpty() { x = y = width = height = 0; }
    void offset(double dx, double dy) { x += dx, y += dy; }

    /// Empty when either size is zero or negative (or NaN).
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    /// Left and top edges inside, right and bottom edges outside.
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool intersects(const Rectangle& other) const { return !intersection(other).isEmpty(); }
    /// The common part; (0, 0, 0, 0) when the two do not overlap.
    Rectangle intersection(const Rectangle& other) const;
    /// The smallest rectangle holding both; an empty rectangle adds nothing.
    Rectangle unionWith(const Rectangle& other) const;
    bool equals(const Rectangle& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }

    std::string toString() const;

    friend bool operator==(const Rectangle& a, const Rectangle& b) { return a.equals(b); }
};

}  // namespace kit::geom
