#pragma once

namespace platform::math {

/// An axis-aligned rectangle in window pixels.
struct Rectangle {
    /// Left edge.
    double x = 0;
    /// Top edge; y grows downwards.
    double y = 0;
    /// Width; never made positive on its own.
    double width = 0;
    /// Height; never made positive on its own.
    double height = 0;

    Rectangle() = default;
    /// The rectangle at (x_, y_) of that size.
    Rectangle(double x_, double y_, double width_, double height_)
        : x(x_), y(y_), width(width_), height(height_) {}
};

}  // namespace platform::math
