#pragma once

#include <string>

#include "kit/geom/Point.h"

namespace kit::geom {

/// An axis-aligned rectangle: top-left corner and size in pixels. Sizes may be zero or negative;
/// nothing normalises them.
class Rectangle {
public:
    /// Top-left corner and size, in the space of whoever holds the rectangle; a negative size is kept as
    /// given.
    ///@{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    ///@}

    Rectangle() = default;
    /// The rectangle at (x, y) of that size.
    Rectangle(double x, double y, double width, double height) : x(x), y(y), width(width), height(height) {}

    /// The edges: left and top are x and y, right and bottom x + width and y + height.
    ///@{
    double get_left() const { return x; }
    double get_top() const { return y; }
    double get_right() const { return x + width; }
    double get_bottom() const { return y + height; }
    ///@}

    /// Sets all four values; answers this rectangle for chaining.
    Rectangle& setTo(double nx, double ny, double w, double h) {
        x = nx, y = ny, width = w, height = h;
        return *this;
    }
    /// Takes the other's four values.
    void copyFrom(const Rectangle& other) { *this = other; }
    /// A copy, the same as copying the value: it shares nothing with this one.
    Rectangle clone() const { return *this; }
    /// Sets all four values to 0.
    void setEmpty() { x = y = width = height = 0; }
    /// Moves the rectangle; its size stays.
    void offset(double dx, double dy) { x += dx, y += dy; }

    /// Empty when either size is zero or negative (or NaN).
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    /// Left and top edges inside, right and bottom edges outside.
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    /// contains for the point.
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    /// Whether the two share an area of their own; touching edges do not count.
    bool intersects(const Rectangle& other) const { return !intersection(other).isEmpty(); }
    /// The common part; (0, 0, 0, 0) when the two do not overlap.
    Rectangle intersection(const Rectangle& other) const;
    /// The smallest rectangle holding both; an empty rectangle adds nothing.
    Rectangle unionWith(const Rectangle& other) const;
    /// All four values exactly equal (NaN equals nothing).
    bool equals(const Rectangle& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }

    /// "(x=1, y=2, w=3, h=4)", for messages.
    std::string toString() const;

    /// As equals.
    friend bool operator==(const Rectangle& a, const Rectangle& b) { return a.equals(b); }
};

}  // namespace kit::geom
