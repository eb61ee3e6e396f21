/*
 * Turns an angle in degrees and a speed into a pooled velocity point.
 */
#include "quorvane/math/QvVelocity.h"

namespace quorvane::math {

QvPoint* QvVelocity::velocityFromAngle(double angle, double speed) {
    double a = std::numbers::pi / 180 * angle;
    return QvPoint::get(std::cos(a) * speed, std::sin(a) * speed);
}

}  // namespace quorvane::math
