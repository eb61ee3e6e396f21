/*
 * Forwards tracking requests to the debugger overlay, which is looked up on each call. A profile
 * handed over while there is no overlay is dropped, not kept for later. Both signals are made in
 * the constructor, so listeners can be attached with or without an overlay.
 */
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"

#include "quorvane/system/debug/QvDebuggerOverlay.h"
#include "quorvane/system/debug/watch/Tracker.h"

namespace quorvane::system::frontEnds {

DebuggerFrontEnd::DebuggerFrontEnd()
    : drawDebugChanged(std::make_shared<util::QvSignal0>()),
      visibilityChanged(std::make_shared<util::QvSignal0>()) {}

std::shared_ptr<debug::Window> DebuggerFrontEnd::track(const runtime::Dynamic& object,
                                                       const std::string& windowTitle) {
    debug::QvDebuggerOverlay* overlay = debug::QvDebuggerOverlay::get();
    return overlay ? overlay->track(object, windowTitle) : nullptr;
}

void DebuggerFrontEnd::addTrackerProfile(const std::shared_ptr<debug::watch::TrackerProfile>& profile) {
    if (debug::QvDebuggerOverlay* overlay = debug::QvDebuggerOverlay::get()) overlay->addTrackerProfile(profile);
}

}  // namespace quorvane::system::frontEnds
