/*
 * Turns the kit's loading events into onInit, onUpdate and onLoaded calls. Reaching the stage runs
 * the setup once, reports the bytes so far and only then starts listening for progress and
 * completion. Completion drops those listeners and calls onLoaded, which sends the "unload" event.
 */
#include "quorvane/system/DefaultPreloader.h"

#include "kit/display/LoaderInfo.h"
#include "kit/events/Event.h"
#include "kit/events/ProgressEvent.h"
#include "runtime/Numbers.h"

namespace quorvane::system {

using kit::events::Event;
using kit::events::Listener;
using kit::events::ProgressEvent;

DefaultPreloader::DefaultPreloader() {
    addEventListener(Event::ADDED_TO_STAGE, Listener::bind(this, &DefaultPreloader::onAddedToStage));
}

DefaultPreloader::~DefaultPreloader() = default;

void DefaultPreloader::onAddedToStage(Event&) {
    // Removed first, so being added to the stage again cannot repeat onInit or register the
    // listeners twice.
    removeEventListener(Event::ADDED_TO_STAGE, Listener::bind(this, &DefaultPreloader::onAddedToStage));
    onInit();
    const auto info = get_loaderInfo();
    onUpdate(info ? runtime::toInt(info->bytesLoaded) : 0, info ? runtime::toInt(info->bytesTotal) : 0);
    addEventListener(ProgressEvent::PROGRESS, Listener::bind(this, &DefaultPreloader::onProgress));
    addEventListener(Event::COMPLETE, Listener::bind(this, &DefaultPreloader::onComplete));
}

void DefaultPreloader::onProgress(Event& event) {
    auto& progress = event.as<ProgressEvent>();
    onUpdate(runtime::toInt(progress.bytesLoaded), runtime::toInt(progress.bytesTotal));
}

void DefaultPreloader::onComplete(Event& event) {
    event.preventDefault();
    removeEventListener(ProgressEvent::PROGRESS, Listener::bind(this, &DefaultPreloader::onProgress));
    removeEventListener(Event::COMPLETE, Listener::bind(this, &DefaultPreloader::onComplete));
    onLoaded();
}

// A subclass may override this to delay the end, for instance for a closing animation, and call
// this version when it is finished.
void DefaultPreloader::onLoaded() {
    Event unload(Event::UNLOAD, false, false);
    dispatchEvent(unload);
}

}  // namespace quorvane::system
