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
class QvMouseEvent : public util::IQvDestroyable {
public:
    using Object = std::shared_ptr<QvObject>;
    /// Every callback receives the registered object.
    using Callback = runtime::Callback<void(const Object&)>;
    using Buttons = std::shared_ptr<std::vector<int>>;

    /// Null mouseButtons: the left button only. The sprite is the object when it is one.
    QvMouseEvent(Object object, Callback onMouseDown, Callback onMouseUp, Callback onMouseOver,
                 Callback onMouseOut, bool mouseChildren, bool mouseEnabled, bool pixelPerfect,
                 Buttons mouseButtons);

    /// Clears the object, the callbacks, the sprite and the buttons; the flags stay.
    void destroy() override;

    Object object;
    Callback onMouseDown;
    Callback onMouseUp;
    Callback onMouseClick;
    Callback onMouseDoubleClick;
    Callback onMouseOver;
    Callback onMouseOut;
    Callback onMouseMove;
    Callback onMouseWheel;
    /// False: a hit here ends the hit walk, hiding every registration behind it.
    bool mouseChildren;
    /// False: never hit-tested, so never under the pointer and hiding nothing.
    bool mouseEnabled;
    bool pixelPerfect;
    std::shared_ptr<QvSprite> sprite;
    /// Stored as given (not copied): the buttons whose presses and releases call down and up.
    Buttons mouseButtons;

    /// Set by the plugin front end; the facade below throws while it is null.
    static std::shared_ptr<QvMouseEventManager> globalManager;

    static Object add(const Object& object, Callback onMouseDown = nullptr, Callback onMouseUp = nullptr,
                      Callback onMouseOver = nullptr, Callback onMouseOut = nullptr,
                      bool mouseChildren = false, bool mouseEnabled = true, bool pixelPerfect = true,
                      Buttons mouseButtons = nullptr);
    static Object remove(const Object& object);
    static void removeAll();
    static void reorder();
    static void setMouseDownCallback(const Object& object, Callback callback);
    static void setMouseUpCallback(const Object& object, Callback callback);
    static void setMouseClickCallback(const Object& object, Callback callback);
    static void setMouseDoubleClickCallback(const Object& object, Callback callback);
    static void setMouseOverCallback(const Object& object, Callback callback);
    static void setMouseOutCallback(const Object& object, Callback callback);
    static void setMouseMoveCallback(const Object& object, Callback callback);
    static void setMouseWheelCallback(const Object& object, Callback callback);
    static void setObjectMouseEnabled(const Object& object, bool mouseEnabled);
    static bool isObjectMouseEnabled(const Object& object);
    static void setObjectMouseChildren(const Object& object, bool mouseChildren);
    static bool isObjectMouseChildren(const Object& object);
    static void setObjectMouseButtons(const Object& object, Buttons mouseButtons);

private:
    static QvMouseEventManager& manager();
};

}  // namespace quorvane::input::mouse
