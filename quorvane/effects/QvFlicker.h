#pragma once

#include <memory>

#include "runtime/Callback.h"

namespace quorvane {
class QvObject;
}

namespace quorvane::effects {

// The flicker's declaration as far as the sprite helpers forward to it.
class QvFlicker {
public:
    using Callback = runtime::Callback<void(QvFlicker*)>;

    static QvFlicker* flicker(const std::shared_ptr<QvObject>& object, double duration = 1,
                              double interval = 0.04, bool endVisibility = true, bool forceRestart = true,
                              const Callback& completionCallback = nullptr,
                              const Callback& progressCallback = nullptr);
    static bool isFlickering(const std::shared_ptr<QvObject>& object);
    static void stopFlickering(const std::shared_ptr<QvObject>& object);
};

}  // namespace quorvane::effects
