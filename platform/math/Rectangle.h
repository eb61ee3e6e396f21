#pragma once

namespace platform::math {

/// An axis-aligned rectangle in window pixels.
struct Rectangle {
    /// Left edge.
    double x = 0;
    /// Top edge; y grows downwards.
    double y = 0;
    /// Width, kept as given (a negative one too).
    double width = 0;
    /// Height, kept as given (a negative one too).
    double height = 0;

    Rectangle() = default;
    /// The rectangle at (x_, y_) of that size.
    Rectangle(double x_, double y_, double width_, double height_)
        : x(x_), y(y_), width(width_), height(height_) {}
};

}  // namespace platform::math
