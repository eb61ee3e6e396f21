#pragma once

#include "kit/events/Event.h"

namespace kit::display {
class DisplayObject;
}

namespace kit::events {

/// Keyboard focus moving in or out of an object; relatedObject is the other side of the move.
class FocusEvent : public Event {
public:
    explicit FocusEvent(std::string type, bool bubbles = true, bool cancelable = false,
                        display::DisplayObject* relatedObject = nullptr, bool shiftKey = false,
                        int keyCode = 0)
        : Event(std::move(type), bubbles, cancelable),
          relatedObject(relatedObject),
          shiftKey(shiftKey),
          keyCode(keyCode) {}

    display::DisplayObject* relatedObject;
    bool shiftKey;
    int keyCode;

    static inline const std::string FOCUS_IN{"focusIn"};
    static inline const std::string FOCUS_OUT{"focusOut"};
};

}  // namespace kit::events
