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

    static constexpr double MIN_VALUE_FLOAT = 5e-324;
    static constexpr double MAX_VALUE_FLOAT = 1.79e+308;
    static constexpr int MIN_VALUE_INT = -2147483647;
    static constexpr int MAX_VALUE_INT = 2147483647;
    static constexpr double SQUARE_ROOT_OF_TWO = 1.41421356237;
    static constexpr double EPSILON = 1e-7;

    static double roundDecimal(double value, int precision);
    static double bound(double value, std::optional<double> min = std::nullopt,
                        std::optional<double> max = std::nullopt);
    static double lerp(double a, double b, double ratio);
    static double getElapsedLerp(double lerp, double elapsed);
    static bool inBounds(double value, std::optional<double> min = std::nullopt,
                         std::optional<double> max = std::nullopt);
    static bool isOdd(double n);
    static bool isEven(double n);
    static int numericComparison(double a, double b);
    static bool pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                   double rectHeight);
    static bool pointInQvRect(double pointX, double pointY, const QvRect* rect);

    template <class G = ::quorvane::QvG>
    static bool mouseInQvRect(bool useWorldCoords, const QvRect* rect) {
        if (rect == nullptr) return true;
        const auto& mouse = G::mouse;
        if (useWorldCoords) return pointInQvRect(mouse->x, mouse->y, rect);
        return pointInQvRect(mouse->viewX, mouse->viewY, rect);
    }

    static bool pointInRectangle(double pointX, double pointY, const kit::geom::Rectangle& rect);
    static int maxAdd(int value, int amount, int max, int min = 0);
    static int wrap(int value, int min, int max);
    static double remapToRange(double value, double start1, double end1, double start2, double end2);
    static double dotProduct(double ax, double ay, double bx, double by);
    static double vectorLength(double dx, double dy);

    template <class A, class B>
    static int distanceBetween(const A& spriteA, const B& spriteB) {
        double dx = (spriteA->x + spriteA->origin->x) - (spriteB->x + spriteB->origin->x);
        double dy = (spriteA->y + spriteA->origin->y) - (spriteB->y + spriteB->origin->y);
        return runtime::toInt(vectorLength(dx, dy));
    }

    template <class A, class B>
    static bool isDistanceWithin(const A& spriteA, const B& spriteB, double distance,
                                 bool includeEqual = false) {
        double dx = (spriteA->x + spriteA->origin->x) - (spriteB->x + spriteB->origin->x);
        double dy = (spriteA->y + spriteA->origin->y) - (spriteB->y + spriteB->origin->y);
        return withinSquared(dx, dy, distance, includeEqual);
    }

    template <class S>
    static int distanceToPoint(const S& sprite, QvPoint* point) {
        double dx = (sprite->x + sprite->origin->x) - point->x;
        double dy = (sprite->y + sprite->origin->y) - point->y;
        point->putWeak();
        return runtime::toInt(vectorLength(dx, dy));
    }

    template <class S>
    static bool isDistanceToPointWithin(const S& sprite, QvPoint* point, double distance,
                                        bool includeEqual = false) {
        double dx = (sprite->x + sprite->origin->x) - point->x;
        double dy = (sprite->y + sprite->origin->y) - point->y;
        point->putWeak();
        return withinSquared(dx, dy, distance, includeEqual);
    }

    template <class G = ::quorvane::QvG, class S>
    static int distanceToMouse(const S& sprite) {
        const auto& mouse = G::mouse;
        double dx = (sprite->x + sprite->origin->x) - mouse->viewX;
        double dy = (sprite->y + sprite->origin->y) - mouse->viewY;
        return runtime::toInt(vectorLength(dx, dy));
    }

    template <class G = ::quorvane::QvG, class S>
    static bool isDistanceToMouseWithin(const S& sprite, double distance, bool includeEqual = false) {
        const auto& mouse = G::mouse;
        double dx = (sprite->x + sprite->origin->x) - mouse->viewX;
        double dy = (sprite->y + sprite->origin->y) - mouse->viewY;
        return withinSquared(dx, dy, distance, includeEqual);
    }

    static int getDecimals(double n);
    static bool equal(double aValueA, double aValueB, double aDiff = EPSILON);
    static int signOf(double n);
    static bool sameSign(double a, double b);
    static double fastSin(double n);
    static double fastCos(double n);
    static double sinh(double n);
    static int maxInt(int a, int b);
    static int minInt(int a, int b);
    static int absInt(int n);
    static double mod(double a, double b);

private:
    static bool withinSquared(double dx, double dy, double distance, bool includeEqual) {
        double distanceSquared = dx * dx + dy * dy;
        if (includeEqual) return distance * distance >= distanceSquared;
        return distance * distance > distanceSquared;
    }
};

}  // namespace quorvane::math
