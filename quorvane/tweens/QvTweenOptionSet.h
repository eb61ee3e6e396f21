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
    std::optional<int> type;
    QvEaseFunction ease;
    QvTweenCallback onStart;
    QvTweenCallback onUpdate;
    QvTweenCallback onComplete;
    std::optional<double> startDelay;
    std::optional<double> loopDelay;
    std::optional<double> framerate;
    /// Read by the flicker tween only.
    std::optional<bool> endVisibility;
    std::optional<double> ratio;
    QvFlickerFunction tweenFunction;
};

}  // namespace quorvane::tweens
