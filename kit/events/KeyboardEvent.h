#pragma once

#include "kit/events/Event.h"

namespace kit::events {

/// A key going down or up. keyCode is the kit's key code (never a raw platform code); charCode the
/// character of the key, also with Ctrl held, and the same on key-up as on its key-down.
class KeyboardEvent : public Event {
public:
    /// A key event of that type; it bubbles by default.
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

    /// The character the key gives (Keyboard::__charCode: Shift and Caps Lock applied); 0 for keys without
    /// one.
    int charCode;
    /// The key, a Keyboard code (Keyboard::A, Keyboard::LEFT...).
    int keyCode;
    int keyLocation;  ///< 0 standard, 1 left, 2 right, 3 keypad
    /// Modifier keys held with the key.
    ///@{
    bool ctrlKey;
    bool altKey;
    bool shiftKey;
    ///@}

    /// Sent by the window to the focused object (the stage when none), bubbling: a press (system key repeats
    /// are not sent again) and its release.
    ///@{
    static inline const std::string KEY_DOWN{"keyDown"};
    static inline const std::string KEY_UP{"keyUp"};
    ///@}
};

}  // namespace kit::events
