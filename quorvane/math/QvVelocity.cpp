#include "quorvane/math/QvVelocity.h"

namespace quorvane::math {

QvPoint* QvVelocity::velocityFromAngle(double angle, double speed) {
    double a = std::numbers::pi / 180 * angle;
    return QvPoint::get(std::cos(a) * speed, std::sin(a) * speed);
}

double QvVelocity::computeVelocity(double velocity, double acceleration, double drag, double max,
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

}  // namespace quorvane::math
