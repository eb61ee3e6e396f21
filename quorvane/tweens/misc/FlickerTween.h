#pragma once

#include <memory>

#include "quorvane/tweens/QvTween.h"

namespace quorvane {
class QvBasic;
}

namespace quorvane::tweens::misc {

/// Switches an object's `visible` flag in a fixed period once the delay has passed, and sets the
/// chosen visibility when it ends through onEnd.
class FlickerTween : public QvTween {
public:
    /// Reads "endVisibility", "ratio" and "tweenFunction" before the base options.
    explicit FlickerTween(QvTweenOptionSet* options = nullptr,
                          const std::shared_ptr<QvTweenManager>& manager = nullptr);

    /// A period of 0 or less becomes one update step, with a warning.
    FlickerTween& tween(const std::shared_ptr<QvBasic>& object, double duration, double period);
    /// The base destroy, and lets go of the object; its visibility stays as it is.
    void destroy() override;
    void update(double elapsed) override;
    void onEnd() override;
    bool isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field) override;

    /// Visible when the fraction of the current period is above `ratio`.
    static bool defaultTweenFunction(FlickerTween& tween);

    /// The object whose visible flag flickers.
    std::shared_ptr<QvBasic> basic;
    /// Whether the object is visible at this step; defaultTweenFunction unless the options give one.
    QvFlickerFunction tweenFunction;
    /// The visibility the object is left with at the end of the run.
    bool endVisibility = true;
    /// Seconds of one visible-and-hidden cycle.
    double period = 0.08;
    /// The part of each period, 0 to 1, that the object is hidden, at its start (default function).
    double ratio = 0.5;
};

}  // namespace quorvane::tweens::misc
