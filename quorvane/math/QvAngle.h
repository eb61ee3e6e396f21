#pragma once

#include <cmath>
#include <numbers>

#include "quorvane/math/QvPoint.h"
#include "quorvane/util/QvPooled.h"

namespace quorvane {
class QvG;
}

namespace quorvane::math {

/// Angle helpers. Angles come from atan2(dy, dx) with y growing downwards: 0 points right and
/// positive angles turn towards down. Sprites are taken through any pointer-like handle; a sprite's
/// reference point is its position plus its origin. The mouse helpers read `QvG::mouse`.
class QvAngle {
public:
    QvAngle() = delete;

    /// Factor from radians to degrees (180 / π).
    static double get_TO_DEG() { return 180 / std::numbers::pi; }
    /// Factor from degrees to radians (π / 180).
    static double get_TO_RAD() { return std::numbers::pi / 180; }

    /// Direction of the point (x, y) seen from (0, 0), in radians from -π to π; (0, 0) gives 0.
    static double radiansFromOrigin(double x, double y) { return std::atan2(y, x); }
    /// radiansFromOrigin in degrees, from -180 to 180.
    static double degreesFromOrigin(double x, double y) { return get_TO_DEG() * std::atan2(y, x); }
    /// degreesFromOrigin or radiansFromOrigin, as asDegrees asks.
    static double angleFromOrigin(double x, double y, bool asDegrees = false) {
        return asDegrees ? degreesFromOrigin(x, y) : radiansFromOrigin(x, y);
    }

    /// The same direction within -180 to 180, both ends included (180 stays 180, -180 stays -180).
    /// An infinite angle has no direction and gives NaN.
    static double wrapAngle(double angle);

    /// An angle in radians as degrees.
    static double asDegrees(double radians) { return get_TO_DEG() * radians; }
    /// An angle in degrees as radians.
    static double asRadians(double degrees) { return get_TO_RAD() * degrees; }

    /// Direction from spriteA's reference point to spriteB's, in radians (or degrees); two sprites at
    /// the same point give 0.
    template <class A, class B>
    static double angleBetween(const A& spriteA, const B& spriteB, bool asDegrees = false) {
        double dx = (spriteB->x + spriteB->origin->x) - (spriteA->x + spriteA->origin->x);
        double dy = (spriteB->y + spriteB->origin->y) - (spriteA->y + spriteA->origin->y);
        return fromDelta(dx, dy, asDegrees);
    }

    /// angleBetween in degrees.
    template <class A, class B>
    static double degreesBetween(const A& spriteA, const B& spriteB) {
        return angleBetween(spriteA, spriteB, true);
    }

    /// angleBetween in radians.
    template <class A, class B>
    static double radiansBetween(const A& spriteA, const B& spriteB) {
        return angleBetween(spriteA, spriteB, false);
    }

    /// Direction from the sprite's reference point to the target, in radians (or degrees); a weak target
    /// goes back to its pool.
    template <class S>
    static double angleBetweenPoint(const S& sprite, QvPoint* target, bool asDegrees = false) {
        double dx = target->x - (sprite->x + sprite->origin->x);
        double dy = target->y - (sprite->y + sprite->origin->y);
        target->putWeak();
        return fromDelta(dx, dy, asDegrees);
    }

    /// angleBetweenPoint in degrees.
    template <class S>
    static double degreesBetweenPoint(const S& sprite, QvPoint* target) {
        return angleBetweenPoint(sprite, target, true);
    }

    /// angleBetweenPoint in radians.
    template <class S>
    static double radiansBetweenPoint(const S& sprite, QvPoint* target) {
        return angleBetweenPoint(sprite, target, false);
    }

    /// From the object's screen position (its top-left corner on its default camera) to the mouse's
    /// view position; 0 without an object.
    template <class G = ::quorvane::QvG, class O>
    static double angleBetweenMouse(const O& object, bool asDegrees = false) {
        if (!object) return 0;
        const auto screen = util::pooled(object->getScreenPosition());
        const auto& mouse = G::mouse;
        double dx = mouse->viewX - screen->x;
        double dy = mouse->viewY - screen->y;
        return fromDelta(dx, dy, asDegrees);
    }

    /// angleBetweenMouse in degrees.
    template <class G = ::quorvane::QvG, class O>
    static double degreesBetweenMouse(const O& object) {
        return angleBetweenMouse<G>(object, true);
    }

    /// angleBetweenMouse in radians.
    template <class G = ::quorvane::QvG, class O>
    static double radiansBetweenMouse(const O& object) {
        return angleBetweenMouse<G>(object, false);
    }

private:
    static double fromDelta(double dx, double dy, bool asDegrees) {
        return asDegrees ? get_TO_DEG() * std::atan2(dy, dx) : std::atan2(dy, dx);
    }
};

}  // namespace quorvane::math
