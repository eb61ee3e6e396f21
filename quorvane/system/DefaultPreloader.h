#pragma once

#include "kit/display/Sprite.h"

namespace kit::events {
class Event;
}

namespace quorvane::system {

/// The base of a loading display: speaks the kit preloader's event protocol and turns it into three
/// operations for subclasses. "unload" from onLoaded tells the kit's preloader that the display may
/// be taken away.
class DefaultPreloader : public kit::display::Sprite {
public:
    DefaultPreloader();
    ~DefaultPreloader() override;

    /// Called once on reaching the stage, before the first onUpdate; a subclass builds its pictures here.
    virtual void onInit() {}
    /// Sends "unload" (not bubbling, not cancelable).
    virtual void onLoaded();
    /// The bytes loaded and the bytes in all: once on reaching the stage (0 and 0 without loader info),
    /// then at each progress event.
    virtual void onUpdate(int /*bytesLoaded*/, int /*bytesTotal*/) {}

    /// Runs once: onInit, the progress so far, then listens for progress and completion.
    void onAddedToStage(kit::events::Event& event);
    /// Hands a progress event's byte counts to onUpdate.
    void onProgress(kit::events::Event& event);
    /// Prevents the kit's own end, so the display decides when it is done.
    void onComplete(kit::events::Event& event);
};

}  // namespace quorvane::system
