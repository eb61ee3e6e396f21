#pragma once

#include "quorvane/animation/QvBaseAnimation.h"

namespace quorvane::animation {

/// Picks, for a sprite whose frames are turned copies of one picture, the copy nearest to an angle.
/// Copy i is frame i of the sprite.
class QvPrerotatedAnimation : public QvBaseAnimation {
public:
    /// The name every pre-rotated animation has.
    static inline const std::string PREROTATED = "prerotated_animation";

    /// A step that leaves no copy (0, negative, NaN or above 720 degrees) is refused with
    /// "Mod by 0 Error." here, before any angle is set.
    QvPrerotatedAnimation(QvAnimationController* parent, double baked);

    /// Throws "angle must not be NaN"; returns the angle given.
    double set_angle(double degrees);
    /// The angle last set, in degrees, as given (not wrapped).
    double get_angle() const { return angle; }
    /// Shows the index through the controller whether or not it has a current animation.
    int set_curIndex(int index) override;
    std::shared_ptr<QvBaseAnimation> clone(QvAnimationController* newParent) const override;

    /// How many turned copies there are: 360 / baked, rounded.
    int rotations;
    /// Degrees between two neighbouring copies.
    double baked;
    /// The angle last set; set it through set_angle, which picks the copy.
    double angle = 0;
};

}  // namespace quorvane::animation
