#include "quorvane/math/QvAngle.h"

namespace quorvane::math {

double QvAngle::wrapAngle(double angle) {
    if (angle >= -180 && angle <= 180) return angle;
    // Stepping by whole turns is exact while |angle| < 2^56, so the exact remainder gives the same
    // result as the step loop there, and a defined one beyond it. fmod of an infinity is NaN.
    double turn = std::fmod(angle, 360);
    if (turn == 0) return 0;  // whole turns step down to +0, from either side
    if (turn > 180) return turn - 360;
    if (turn < -180) return turn + 360;
    return turn;
}

}  // namespace quorvane::math
