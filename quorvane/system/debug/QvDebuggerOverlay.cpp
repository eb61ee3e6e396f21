/*
 * Runs the debugger overlay as a single instance that is built at once when a game state exists,
 * or else on the preGameStart signal. The constructor hooks the stage's key presses, which show or
 * hide the root, and the postUpdate signal, which refreshes the windows. The Watch window and the
 * trackers are both Panels, so they share the same code for adding, removing and laying out lines.
 * Removed lines and closed windows are let go in a later update, not in the middle of the click
 * that caused it. The destructor undoes the hooks, because they are bound to the raw overlay.
 */
#include "quorvane/system/debug/QvDebuggerOverlay.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "kit/display/Stage.h"
#include "kit/events/KeyboardEvent.h"
#include "kit/text/TextField.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/system/debug/Icon.h"
#include "quorvane/system/debug/QvDebugger.h"
#include "quorvane/system/debug/Tooltip.h"
#include "quorvane/system/debug/interaction/Interaction.h"
#include "quorvane/system/debug/watch/Tracker.h"
#include "quorvane/system/debug/watch/TrackerProfile.h"
#include "quorvane/system/debug/watch/Watch.h"
#include "quorvane/system/debug/watch/WatchEntry.h"
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/util/QvSignal0.h"
#include "runtime/Class.h"
#include "runtime/Object.h"

namespace quorvane::system::debug {

using kit::events::Event;
using kit::events::KeyboardEvent;
using kit::events::Listener;
using watch::WatchEntry;
using watch::WatchEntryData;

namespace {

// A function-local static, first reached before build() registers its exit handler; exit work runs
// in reverse, so disable() still finds a live pointer.
std::unique_ptr<QvDebuggerOverlay>& instance() {
    static std::unique_ptr<QvDebuggerOverlay> overlay;
    return overlay;
}

// True from the moment enable() adds build() to preGameStart until build() or disable() takes it
// off, so a second enable() cannot add it twice.
bool awaiting = false;

// Where the windows first stand, in stage pixels: the Tools window places itself at (2, 100).
constexpr double WATCH_X = 2, WATCH_Y = 200;
constexpr double TRACKER_X = 270, TRACKER_Y = 100, TRACKER_STEP = 20;
constexpr double LINE_TOP = Window::HEADER_HEIGHT;

}  // namespace

void QvDebuggerOverlay::enable() {
    if (instance() || awaiting) return;
    // A game and stage without a state are not enough: that case waits for the signal too.
    if (QvG::game && QvG::game->get_stage() && QvG::get_state()) {
        build();
        return;
    }
    awaiting = true;
    QvG::signals->preGameStart->add(&QvDebuggerOverlay::build);
}

void QvDebuggerOverlay::disable() {
    if (awaiting && QvG::signals) QvG::signals->preGameStart->remove(&QvDebuggerOverlay::build);
    awaiting = false;
    instance().reset();
}

QvDebuggerOverlay* QvDebuggerOverlay::get() { return instance().get(); }

// The game's first state is about to be made: its `create` may already watch and track.
void QvDebuggerOverlay::build() {
    // Taken off so that a later game start does not call it again. When enable() calls directly,
    // awaiting is false and there is nothing to take off.
    if (awaiting) QvG::signals->preGameStart->remove(&QvDebuggerOverlay::build);
    awaiting = false;
    // Without a stage it gives up, but awaiting is already cleared, so enable() can be called
    // again.
    if (instance() || !QvG::get_stage()) return;
    // The constructor is private, which rules out std::make_unique.
    instance().reset(new QvDebuggerOverlay());
    // Made after the engine's own exit handler, so gone before the engine lets go of its globals.
    static const bool releaseAtExit = std::atexit(&QvDebuggerOverlay::disable) == 0;
    (void)releaseAtExit;
}

QvDebuggerOverlay::QvDebuggerOverlay() {
    kit::display::Stage* stage = QvG::get_stage();
    root = std::make_shared<QvDebugger>();
    root->set_visible(false);
    Tooltip::init(root);
    tools = interaction::Interaction::make(root.get());
    root->addChild(tools);
    watchWindow = watch::Watch::make("Watch", Icon::watch, WATCH_WIDTH, LINE_TOP + WatchEntry::TEXT_HEIGHT, false);
    watchWindow->reposition(WATCH_X, WATCH_Y);
    root->addChild(watchWindow);
    // Shares the window with watchWindow; addLine and removeLine compare against this pointer to
    // tell the Watch panel from a tracker.
    _watch.window = watchWindow;
    // The panel starts with 0 rows and layout counts at least 1, so this first call does size the
    // window.
    layout(_watch, WATCH_WIDTH);
    // In front of the game: the program's root display object is the stage's first child.
    stage->addChild(root);
    stage->addEventListener(KeyboardEvent::KEY_DOWN, Listener::bind(this, &QvDebuggerOverlay::onKeyDown));
    QvG::signals->postUpdate->add(util::QvSignal0::Listener::bind(this, &QvDebuggerOverlay::update));
}

QvDebuggerOverlay::~QvDebuggerOverlay() {
    if (QvG::signals)
        QvG::signals->postUpdate->remove(util::QvSignal0::Listener::bind(this, &QvDebuggerOverlay::update));
    if (auto* stage = root->get_stage()) {
        stage->removeEventListener(KeyboardEvent::KEY_DOWN, Listener::bind(this, &QvDebuggerOverlay::onKeyDown));
        stage->removeChild(root);
    }
    // Hidden first, so the Tools window gives the cursor and the engine's mouse back.
    if (QvG::debugger && QvG::debugger->visible && QvG::mouse) toggle();
    // Lines go before the window that holds them, and the tools go after toggle() above, whose
    // signal the Tools window still has to hear.
    for (auto& line : _watch.lines) line->destroy();
    _watch.window->destroy();
    for (auto& panel : _trackers) {
        for (auto& line : panel.lines) line->destroy();
        panel.window->destroy();
    }
    tools->destroy();
    Tooltip::_tooltips.clear();
    // The container is static and would otherwise keep the root alive after the overlay; one set
    // by somebody else is left alone.
    if (Tooltip::_container == root) Tooltip::_container = nullptr;
}

bool QvDebuggerOverlay::get_visible() const { return QvG::debugger->visible; }

// Both visible flags change before the dispatch, so listeners already see the new state.
void QvDebuggerOverlay::toggle() {
    const bool shown = !QvG::debugger->visible;
    QvG::debugger->set_visible(shown);
    root->set_visible(shown);
    QvG::debugger->visibilityChanged->dispatch();
}

void QvDebuggerOverlay::onKeyDown(Event& event) {
    const auto* key = dynamic_cast<const KeyboardEvent*>(&event);
    if (!key) return;
    const auto& keys = QvG::debugger->toggleKeys;
    if (std::find(keys.begin(), keys.end(), key->keyCode) != keys.end()) toggle();
}

void QvDebuggerOverlay::update() {
    // Frees lines removed before this update, whose clicks are over by now.
    _retired.clear();
    tools->update();
    dropClosedTrackers();
    // The tools and closed trackers are handled even while hidden; values are not, so after
    // showing they stay old until the next update.
    if (!QvG::debugger->visible) return;
    for (auto& line : _watch.lines) line->updateValue();
    layout(_watch, WATCH_WIDTH);
    for (auto& panel : _trackers) {
        for (auto& line : panel.lines) line->updateValue();
        layout(panel, TRACKER_WIDTH);
    }
}

void QvDebuggerOverlay::addLine(Panel& panel, std::optional<std::string> displayName, WatchEntryData data) {
    auto line = std::make_shared<WatchEntry>(std::move(displayName), std::move(data));
    // Filled before the layout below, so the first measurement sees the real value.
    line->updateValue();
    // The listener remembers the window, not the Panel: _trackers moves its panels when it grows
    // or erases, and a Panel reference would dangle.
    Window* window = panel.window.get();
    // Captures the raw line, since a shared pointer held by the line's own signal would keep the
    // line alive.
    line->onRemove->add(util::QvSignal0::Listener([this, window, raw = line.get()] {
        if (window == _watch.window.get()) {
            removeLine(_watch, raw);
            return;
        }
        for (auto& tracker : _trackers)
            if (tracker.window.get() == window) removeLine(tracker, raw);
    }));
    panel.window->addChild(line);
    panel.lines.push_back(std::move(line));
    layout(panel, panel.window == _watch.window ? WATCH_WIDTH : TRACKER_WIDTH);
}

void QvDebuggerOverlay::removeLine(Panel& panel, const WatchEntry* line) {
    auto it = std::find_if(panel.lines.begin(), panel.lines.end(),
                           [line](const auto& held) { return held.get() == line; });
    // A line already removed is not found, so a repeated removal does nothing.
    if (it == panel.lines.end()) return;
    // Kept until the next update: the line's own remove button may be in the middle of its click.
    const std::shared_ptr<WatchEntry> gone = *it;
    _retired.push_back(gone);
    panel.lines.erase(it);
    gone->destroy();
    if (gone->get_parent()) gone->get_parent()->removeChild(gone.get());
    // Forgets the old width so that layout may narrow the window. If a long line had made it 260
    // wide and the rest need 210, keeping 260 would leave it there.
    panel.width = 0;
    layout(panel, panel.window == _watch.window ? WATCH_WIDTH : TRACKER_WIDTH);
}

void QvDebuggerOverlay::layout(Panel& panel, double minWidth) {
    double nameWidth = 0, valueWidth = 0;
    for (const auto& line : panel.lines) {
        nameWidth = std::max(nameWidth, line->nameText->get_width());
        valueWidth = std::max(valueWidth, line->getMinWidth());
    }
    // Including the current width stops the window from shrinking and growing as values change
    // length between updates.
    const double width = std::max({minWidth, panel.width, nameWidth + WatchEntry::GUTTER + valueWidth});
    double y = LINE_TOP;
    for (const auto& line : panel.lines) {
        line->set_y(y);
        line->updateSize(nameWidth, width);
        y += WatchEntry::TEXT_HEIGHT;
    }
    // An empty window keeps the height of one line.
    const std::size_t rows = std::max<std::size_t>(1, panel.lines.size());
    // Runs on each update while shown, so the window is resized only when its width or row count
    // differs.
    if (width == panel.width && rows == panel.rows) return;
    panel.width = width;
    panel.rows = rows;
    panel.window->resize(width, LINE_TOP + static_cast<double>(rows) * WatchEntry::TEXT_HEIGHT);
}

void QvDebuggerOverlay::addWatch(std::optional<std::string> displayName, WatchEntryData data) {
    addLine(_watch, std::move(displayName), std::move(data));
}

void QvDebuggerOverlay::removeWatches(const LineTest& test) {
    // Collected first, because removeLine erases from the list that the loop walks.
    std::vector<const WatchEntry*> picked;
    for (const auto& line : _watch.lines)
        if (test(*line)) picked.push_back(line.get());
    for (const WatchEntry* line : picked) removeLine(_watch, line);
}

std::shared_ptr<watch::Tracker> QvDebuggerOverlay::track(const runtime::Dynamic& object, const std::string& title) {
    // A null instance is turned away as well as a value that is no object.
    if (!object.isInstance() || !object.asInstance()) return nullptr;
    const runtime::Class& objectClass = object.asInstance()->getClass();
    std::vector<std::string> fields = object.asInstance()->fieldNames();
    // The profile of the class itself wins over one of a parent class.
    const watch::TrackerProfile* best = nullptr;
    for (const auto& profile : _profiles) {
        if (!profile->objectClass || !profile->variables || !objectClass.isSubclassOf(*profile->objectClass)) continue;
        // Each match must derive from the best so far to replace it. With profiles for a parent
        // and its child class, an object of the child gets the child's, whichever was added first.
        if (!best || profile->objectClass->isSubclassOf(*best->objectClass)) best = profile.get();
    }
    if (best) fields = *best->variables;

    // Cascades new windows: with 3 open the offset is 60, placing the next at (330, 160); with 10
    // open it is back to 0.
    const double offset = TRACKER_STEP * static_cast<double>(_trackers.size() % 10);
    auto window = watch::Tracker::make(title.empty() ? objectClass.name() : title, Icon::watch, TRACKER_WIDTH,
                                       LINE_TOP + WatchEntry::TEXT_HEIGHT, false, std::nullopt, true);
    window->reposition(TRACKER_X + offset, TRACKER_Y + offset);
    root->addChild(window);
    // Stored before its lines are added, because a line's remove listener looks for its panel in
    // _trackers.
    _trackers.push_back(Panel{window, {}, 0, 0});
    for (const std::string& field : fields) addLine(_trackers.back(), field, WatchEntryData::FIELD{object, field});
    // Matters when there are no fields: addLine never ran, so nothing has laid the panel out yet.
    layout(_trackers.back(), TRACKER_WIDTH);
    return window;
}

void QvDebuggerOverlay::addTrackerProfile(const std::shared_ptr<watch::TrackerProfile>& profile) {
    if (!profile) return;
    // Trackers already open keep their lines, since track() reads the profiles only when it makes
    // a window.
    std::erase_if(_profiles, [&profile](const auto& held) { return held->objectClass == profile->objectClass; });
    _profiles.push_back(profile);
}

void QvDebuggerOverlay::dropClosedTrackers() {
    // A window closed through its button has let go of its parts (and of its size limits).
    for (std::size_t i = 0; i < _trackers.size();) {
        Panel& panel = _trackers[i];
        if (panel.window->minSize) {
            // Moves on only past a kept panel. Erasing index 1 of three shifts the third into its
            // place, and that one must be tested next.
            ++i;
            continue;
        }
        for (auto& line : panel.lines) line->destroy();
        if (panel.window->get_parent()) panel.window->get_parent()->removeChild(panel.window.get());
        _trackers.erase(_trackers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

std::vector<std::shared_ptr<watch::WatchEntry>> QvDebuggerOverlay::watchLines() const { return _watch.lines; }

std::vector<std::shared_ptr<watch::Tracker>> QvDebuggerOverlay::trackers() const {
    std::vector<std::shared_ptr<watch::Tracker>> out;
    // The cast holds because track() alone fills _trackers, with windows made as Tracker.
    for (const auto& panel : _trackers) out.push_back(std::static_pointer_cast<watch::Tracker>(panel.window));
    return out;
}

}  // namespace quorvane::system::debug
