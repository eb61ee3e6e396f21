#pragma once

#include <memory>

#include "quorvane/tweens/QvTween.h"
#include "runtime/Callback.h"

namespace quorvane::tweens::misc {

/// Moves one number from a start value to an end value and hands each value to a function. It
/// acts on no object, so the manager's object queries never match it.
class NumTween : public QvTween {
public:
    /// A tween of the options' kind, ease, callbacks and delays, answering to the manager (none: the
    /// global one); the manager's factories make one.
    explicit NumTween(QvTweenOptionSet* options = nullptr,
                      const std::shared_ptr<QvTweenManager>& manager = nullptr)
        : QvTween(options, manager) {}

    /// Sets the run from fromValue to toValue over duration seconds and starts it; the function, if any,
    /// gets each value.
    NumTween& tween(double fromValue, double toValue, double duration,
                    runtime::Callback<void(double)> tweenFunction = nullptr);
    /// Runs on every update it is given, delays included, so the function sees the held value.
    void update(double elapsed) override;
    /// The base destroy, and drops the function.
    void destroy() override;

    /// The current value, from fromValue to toValue as the progress goes.
    double value = 0;
    runtime::Callback<void(double)> _tweenFunction;
    double _start = 0;
    double _range = 0;
};

}  // namespace quorvane::tweens::misc
