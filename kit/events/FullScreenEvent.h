#pragma once

#include "kit/events/Event.h"

namespace kit::events {

/// The window entering or leaving full screen.
class FullScreenEvent : public Event {
public:
    /// An event of that type with the new state.
    explicit FullScreenEvent(std::string type, bool bubbles = false, bool cancelable = false,
                             bool fullScreen = false, bool interactive = false)
        : Event(std::move(type), bubbles, cancelable), fullScreen(fullScreen), interactive(interactive) {}

    /// Whether the window is full screen now.
    bool fullScreen;
    /// Whether keyboard input works in that state; always true from the window.
    bool interactive;

    /// Sent to the stage when the window enters or leaves full screen.
    static inline const std::string FULL_SCREEN{"fullScreen"};
};

}  // namespace kit::events
