#pragma once

#include <cmath>
#include <numbers>

#include "quorvane/math/QvAngle.h"
#include "quorvane/math/QvMath.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/util/QvDirectionFlags.h"
#include "runtime/Numbers.h"

namespace quorvane {
class QvG;
}

namespace quorvane::math {

/// Motion helpers. computeVelocity is the one-axis step every moving object runs in each update; the
/// rest aim a sprite (any pointer-like handle with x, y, origin, velocity, acceleration, maxVelocity
/// and facing) at a sprite, a point or the mouse (`QvG::mouse`).
class QvVelocity {
public:
    QvVelocity() = delete;

    /// Sets the source's velocity towards dest's reference point at speed pixels per second. A maxTime
    /// in milliseconds above 0 replaces the speed with the whole pixels per second that cover the distance
    /// in that time.
    template <class S, class D>
    static void moveTowardsObject(const S& source, const D& dest, double speed = 60, double maxTime = 0) {
        double a = QvAngle::angleBetween(source, dest);
        if (maxTime > 0) speed = speedForTime(QvMath::distanceBetween(source, dest), maxTime);
        source->velocity->set(std::cos(a) * speed, std::sin(a) * speed);
    }

    /// Stops the source and accelerates it towards dest (pixels per second²), its maxVelocity split over
    /// the axes so that its speed along that line stays within maxSpeed.
    template <class S, class D>
    static void accelerateTowardsObject(const S& source, const D& dest, double acceleration,
                                        double maxSpeed) {
        accelerate(source, QvAngle::angleBetween(source, dest), acceleration, maxSpeed, true);
    }

    /// moveTowardsObject towards the mouse: the direction from the source's screen position, the distance
    /// for maxTime from its reference point, both to the mouse's view position.
    template <class G = ::quorvane::QvG, class S>
    static void moveTowardsMouse(const S& source, double speed = 60, double maxTime = 0) {
        double a = QvAngle::angleBetweenMouse<G>(source);
        if (maxTime > 0) speed = speedForTime(QvMath::distanceToMouse<G>(source), maxTime);
        source->velocity->set(std::cos(a) * speed, std::sin(a) * speed);
    }

    /// accelerateTowardsObject towards the mouse, the direction taken from the source's screen position.
    template <class G = ::quorvane::QvG, class S>
    static void accelerateTowardsMouse(const S& source, double acceleration, double maxSpeed) {
        accelerate(source, QvAngle::angleBetweenMouse<G>(source), acceleration, maxSpeed, true);
    }

    /// A weak target goes back to its pool once its coordinates have been read.
    template <class S>
    static void moveTowardsPoint(const S& source, QvPoint* target, double speed = 60, double maxTime = 0) {
        double refX = source->x + source->origin->x;
        double refY = source->y + source->origin->y;
        double a = std::atan2(target->y - refY, target->x - refX);
        if (maxTime > 0) {
            speed = speedForTime(runtime::toInt(QvMath::vectorLength(refX - target->x, refY - target->y)),
                                 maxTime);
        }
        target->putWeak();
        source->velocity->set(std::cos(a) * speed, std::sin(a) * speed);
    }

    /// accelerateTowardsObject towards a point; a weak target goes back to its pool.
    template <class S>
    static void accelerateTowardsPoint(const S& source, QvPoint* target, double acceleration,
                                       double maxSpeed) {
        accelerate(source, QvAngle::angleBetweenPoint(source, target), acceleration, maxSpeed, true);
    }

    /// A new pooled point (owned by the caller) of that speed in that direction.
    static QvPoint* velocityFromAngle(double angle, double speed);

    /// A new pooled point (owned by the caller) of that speed in the direction the sprite faces.
    template <class S>
    static QvPoint* velocityFromFacing(const S& sprite, double speed) {
        double a = std::numbers::pi / 180 * util::QvDirectionFlags(sprite->facing).degrees();
        return QvPoint::get()->setPolarRadians(speed, a);
    }

    /// Inline: every moving object runs it three times a step.
    static double computeVelocity(double velocity, double acceleration, double drag, double max,
                                  double elapsed) {
        if (acceleration != 0) {
            velocity += acceleration * elapsed;
        } else if (drag != 0) {
            double step = drag * elapsed;
            if (velocity - step > 0) {
                velocity -= step;
            } else if (velocity + step < 0) {
                velocity += step;
            } else {
                velocity = 0;
            }
        }
        if (velocity != 0 && max != 0) {
            if (velocity > max) {
                velocity = max;
            } else if (velocity < -max) {
                velocity = -max;
            }
        }
        return velocity;
    }

    /// Accelerates the source in a direction in radians, maxVelocity split over the axes as in
    /// accelerateTowardsObject; resetVelocity stops it first.
    template <class S>
    static void accelerateFromAngle(const S& source, double radians, double acceleration, double maxSpeed,
                                    bool resetVelocity = true) {
        accelerate(source, radians, acceleration, maxSpeed, resetVelocity);
    }

private:
    /// Whole pixels per second that cover the distance within the time limit, rounded down.
    static double speedForTime(int distance, double maxTime) {
        return runtime::toInt(distance / (maxTime / 1000));
    }

    template <class S>
    static void accelerate(const S& source, double radians, double acceleration, double maxSpeed,
                           bool resetVelocity) {
        double sinA = std::sin(radians);
        double cosA = std::cos(radians);
        if (resetVelocity) source->velocity->set(0, 0);
        source->acceleration->set(cosA * acceleration, sinA * acceleration);
        source->maxVelocity->set(std::abs(cosA) * maxSpeed, std::abs(sinA) * maxSpeed);
    }
};

}  // namespace quorvane::math
