#pragma once

#include <memory>

#include "quorvane/tweens/QvTweenManager.h"

namespace quorvane::tweens {

// Least declaration: only the shared manager that the plugin front end makes.
class QvTween {
public:
    static inline std::shared_ptr<QvTweenManager> globalManager;
};

}  // namespace quorvane::tweens
