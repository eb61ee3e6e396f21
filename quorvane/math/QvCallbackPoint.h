#pragma once

#include "quorvane/math/QvBasePoint.h"
#include "runtime/Callback.h"

namespace quorvane::math {

/// A point that reports every change of its coordinates. It is never pooled: put does nothing, and
/// its owner deletes it (destroy only drops the callbacks).
class QvCallbackPoint : public QvBasePoint {
    QV_OBJECT
    /// Called with the point after a setter has written it, whether or not the value changed.
    using PointCallback = runtime::Callback<void(QvBasePoint*)>;

    PointCallback _setXCallback;
    PointCallback _setYCallback;
    PointCallback _setXYCallback;

    /// One callback alone becomes the set-XY callback; otherwise the three are X, Y and XY.
    explicit QvCallbackPoint(PointCallback setXCallback = {}, PointCallback setYCallback = {},
                             PointCallback setXYCallback = {});

    QvBasePoint* set(double x = 0, double y = 0) override;
    double set_x(double value) override;
    double set_y(double value) override;
    void put() override;
    void destroy() override;
};

}  // namespace quorvane::math
