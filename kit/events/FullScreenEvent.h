#pragma once

#include "kit/events/Event.h"

namespace kit::events {

/// The window entering or leaving full screen.
class FullScreenEvent : public Event {
public:
    explicit FullScreenEvent(std::string type, bool bubbles = false, bool cancelable = false,
                             bool fullScreen = false, bool interactive = false)
        : Event(std::move(type), bubbles, cancelable), fullScreen(fullScreen), interactive(interactive) {}

    bool fullScreen;
    bool interactive;

    static inline const std::string FULL_SCREEN{"fullScreen"};
};

}  // namespace kit::events
