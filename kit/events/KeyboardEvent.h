#pragma once

#include "kit/events/Event.h"

namespace kit::events {

/// A key going down or up. keyCode is the kit's key code (never a raw platform code); charCode the
/// character of the key, also with Ctrl held, and the same on key-up as on its key-down.
class KeyboardEvent : public Event {
public:
    explicit KeyboardEvent(std::string type, bool bubbles = true, bool cancelable = false, int charCode = 0,
                           int keyCode = 0, int keyLocation = 0, bool ctrlKey = false, bool altKey = false,
                           bool shiftKey = false)
        : Event(std::move(type), bubbles, cancelable),
          charCode(charCode),
          keyCode(keyCode),
          keyLocation(keyLocation),
          ctrlKey(ctrlKey),
          altKey(altKey),
          shiftKey(shiftKey) {}

    int charCode;
    int keyCode;
    int keyLocation;  ///< 0 standard, 1 left, 2 right, 3 keypad
    bool ctrlKey;
    bool altKey;
    bool shiftKey;

    static inline const std::string KEY_DOWN{"keyDown"};
    static inline const std::string KEY_UP{"keyUp"};
};

}  // namespace kit::events
