#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quorvane/system/debug/watch/WatchEntryData.h"
#include "runtime/Dynamic.h"

namespace kit::events {
class Event;
}
namespace quorvane::system::debug {
class QvDebugger;
class Window;
}  // namespace quorvane::system::debug
namespace quorvane::system::debug::interaction {
class Interaction;
}
namespace quorvane::system::debug::watch {
class Tracker;
class TrackerProfile;
class Watch;
class WatchEntry;
}  // namespace quorvane::system::debug::watch

namespace quorvane::system::debug {

/// The debugger overlay over a running game, made only for a program that asks for it (the
/// "--debug" option): a `QvDebugger` root in front of the game on the stage holding the "Tools"
/// window, the "Watch" window and a tracker window for each tracked object. It starts hidden; a key
/// of `QvG.debugger.toggleKeys` shows or hides all of it. While it exists, the watch front end and
/// the debugger front end's `track` and `addTrackerProfile` fill its windows; without it they do
/// nothing, and nothing of the debugger reaches the screen.
class QvDebuggerOverlay {
public:
    /// Picks the Watch lines removeWatches removes.
    using LineTest = std::function<bool(const watch::WatchEntry&)>;

    /// The overlay is made when the game object starts its first state, or at once when it already
    /// runs. Later calls do nothing while an overlay exists or is awaited.
    static void enable();
    /// Takes the overlay off the stage and lets it go; the front ends do nothing again.
    static void disable();
    /// Null until made.
    static QvDebuggerOverlay* get();

    ~QvDebuggerOverlay();
    QvDebuggerOverlay(const QvDebuggerOverlay&) = delete;
    QvDebuggerOverlay& operator=(const QvDebuggerOverlay&) = delete;

    /// Whether the overlay is shown: QvG.debugger.visible.
    bool get_visible() const;
    /// Shows or hides the overlay and tells the debugger's listeners (the Tools window puts the
    /// cursor back when it is hidden).
    void toggle();
    /// Once per game update: the tools, then, while shown, the values of every watch and tracker.
    void update();

    /// A line of the Watch window; watching the same thing twice gives two lines.
    void addWatch(std::optional<std::string> displayName, watch::WatchEntryData data);
    /// Removes every Watch line the test picks.
    void removeWatches(const LineTest& test);
    /// A closable window of the object's fields: those of the profile of its class or of the
    /// nearest parent class that has one, else every field the object's class declares. Null for a
    /// value that is no object.
    std::shared_ptr<watch::Tracker> track(const runtime::Dynamic& object, const std::string& title);
    /// A later profile for the same class replaces the earlier one.
    void addTrackerProfile(const std::shared_ptr<watch::TrackerProfile>& profile);

    /// The lines of the Watch window, top to bottom.
    std::vector<std::shared_ptr<watch::WatchEntry>> watchLines() const;
    /// The tracker windows still open, oldest first.
    std::vector<std::shared_ptr<watch::Tracker>> trackers() const;

    /// The overlay's root on the stage, in front of the game; hidden while the overlay is.
    std::shared_ptr<QvDebugger> root;
    /// The "Tools" window: the tools that pick, move, change and track the game's objects.
    std::shared_ptr<interaction::Interaction> tools;
    /// The "Watch" window, which the watch front end fills.
    std::shared_ptr<watch::Watch> watchWindow;

    /// The Watch window's least width in stage pixels; it widens for its lines.
    static constexpr int WATCH_WIDTH = 200;
    /// A tracker window's least width in stage pixels; it widens for its lines.
    static constexpr int TRACKER_WIDTH = 180;

private:
    /// A window and its lines, laid out as one column.
    struct Panel {
        std::shared_ptr<Window> window;
        std::vector<std::shared_ptr<watch::WatchEntry>> lines;
        double width = 0;
        std::size_t rows = 0;
    };

    QvDebuggerOverlay();
    static void build();
    void onKeyDown(kit::events::Event& event);
    void addLine(Panel& panel, std::optional<std::string> displayName, watch::WatchEntryData data);
    void removeLine(Panel& panel, const watch::WatchEntry* line);
    /// Widens the window for its lines; it never narrows while lines stay.
    static void layout(Panel& panel, double minWidth);
    /// Closed trackers leave the overlay.
    void dropClosedTrackers();

    Panel _watch;
    std::vector<Panel> _trackers;
    std::vector<std::shared_ptr<watch::TrackerProfile>> _profiles;
    /// Lines removed since the last update.
    std::vector<std::shared_ptr<watch::WatchEntry>> _retired;
};

}  // namespace quorvane::system::debug
