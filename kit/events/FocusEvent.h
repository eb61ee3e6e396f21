#pragma once

#include "kit/events/Event.h"

namespace kit::display {
class DisplayObject;
}

namespace kit::events {

/// Keyboard focus moving in or out of an object; relatedObject is the other side of the move.
class FocusEvent : public Event {
public:
    /// A focus event of that type; it bubbles by default.
    explicit FocusEvent(std::string type, bool bubbles = true, bool cancelable = false,
                        display::DisplayObject* relatedObject = nullptr, bool shiftKey = false,
                        int keyCode = 0)
        : Event(std::move(type), bubbles, cancelable),
          relatedObject(relatedObject),
          shiftKey(shiftKey),
          keyCode(keyCode) {}

    /// The object the focus goes to (FOCUS_OUT) or comes from (FOCUS_IN); null for the stage.
    display::DisplayObject* relatedObject;
    /// The key that moved the focus and whether Shift was held; the stage's own focus changes send
    /// false and 0.
    ///@{
    bool shiftKey;
    int keyCode;
    ///@}

    /// Sent by the stage when the focus changes: FOCUS_OUT to the object losing it, then FOCUS_IN to the one
    /// gaining it.
    ///@{
    static inline const std::string FOCUS_IN{"focusIn"};
    static inline const std::string FOCUS_OUT{"focusOut"};
    ///@}
};

}  // namespace kit::events
