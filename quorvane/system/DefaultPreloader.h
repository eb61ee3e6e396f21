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

    virtual void onInit() {}
    /// Sends "unload" (not bubbling, not cancelable).
    virtual void onLoaded();
    virtual void onUpdate(int /*bytesLoaded*/, int /*bytesTotal*/) {}

    void onAddedToStage(kit::events::Event& event);
    void onProgress(kit::events::Event& event);
    /// Prevents the kit's own end, so the display decides when it is done.
    void onComplete(kit::events::Event& event);
};

}  // namespace quorvane::system
