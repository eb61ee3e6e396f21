#pragma once

#include <memory>
#include <vector>

#include "quorvane/util/QvSignal0.h"

namespace quorvane::system::frontEnds {

// The debugger's settings. The running game never builds the debugger overlay, so this front end
// only keeps values; its change signals are never dispatched by the front end itself.
class DebuggerFrontEnd {
public:
    DebuggerFrontEnd();

    bool set_drawDebug(bool value) { return drawDebug = value; }
    bool set_visible(bool value) { return visible = value; }

    // Decimals to which debug strings round numbers.
    int precision = 3;
    std::vector<int> toggleKeys{113, 192, 220};
    bool drawDebug = false;
    std::shared_ptr<util::QvSignal0> drawDebugChanged;
    std::shared_ptr<util::QvSignal0> visibilityChanged;
    bool visible = false;
};

}  // namespace quorvane::system::frontEnds
