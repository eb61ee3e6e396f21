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

/// The debugger's settings. Unless the program asked for the debugger overlay
/// (system::debug::QvDebuggerOverlay) this front end only keeps values: its layout and button
/// operations make nothing, tracking opens nothing, and its change signals are never dispatched by
/// the front end itself.
class DebuggerFrontEnd {
public:
    DebuggerFrontEnd();

    void setLayout(debug::QvDebuggerLayout) {}
    void resetLayout() {}
    /// Makes no button: always an empty reference.
    std::shared_ptr<ui::QvSystemButton> addButton(util::QvHorizontalAlign,
                                                  std::shared_ptr<kit::display::BitmapData>,
                                                  runtime::Callback<void()>, bool = false, bool = true) {
        return nullptr;
    }
    /// The overlay's tracker window of the object's fields, titled windowTitle (or the object's
    /// class name when it is empty); without an overlay, or for a value that is no object, an empty
    /// reference.
    std::shared_ptr<debug::Window> track(const runtime::Dynamic& object, const std::string& windowTitle = {});
    /// The fields a tracker shows of a class and its subclasses; kept by the overlay only.
    void addTrackerProfile(const std::shared_ptr<debug::watch::TrackerProfile>& profile);
    void removeButton(const std::shared_ptr<ui::QvSystemButton>&, bool = true) {}

    /// Neither setter dispatches anything.
    bool set_drawDebug(bool value) { return drawDebug = value; }
    bool set_visible(bool value) { return visible = value; }

    /// Decimals to which debug strings round numbers.
    int precision = 3;
    std::vector<int> toggleKeys{113, 192, 220};
    bool drawDebug = false;
    std::shared_ptr<util::QvSignal0> drawDebugChanged;
    std::shared_ptr<util::QvSignal0> visibilityChanged;
    bool visible = false;
};

}  // namespace quorvane::system::frontEnds
