/*
 * Turns watch requests into lines of the debugger overlay and takes them out again. The overlay is
 * looked up on each call and nothing is stored here, so a request made while there is none is
 * dropped, not kept for later. Adding wraps the subject in the data kind that fits it; removing
 * goes through one shared helper that matches first the kind, then the data or the shown name.
 */
#include "quorvane/system/frontEnds/WatchFrontEnd.h"

#include <optional>

#include "quorvane/QvG.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/system/debug/QvDebuggerOverlay.h"
#include "quorvane/system/debug/watch/WatchEntry.h"

namespace quorvane::system::frontEnds {

using debug::QvDebuggerOverlay;
using debug::watch::WatchEntry;
using debug::watch::WatchEntryData;
using runtime::Dynamic;

namespace {

// An empty name is passed on as no name at all, which leaves the overlay to label the line itself.
std::optional<std::string> nameOrNone(const std::string& name) {
    return name.empty() ? std::nullopt : std::optional<std::string>(name);
}

// Removes the overlay's lines of one kind whose name or data the test picks.
template <class Kind, class Test>
void removeLines(Test test) {
    if (QvDebuggerOverlay* overlay = QvDebuggerOverlay::get())
        overlay->removeWatches([&test](const WatchEntry& line) {
            // A line of another kind gives null here and is kept, so a quick line and a function
            // line may share a name without removing each other.
            const Kind* data = line.data.as<Kind>();
            return data && test(*data, line.displayName);
        });
}

}  // namespace

void WatchFrontEnd::add(const Dynamic& object, const std::string& field, const std::string& displayName) {
    if (QvDebuggerOverlay* overlay = QvDebuggerOverlay::get())
        overlay->addWatch(nameOrNone(displayName), WatchEntryData::FIELD{object, field});
}

void WatchFrontEnd::remove(const Dynamic& object, const std::string& field) {
    // Both parts must match: the same field watched on another object stays.
    removeLines<WatchEntryData::FIELD>(
        [&](const WatchEntryData::FIELD& data, const auto&) { return data.object == object && data.field == field; });
}

void WatchFrontEnd::addQuick(const std::string& name, const Dynamic& value) {
    QvDebuggerOverlay* overlay = QvDebuggerOverlay::get();
    if (!overlay) return;
    removeQuick(name);
    // The text is made once, at this call, so a later change of the value shows only after another
    // addQuick.
    overlay->addWatch(name, WatchEntryData::QUICK{value.isString() ? value.asString() : value.toString()});
}

void WatchFrontEnd::removeQuick(const std::string& name) {
    removeLines<WatchEntryData::QUICK>([&](const auto&, const auto& shown) { return shown == name; });
}

void WatchFrontEnd::addExpression(const std::string& expression, const std::string& displayName) {
    if (QvDebuggerOverlay* overlay = QvDebuggerOverlay::get())
        overlay->addWatch(nameOrNone(displayName), WatchEntryData::EXPRESSION{expression, displayName});
}

void WatchFrontEnd::removeExpression(const std::string& expression) {
    // Compares the expression's text, not the display name, so the caller must pass the same
    // string as to addExpression.
    removeLines<WatchEntryData::EXPRESSION>(
        [&](const WatchEntryData::EXPRESSION& data, const auto&) { return data.expression == expression; });
}

void WatchFrontEnd::addFunction(const std::string& name, const Dynamic& function) {
    QvDebuggerOverlay* overlay = QvDebuggerOverlay::get();
    if (!overlay || function.kind() != Dynamic::Kind::Function) return;
    // The lambda holds its own copy of the Dynamic, because the overlay calls it after this method
    // has returned. Unlike addQuick, this does not first remove a line of the same name.
    overlay->addWatch(name, WatchEntryData::FUNCTION{[function] { return function.asFunction()({}); }});
}

void WatchFrontEnd::removeFunction(const std::string& name) {
    removeLines<WatchEntryData::FUNCTION>([&](const auto&, const auto& shown) { return shown == name; });
}

void WatchFrontEnd::addMouse() {
    QvDebuggerOverlay* overlay = QvDebuggerOverlay::get();
    if (!overlay) return;
    removeMouse();
    // Looks up the mouse at each evaluation instead of capturing it, so the line follows a
    // replaced mouse and shows a null value while there is none.
    overlay->addWatch(MOUSE_LINE, WatchEntryData::FUNCTION{[] {
                          if (!QvG::mouse) return Dynamic();
                          return Dynamic(Dynamic(QvG::mouse->x).toString() + ", " +
                                         Dynamic(QvG::mouse->y).toString());
                      }});
}

void WatchFrontEnd::removeMouse() { removeFunction(MOUSE_LINE); }

}  // namespace quorvane::system::frontEnds
