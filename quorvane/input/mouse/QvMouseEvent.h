#pragma once

#include <memory>
#include <vector>

#include "quorvane/util/IQvDestroyable.h"
#include "runtime/Callback.h"

namespace quorvane {
class QvObject;
class QvSprite;
}  // namespace quorvane

namespace quorvane::input::mouse {

class QvMouseEventManager;

/// One object's registration for mouse callbacks, and the static facade over `globalManager`.
///
/// The manager is a plugin, updated in every step whatever state or sub-state is open: a state's
/// registrations take presses under an open sub-state unless a registration of the sub-state hides
/// them (mouseChildren false, registered later); \ref pausing shows a pause that does so.
///
/// In an update step the manager runs after the input managers and before the current state's
/// update (\ref update_step): the callbacks find the state as its last update left it. In the step
/// of a release, onMouseUp, onMouseClick and onMouseDoubleClick run before the state's update reads
/// the release, so a card the state drops on a release is still held in a double-click handler.
class QvMouseEvent : public util::IQvDestroyable {
public:
    /// The registered object; a registration holds it alive until removed.
    using Object = std::shared_ptr<QvObject>;
    /// Every callback receives the registered object.
    using Callback = runtime::Callback<void(const Object&)>;
    /// Mouse button ids (MOUSE_LEFT, MOUSE_MIDDLE, MOUSE_RIGHT), shared with the caller as given.
    using Buttons = std::shared_ptr<std::vector<int>>;

    /// Null mouseButtons: the left button only. The sprite is the object when it is one.
    QvMouseEvent(Object object, Callback onMouseDown, Callback onMouseUp, Callback onMouseOver,
                 Callback onMouseOut, bool mouseChildren, bool mouseEnabled, bool pixelPerfect,
                 Buttons mouseButtons);

    /// Clears the object, the callbacks, the sprite and the buttons; the flags stay.
    void destroy() override;

    /// The object hit-tested through its cameras; null after destroy.
    Object object;
    /// A watched button (mouseButtons) went down over the registration, tested where the press
    /// happened (the pointer may have moved on by the update); one call per such button.
    Callback onMouseDown;
    /// The same for a watched button going up, tested where the release happened.
    Callback onMouseUp;
    /// The left button went down over the object and came up over it.
    Callback onMouseClick;
    /// A second click within the manager's maxDoubleClickDelay of the first, called after onMouseClick.
    Callback onMouseDoubleClick;
    /// The registration came under the pointer.
    Callback onMouseOver;
    /// The registration is no longer under the pointer, or its object stopped existing or being visible.
    Callback onMouseOut;
    /// The pointer moved while the registration is under it.
    Callback onMouseMove;
    /// The wheel turned while the registration is under the pointer.
    Callback onMouseWheel;
    /// False: a hit here ends the hit walk, hiding every registration behind it.
    bool mouseChildren;
    /// False: never hit-tested, so never under the pointer and hiding nothing.
    bool mouseEnabled;
    /// True: a sprite is hit by its pixels (alpha at least 1) rather than its box.
    bool pixelPerfect;
    /// The object when it is a sprite, else null; fixed at construction, used by the pixel test.
    std::shared_ptr<QvSprite> sprite;
    /// Stored as given (not copied): the buttons whose presses and releases call down and up.
    Buttons mouseButtons;

    /// Set by the plugin front end; the facade below throws while it is null.
    static std::shared_ptr<QvMouseEventManager> globalManager;

    /// Registers the object with globalManager (QvMouseEventManager::add): returns it; throws for null.
    static Object add(const Object& object, Callback onMouseDown = nullptr, Callback onMouseUp = nullptr,
                      Callback onMouseOver = nullptr, Callback onMouseOut = nullptr,
                      bool mouseChildren = false, bool mouseEnabled = true, bool pixelPerfect = true,
                      Buttons mouseButtons = nullptr);
    /// Takes every registration of the object off; returns the object.
    static Object remove(const Object& object);
    /// Drops every registration; the engine does so before each state switch too.
    static void removeAll();
    /// Rebuilds the hit order from the current state's member tree, last drawn first.
    static void reorder();
    /// Replaces one callback of the object's registration (null clears it); nothing without one.
    ///@{
    static void setMouseDownCallback(const Object& object, Callback callback);
    static void setMouseUpCallback(const Object& object, Callback callback);
    static void setMouseClickCallback(const Object& object, Callback callback);
    static void setMouseDoubleClickCallback(const Object& object, Callback callback);
    static void setMouseOverCallback(const Object& object, Callback callback);
    static void setMouseOutCallback(const Object& object, Callback callback);
    static void setMouseMoveCallback(const Object& object, Callback callback);
    static void setMouseWheelCallback(const Object& object, Callback callback);
    ///@}
    /// Sets mouseEnabled of the object's registration; nothing without one.
    static void setObjectMouseEnabled(const Object& object, bool mouseEnabled);
    /// mouseEnabled of the object's registration; false without one.
    static bool isObjectMouseEnabled(const Object& object);
    /// Sets mouseChildren and moves the registration to its place in the hit order; nothing without one.
    static void setObjectMouseChildren(const Object& object, bool mouseChildren);
    /// mouseChildren of the object's registration; throws when it has none.
    static bool isObjectMouseChildren(const Object& object);
    /// Stores that very list (not a copy) as the buttons watched for down and up; nothing without a
    /// registration.
    static void setObjectMouseButtons(const Object& object, Buttons mouseButtons);

private:
    static QvMouseEventManager& manager();
};

}  // namespace quorvane::input::mouse
