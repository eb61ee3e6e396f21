#pragma once

namespace platform::math {

/// An axis-aligned rectangle in window pixels.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double x_, double y_, double width_, double height_)
        : x(x_), y(y_), width(width_), height(height_) {}
};

}  // namespace platform::math
