#pragma once

#include <string>

namespace kit::geom {

/// A position or offset in pixels. A plain value: copied freely, never pooled.
class Point {
public:
    /// The coordinates, in the space of whoever holds the point.
    ///@{
    double x = 0;
    double y = 0;
    ///@}

    Point() = default;
    /// The point (x, y).
    Point(double x, double y) : x(x), y(y) {}

    /// Sets both coordinates; answers this point for chaining.
    Point& setTo(double nx, double ny) {
        x = nx;
        y = ny;
        return *this;
    }
    /// Takes the other's coordinates.
    void copyFrom(const Point& other) { x = other.x, y = other.y; }
    /// A copy, the same as copying the value: it shares nothing with this one.
    Point clone() const { return *this; }
    /// Moves the point by (dx, dy).
    void offset(double dx, double dy) { x += dx, y += dy; }
    /// Distance from (0, 0).
    double get_length() const;
    /// Both coordinates exactly equal (NaN equals nothing).
    bool equals(const Point& other) const { return x == other.x && y == other.y; }

    /// "(x=1, y=2)", for messages.
    std::string toString() const;

    /// As equals.
    friend bool operator==(const Point& a, const Point& b) { return a.equals(b); }
};

}  // namespace kit::geom
