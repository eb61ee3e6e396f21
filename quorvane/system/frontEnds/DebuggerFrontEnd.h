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

    /// Does nothing: no layout of the debugger's windows is kept.
    void setLayout(debug::QvDebuggerLayout) {}
    /// Does nothing: no layout of the debugger's windows is kept.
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
    /// Does nothing: addButton makes no button.
    void removeButton(const std::shared_ptr<ui::QvSystemButton>&, bool = true) {}

    /// Neither setter dispatches anything.
    bool set_drawDebug(bool value) { return drawDebug = value; }
    /// Stores whether the overlay counts as shown and answers the value; the overlay's toggle calls it.
    bool set_visible(bool value) { return visible = value; }

    /// Decimals to which debug strings round numbers.
    int precision = 3;
    /// Key codes that show and hide the debugger overlay: F2, the grave accent and the backslash.
    std::vector<int> toggleKeys{113, 192, 220};
    /// Whether debug drawing is on; the overlay's bounds tool is usable only while it is.
    bool drawDebug = false;
    /// For listeners to a change of drawDebug; nothing dispatches it.
    std::shared_ptr<util::QvSignal0> drawDebugChanged;
    /// Dispatched by the overlay's toggle after visible changes; the interaction window follows it.
    std::shared_ptr<util::QvSignal0> visibilityChanged;
    /// Whether the debugger overlay is shown; written through set_visible.
    bool visible = false;
};

}  // namespace quorvane::system::frontEnds
