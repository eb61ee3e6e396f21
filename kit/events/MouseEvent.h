#pragma once

#include <limits>

#include "kit/events/Event.h"

namespace kit::display {
class DisplayObject;
}

namespace kit::events {

/// A mouse event. localX/localY are in the target's own space. stageX/stageY are in stage (window)
/// pixels: when they are left unset (NaN), dispatching on a display object derives them from the local
/// position through the target's transform.
class MouseEvent : public Event {
public:
    /// An event of that type; by default it bubbles, and stageX/stageY are derived at dispatch.
    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false,
                        double localX = std::numeric_limits<double>::quiet_NaN(),
                        double localY = std::numeric_limits<double>::quiet_NaN(),
                        display::DisplayObject* relatedObject = nullptr, bool ctrlKey = false,
                        bool altKey = false, bool shiftKey = false, bool buttonDown = false, int delta = 0)
        : Event(std::move(type), bubbles, cancelable),
          localX(localX),
          localY(localY),
          relatedObject(relatedObject),
          ctrlKey(ctrlKey),
          altKey(altKey),
          shiftKey(shiftKey),
          buttonDown(buttonDown),
          delta(delta) {}

    /// The pointer in the target's own space.
    ///@{
    double localX;
    double localY;
    ///@}
    /// The pointer in stage pixels; NaN until set or derived at dispatch.
    ///@{
    double stageX = std::numeric_limits<double>::quiet_NaN();
    double stageY = std::numeric_limits<double>::quiet_NaN();
    ///@}
    /// The other object of an over/out pair, when the sender knows it; the window sends null.
    display::DisplayObject* relatedObject;
    /// Modifier keys held at a button press or release; false for moves and wheel steps.
    ///@{
    bool ctrlKey;
    bool altKey;
    bool shiftKey;
    ///@}
    /// A button press: true for a down event, false for an up event; a move: the left button is held.
    bool buttonDown;
    int delta;  ///< wheel steps, positive away from the user

    void __beginDispatch(EventDispatcher& target) override;

    /// The types the window sends, to the topmost interactive object under the pointer, all bubbling:
    /// presses and releases of the left (MOUSE_DOWN, MOUSE_UP), middle and right buttons, moves,
    /// wheel steps, and MOUSE_OVER / MOUSE_OUT when the object under the pointer changes.
    ///@{
    static inline const std::string MOUSE_DOWN{"mouseDown"};
    static inline const std::string MOUSE_MOVE{"mouseMove"};
    static inline const std::string MOUSE_OUT{"mouseOut"};
    static inline const std::string MOUSE_OVER{"mouseOver"};
    static inline const std::string MOUSE_UP{"mouseUp"};
    static inline const std::string MOUSE_WHEEL{"mouseWheel"};
    static inline const std::string MIDDLE_MOUSE_DOWN{"middleMouseDown"};
    static inline const std::string MIDDLE_MOUSE_UP{"middleMouseUp"};
    static inline const std::string RIGHT_MOUSE_DOWN{"rightMouseDown"};
    static inline const std::string RIGHT_MOUSE_UP{"rightMouseUp"};
    ///@}
};

}  // namespace kit::events
