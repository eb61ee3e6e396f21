#pragma once

#include <memory>

#include "quorvane/text/QvInputTextManager.h"

namespace quorvane::text {

// Least declaration: only the shared manager that the plugin front end makes.
class QvInputText {
public:
    static inline std::shared_ptr<QvInputTextManager> globalManager;
};

}  // namespace quorvane::text
