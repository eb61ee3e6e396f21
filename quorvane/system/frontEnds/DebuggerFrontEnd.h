#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quorvane/util/QvHorizontalAlign.h"
#include "quorvane/util/QvSignal0.h"
#include "runtime/Callback.h"
#include "runtime/Dynamic.h"

namespace kit::display {
class BitmapData;
}
namespace quorvane::system::debug {
enum class QvDebuggerLayout : int;
class Window;
}  // namespace quorvane::system::debug
namespace quorvane::system::debug::watch {
class TrackerProfile;
}
namespace quorvane::system::ui {
class QvSystemButton;
}

namespace quorvane::system::frontEnds {

// The debugger's settings. The running game never builds the debugger overlay, so this front end
// only keeps values: its layout, button and tracking operations make and open nothing, and its
// change signals are never dispatched by the front end itself.
class DebuggerFrontEnd {
public:
    DebuggerFrontEnd();

    void setLayout(debug::QvDebuggerLayout) {}
    void resetLayout() {}
    // Makes no button: always an empty reference.
    std::shared_ptr<ui::QvSystemButton> addButton(util::QvHorizontalAlign,
                                                  std::shared_ptr<kit::display::BitmapData>,
                                                  runtime::Callback<void()>, bool = false, bool = true) {
        return nullptr;
    }
    // Opens no window: always an empty reference.
    std::shared_ptr<debug::Window> track(const runtime::Dynamic&, const std::string& = {}) { return nullptr; }
    void addTrackerProfile(const std::shared_ptr<debug::watch::TrackerProfile>&) {}
    void removeButton(const std::shared_ptr<ui::QvSystemButton>&, bool = true) {}

    // Neither setter dispatches anything.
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
