/*
 * Drives a loading display through progress, complete and unload events. The constructor listens
 * for "unload", and both ways of ending, the display's own event and the one start() sends, run
 * through onUnload(). Completion needs both start() and the display's removal, in either order.
 */
#include "kit/display/Preloader.h"

#include "kit/Lib.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Sprite.h"
#include "kit/events/ProgressEvent.h"

namespace kit::display {

Preloader::Preloader(std::shared_ptr<Sprite> display) : display_(std::move(display)) {
    if (!display_) return;
    display_->addEventListener(events::Event::UNLOAD, events::Listener::bind(this, &Preloader::onUnload));
    if (kit::Lib::current) kit::Lib::current->addChild(display_);
}

// The listener is bound to this object, so it must not outlive it. The display itself stays on its
// parent.
Preloader::~Preloader() {
    if (display_)
        display_->removeEventListener(events::Event::UNLOAD,
                                      events::Listener::bind(this, &Preloader::onUnload));
}

void Preloader::update(int loaded, int total) {
    if (!display_ || complete_) return;
    events::ProgressEvent progress(events::ProgressEvent::PROGRESS, false, false, loaded, total);
    display_->dispatchEvent(progress);
}

void Preloader::start() {
    if (ready_) return;
    // Set before dispatching, so that an "unload" sent from inside a "complete" handler already
    // finishes.
    ready_ = true;
    if (display_) {
        // onUnload() empties display_ during these dispatches; this copy keeps the sprite alive
        // until both are over.
        std::shared_ptr<Sprite> display = display_;
        events::Event complete(events::Event::COMPLETE, false, true);
        display->dispatchEvent(complete);
        // A display that prevents "complete" stays until it sends "unload".
        if (!complete.isDefaultPrevented()) {
            events::Event unload(events::Event::UNLOAD);
            display->dispatchEvent(unload);
        }
    }
    // Covers a preloader without a display and one unloaded before start().
    if (!display_) finish();
}

void Preloader::onUnload(events::Event&) {
    if (display_) {
        // Emptying display_ first makes a nested "unload" find nothing left to remove.
        std::shared_ptr<Sprite> display = std::move(display_);
        display->removeEventListener(events::Event::UNLOAD,
                                     events::Listener::bind(this, &Preloader::onUnload));
        if (auto* parent = display->get_parent()) parent->removeChild(display.get());
    }
    if (ready_) finish();
}

void Preloader::finish() {
    if (complete_) return;
    // Set before dispatching, so a handler that leads back here cannot dispatch twice.
    complete_ = true;
    onComplete.dispatch();
}

}  // namespace kit::display
