/*
 * Turns an angle into the index of a turned copy and shows that copy; set_angle wraps and rounds,
 * then goes through set_curIndex, which skips the base class's test for being current.
 */
#include "quorvane/animation/QvPrerotatedAnimation.h"

#include <cmath>

#include "quorvane/animation/QvAnimationController.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"

namespace quorvane::animation {

QvPrerotatedAnimation::QvPrerotatedAnimation(QvAnimationController* parent, double baked)
    : QvBaseAnimation(parent, PREROTATED), rotations(runtime::roundToInt(360 / baked)), baked(baked) {
    if (rotations < 1) throw runtime::Error("Mod by 0 Error.");
}

double QvPrerotatedAnimation::set_angle(double degrees) {
    if (std::isnan(degrees)) throw runtime::Error("angle must not be NaN");
    if (rotations < 1) throw runtime::Error("Mod by 0 Error.");
    int w = runtime::toInt(std::floor(std::fmod(degrees, 360.0))) % 360;
    if (w < 0) w += 360;
    int c = runtime::roundToInt(w / baked);
    // Rounding up near a full turn must lead back to copy 0. With baked 22.5 there are 16 copies:
    // -10 wraps to 350, 350 / 22.5 rounds to 16, and 16 % 16 is 0.
    int i = c % rotations;
    if (i != curIndex) set_curIndex(i);
    angle = degrees;
    return degrees;
}

int QvPrerotatedAnimation::set_curIndex(int index) {
    curIndex = index;
    if (parent) parent->set_frameIndex(index);
    return index;
}

std::shared_ptr<QvBaseAnimation> QvPrerotatedAnimation::clone(QvAnimationController* newParent) const {
    return std::make_shared<QvPrerotatedAnimation>(newParent, baked);
}

}  // namespace quorvane::animation
