#pragma once

#include <memory>

#include "quorvane/input/mouse/QvMouseEventManager.h"

namespace quorvane::input::mouse {

// Least declaration: only the shared manager that the plugin front end makes.
class QvMouseEvent {
public:
    static inline std::shared_ptr<QvMouseEventManager> globalManager;
};

}  // namespace quorvane::input::mouse
