#pragma once

#include <string>

namespace kit::geom {

/// A position or offset in pixels. A plain value: copied freely, never pooled.
class Point {
public:
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double x, double y) : x(x), y(y) {}

    Point& setTo(double nx, double ny) {
        x = nx;
        y = ny;
        return *this;
    }
    void copyFrom(const Point& other) { x = other.x, y = other.y; }
    Point clone() const { return *this; }
    void offset(double dx, double dy) { x += dx, y += dy; }
    double get_length() const;
    bool equals(const Point& other) const { return x == other.x && y == other.y; }

    std::string toString() const;

    friend bool operator==(const Point& a, const Point& b) { return a.equals(b); }
};

}  // namespace kit::geom
