#pragma once

#include <optional>

#include "runtime/Callback.h"

namespace quorvane::tweens {

class QvTween;
namespace misc {
class FlickerTween;
}

using QvTweenCallback = runtime::Callback<void(QvTween&)>;
using QvEaseFunction = runtime::Callback<double(double)>;
using QvFlickerFunction = runtime::Callback<bool(misc::FlickerTween&)>;

/// The options every tween constructor and factory takes. Each field may be absent (a null callback
/// is absent). Passed by pointer: a tween writes the default "type" into the caller's own set.
struct QvTweenOptionSet {
    /// The kind (QvTweenKind); none: REMOVE_AFTER_END, or what the factory says.
    std::optional<int> type;
    /// Shapes the progress (QvEase); none: linear.
    QvEaseFunction ease;
    /// Told when a run starts.
    QvTweenCallback onStart;
    /// Told at every step.
    QvTweenCallback onUpdate;
    /// Told when a run ends.
    QvTweenCallback onComplete;
    /// Seconds before the first run.
    std::optional<double> startDelay;
    /// Seconds between runs of a repeating tween.
    std::optional<double> loopDelay;
    /// Steps a second of the progress; none: every update.
    std::optional<double> framerate;
    /// Read by the flicker tween only.
    std::optional<bool> endVisibility;
    /// The share of the time a flicker shows the object, 0 to 1.
    std::optional<double> ratio;
    /// Decides at each step whether a flicker shows the object.
    QvFlickerFunction tweenFunction;
};

}  // namespace quorvane::tweens

/// Made once, in the tweens' source: a file that sets an ease to a function does not compile the callback's
/// constructor from a function.
extern template class runtime::Callback<double(double)>;
