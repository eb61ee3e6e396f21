#pragma once

#include <cmath>
#include <optional>

#include "quorvane/math/QvPoint.h"
#include "runtime/Numbers.h"

namespace kit::geom {
class Rectangle;
}

namespace quorvane {
class QvG;
}

namespace quorvane::math {

class QvRect;

/// Numeric helpers shared by the whole engine. The helpers that measure sprites take any pointer-like
/// handle to an object with `x`, `y` and an `origin` point; the mouse helpers read `QvG::mouse`.
class QvMath {
public:
    QvMath() = delete;

    /// The smallest positive (subnormal) double.
    static constexpr double MIN_VALUE_FLOAT = 5e-324;
    /// A large finite limit, a little below the largest double.
    static constexpr double MAX_VALUE_FLOAT = 1.79e+308;
    /// The lowest integer limit: -2147483647, one above the 32-bit minimum.
    static constexpr int MIN_VALUE_INT = -2147483647;
    /// The 32-bit maximum.
    static constexpr int MAX_VALUE_INT = 2147483647;
    /// √2 to eleven decimals only, not the full-precision root.
    static constexpr double SQUARE_ROOT_OF_TWO = 1.41421356237;
    /// The tolerance of equal and of the points' and rectangles' equality tests.
    static constexpr double EPSILON = 1e-7;

    /// Rounds to that many decimals, halves toward positive infinity (-2.5 gives -2); 0 or fewer
    /// decimals round to a whole number. Binary representation decides borderline cases (1.005 at 2 gives 1).
    static double roundDecimal(double value, int precision);
    /// Clamps to the limits given; an absent limit does not clamp. Lower is applied first, so with
    /// min > max the result is max.
    static double bound(double value, std::optional<double> min = std::nullopt,
                        std::optional<double> max = std::nullopt);
    /// a + (b - a) · ratio; the ratio is not clamped, so it extrapolates outside 0 to 1.
    static double lerp(double a, double b, double ratio);
    /// Turns a lerp factor tuned for 1/60-second steps into the factor for a step of elapsed seconds,
    /// so easing runs at the same speed at any frame rate; 0 seconds gives 0.
    static double getElapsedLerp(double lerp, double elapsed);
    /// Whether min ≤ value ≤ max, both inclusive; an absent limit always passes.
    static bool inBounds(double value, std::optional<double> min = std::nullopt,
                         std::optional<double> max = std::nullopt);
    /// Whether the value, truncated toward zero, is odd (2.9 is even, -3.5 odd).
    static bool isOdd(double n);
    /// Whether the value, truncated toward zero, is even; NaN counts as even.
    static bool isEven(double n);
    /// -1, 0 or 1 as a sort comparator wants; NaN on either side gives 0.
    static int numericComparison(double a, double b);
    /// Whether the point lies in the rectangle given by its left, top, width and height, all four edges
    /// inclusive.
    static bool pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                   double rectHeight);
    /// pointInCoordinates against the rectangle's box; a weak rectangle is not put back.
    static bool pointInQvRect(double pointX, double pointY, const QvRect* rect);

    /// Whether the mouse is in the rectangle: its world position when useWorldCoords, else its view
    /// position. A null rectangle answers true (no limit).
    template <class G = ::quorvane::QvG>
    static bool mouseInQvRect(bool useWorldCoords, const QvRect* rect) {
        if (rect == nullptr) return true;
        const auto& mouse = G::mouse;
        if (useWorldCoords) return pointInQvRect(mouse->x, mouse->y, rect);
        return pointInQvRect(mouse->viewX, mouse->viewY, rect);
    }

    /// Whether the point lies in a kit rectangle, all four edges inclusive.
    static bool pointInRectangle(double pointX, double pointY, const kit::geom::Rectangle& rect);
    /// value + amount (32-bit, wrapping) clamped to min..max; max is tested first, so with min > max a
    /// large sum still gives max.
    static int maxAdd(int value, int amount, int max, int min = 0);
    /// Wraps the value into min..max, both inclusive, with a period of max - min + 1 (wrap(360, 0, 359) is 0,
    /// wrap(-1, 0, 359) is 359). Throws when the period is 0 (max = min - 1).
    static int wrap(int value, int min, int max);
    /// Maps the value linearly from the range start1..end1 to start2..end2; not clamped, and a source
    /// range of zero width gives an infinity or NaN.
    static double remapToRange(double value, double start1, double end1, double start2, double end2);
    /// The dot product of the vectors (ax, ay) and (bx, by).
    static double dotProduct(double ax, double ay, double bx, double by);
    /// The length of the vector (dx, dy).
    static double vectorLength(double dx, double dy);

    /// Distance in pixels between two sprites' reference points (position plus origin), truncated
    /// toward zero.
    template <class A, class B>
    static int distanceBetween(const A& spriteA, const B& spriteB) {
        double dx = (spriteA->x + spriteA->origin->x) - (spriteB->x + spriteB->origin->x);
        double dy = (spriteA->y + spriteA->origin->y) - (spriteB->y + spriteB->origin->y);
        return runtime::toInt(vectorLength(dx, dy));
    }

    /// Whether two sprites' reference points lie closer than distance (or at it with includeEqual);
    /// compares squares, so no square root is taken.
    template <class A, class B>
    static bool isDistanceWithin(const A& spriteA, const B& spriteB, double distance,
                                 bool includeEqual = false) {
        double dx = (spriteA->x + spriteA->origin->x) - (spriteB->x + spriteB->origin->x);
        double dy = (spriteA->y + spriteA->origin->y) - (spriteB->y + spriteB->origin->y);
        return withinSquared(dx, dy, distance, includeEqual);
    }

    /// Distance in pixels from the sprite's reference point to the point, truncated; a weak point goes back
    /// to its pool.
    template <class S>
    static int distanceToPoint(const S& sprite, QvPoint* point) {
        double dx = (sprite->x + sprite->origin->x) - point->x;
        double dy = (sprite->y + sprite->origin->y) - point->y;
        point->putWeak();
        return runtime::toInt(vectorLength(dx, dy));
    }

    /// isDistanceWithin between the sprite's reference point and the point; a weak point goes back to
    /// its pool.
    template <class S>
    static bool isDistanceToPointWithin(const S& sprite, QvPoint* point, double distance,
                                        bool includeEqual = false) {
        double dx = (sprite->x + sprite->origin->x) - point->x;
        double dy = (sprite->y + sprite->origin->y) - point->y;
        point->putWeak();
        return withinSquared(dx, dy, distance, includeEqual);
    }

    /// Distance in pixels from the sprite's reference point to the mouse's view (not world) position,
    /// truncated.
    template <class G = ::quorvane::QvG, class S>
    static int distanceToMouse(const S& sprite) {
        const auto& mouse = G::mouse;
        double dx = (sprite->x + sprite->origin->x) - mouse->viewX;
        double dy = (sprite->y + sprite->origin->y) - mouse->viewY;
        return runtime::toInt(vectorLength(dx, dy));
    }

    /// isDistanceWithin between the sprite's reference point and the mouse's view position.
    template <class G = ::quorvane::QvG, class S>
    static bool isDistanceToMouseWithin(const S& sprite, double distance, bool includeEqual = false) {
        const auto& mouse = G::mouse;
        double dx = (sprite->x + sprite->origin->x) - mouse->viewX;
        double dy = (sprite->y + sprite->origin->y) - mouse->viewY;
        return withinSquared(dx, dy, distance, includeEqual);
    }

    /// The number of characters after the point in the value's shortest text: 0.125 gives 3, 3 gives 0.
    /// In exponent form the exponent counts too (1.5e-07 gives 5).
    static int getDecimals(double n);
    /// Whether the two differ by at most aDiff.
    static bool equal(double aValueA, double aValueB, double aDiff = EPSILON);
    /// -1 for a negative value, else 1: 0, -0 and NaN give 1.
    static int signOf(double n);
    /// Whether signOf agrees for both, so 0 counts as positive.
    static bool sameSign(double a, double b);
    /// A polynomial sine of an angle in radians, within about 0.0011 of the true one and exact (up to
    /// rounding) at multiples of π/2; for per-frame wobbles where speed matters more than precision.
    static double fastSin(double n);
    /// fastSin of the angle plus π/2, with the same precision.
    static double fastCos(double n);
    /// The hyperbolic sine.
    static double sinh(double n);
    /// The larger of two integers.
    static int maxInt(int a, int b);
    /// The smaller of two integers.
    static int minInt(int a, int b);
    /// The absolute value; -2147483648 stays -2147483648.
    static int absInt(int n);
    /// A floored modulo by |b|: the result lies from 0 up to |b| (mod(-1, 360) is 359, mod(7, -3) is 1).
    /// With b = 0 it gives a back.
    static double mod(double a, double b);

private:
    static bool withinSquared(double dx, double dy, double distance, bool includeEqual) {
        double distanceSquared = dx * dx + dy * dy;
        if (includeEqual) return distance * distance >= distanceSquared;
        return distance * distance > distanceSquared;
    }
};

}  // namespace quorvane::math
