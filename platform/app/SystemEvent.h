#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/KeyCode.h"

namespace platform::app {

/// One event of the system as the layers above see it, translated from the window system's own by
/// the application: what happened, the window it concerns (0 for none) and the details of its kind.
struct SystemEvent {
    /// What happened; the fields below that matter depend on it.
    enum class Type {
        Other,  ///< an event no layer above reads
        Quit,
        WindowResized,
        WindowFocusGained,
        WindowFocusLost,
        WindowPointerLeft,
        WindowClose,
        KeyDown,
        KeyUp,
        TextInput,
        MouseMove,
        MouseDown,
        MouseUp,
        MouseWheel,
        ControllerAdded,
        ControllerRemoved,
        ControllerButtonDown,
    };

    /// Mouse buttons, as the window system numbers them.
    ///@{
    static constexpr int LEFT_BUTTON = 1;
    static constexpr int MIDDLE_BUTTON = 2;
    static constexpr int RIGHT_BUTTON = 3;
    ///@}

    /// What happened.
    Type type = Type::Other;
    /// The window the event concerns, as ui::Window::id answers; 0 for none (Quit, controllers).
    std::uint32_t windowId = 0;
    /// Keys: the key and the modifiers with it, and whether it is the system's key repeat. Mouse
    /// buttons: the modifiers held at the time.
    ///@{
    ui::KeyCode key = 0;
    ui::KeyModifier modifiers;
    bool repeat = false;
    ///@}
    /// The pointer in window coordinates (motion and buttons).
    ///@{
    int x = 0;
    int y = 0;
    ///@}
    /// The button pressed or released: LEFT_BUTTON, MIDDLE_BUTTON, RIGHT_BUTTON or another number; for
    /// ControllerButtonDown the controller's button as ui::GameController numbers it.
    int button = 0;
    /// Motion with the left button held.
    bool leftButtonHeld = false;
    /// Wheel steps away from the user, whatever the system's scrolling direction setting.
    int wheelDelta = 0;
    /// Typed text, UTF-8.
    std::string text;
    /// The controller an event of ControllerRemoved or ControllerButtonDown concerns
    /// (GameController::instanceId).
    int controllerId = 0;
};

}  // namespace platform::app
