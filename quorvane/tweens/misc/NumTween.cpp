/*
 * Derives a plain number from the base tween's scale on each update and hands it to an optional
 * function, the start value and range being set before the run starts.
 */
#include "quorvane/tweens/misc/NumTween.h"

#include <utility>

namespace quorvane::tweens::misc {

NumTween& NumTween::tween(double fromValue, double toValue, double duration,
                          runtime::Callback<void(double)> tweenFunction) {
    value = fromValue;
    _start = fromValue;
    _range = toValue - fromValue;
    this->duration = duration;
    _tweenFunction = std::move(tweenFunction);
    start();
    return *this;
}

void NumTween::update(double elapsed) {
    QvTween::update(elapsed);
    // From 10 to 4 the range is -6, so a scale of 0.5 gives 7.
    value = _range * scale + _start;
    if (_tweenFunction) {
        // A copy: the function may destroy this tween while it runs.
        auto function = _tweenFunction;
        function(value);
    }
}

void NumTween::destroy() {
    QvTween::destroy();
    _tweenFunction = nullptr;
}

}  // namespace quorvane::tweens::misc
