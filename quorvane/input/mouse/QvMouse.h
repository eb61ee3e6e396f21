#pragma once

#include <memory>
#include <string>
#include <variant>

#include "quorvane/input/IQvInputManager.h"
#include "quorvane/input/QvPointer.h"
#include "quorvane/input/mouse/QvMouseButton.h"
#include "runtime/Object.h"

namespace kit::display {
class Bitmap;
class BitmapData;
class DisplayObject;
class Sprite;
}  // namespace kit::display
namespace kit::events {
class Event;
}

namespace quorvane::system::replay {
class MouseRecord;
}

namespace quorvane::input::mouse {

/// The engine's mouse (QvG::mouse): a pointer with three buttons, a wheel and a cursor. Buttons and
/// wheel come from the stage's events between steps (nothing is heard without a stage); the position
/// from the game object's mouse position once per update. The cursor is either the system one or a
/// software image in `cursorContainer` that follows the pointer.
class QvMouse : public QvPointer, public IQvInputManager {
public:
    /// What `load` shows: the default image, a class made with no arguments, bitmap data or the id
    /// of an image asset.
    using Graphic = std::variant<std::monostate, const runtime::Class*,
                                 std::shared_ptr<kit::display::BitmapData>, std::string>;

    explicit QvMouse(std::shared_ptr<kit::display::Sprite> cursorContainer);
    ~QvMouse() override;
    QvMouse(const QvMouse&) = delete;
    QvMouse& operator=(const QvMouse&) = delete;

    void update() override;
    /// Buttons back to released at once; positions, wheel and cursor stay.
    void reset() override;
    void onFocus() override;
    void onFocusLost() override;
    void destroy() override;
    void onMouseWheel(kit::events::Event& event);
    /// Right and middle are released; the left button is not.
    void onMouseLeave(kit::events::Event& event);
    /// Null when game position, left status and wheel are as last recorded.
    std::shared_ptr<system::replay::MouseRecord> record();
    void playback(const system::replay::MouseRecord& record);

    /// The cursor.
    void load(const Graphic& graphic = {}, double scale = 1, int xOffset = 0, int yOffset = 0);
    void unload();
    void showCursor();
    void hideCursor();
    void showSystemCursor();
    void hideSystemCursor();
    void onGameStart();
    bool set_visible(bool value);
    bool set_useSystemCursor(bool value);

    bool get_justMoved() const { return x != _prevX || y != _prevY; }
    int get_deltaX() const { return x - _prevX; }
    int get_deltaY() const { return y - _prevY; }
    int get_deltaScreenX() const { return viewX - _prevViewX; }
    int get_deltaScreenY() const { return viewY - _prevViewY; }
    int get_deltaViewX() const { return viewX - _prevViewX; }
    int get_deltaViewY() const { return viewY - _prevViewY; }
    bool get_pressed() const { return _leftButton->get_pressed(); }
    bool get_justPressed() const { return _leftButton->get_justPressed(); }
    bool get_released() const { return _leftButton->get_released(); }
    bool get_justReleased() const { return _leftButton->get_justReleased(); }
    int get_justPressedTimeInTicks() const { return _leftButton->justPressedTimeInTicks; }
    bool get_pressedRight() const { return _rightButton->get_pressed(); }
    bool get_justPressedRight() const { return _rightButton->get_justPressed(); }
    bool get_releasedRight() const { return _rightButton->get_released(); }
    bool get_justReleasedRight() const { return _rightButton->get_justReleased(); }
    int get_justPressedTimeInTicksRight() const { return _rightButton->justPressedTimeInTicks; }
    bool get_pressedMiddle() const { return _middleButton->get_pressed(); }
    bool get_justPressedMiddle() const { return _middleButton->get_justPressed(); }
    bool get_releasedMiddle() const { return _middleButton->get_released(); }
    bool get_justReleasedMiddle() const { return _middleButton->get_justReleased(); }
    int get_justPressedTimeInTicksMiddle() const { return _middleButton->justPressedTimeInTicks; }
    const std::shared_ptr<kit::display::Bitmap>& get__cursor() const { return cursor; }
    const std::shared_ptr<kit::display::Bitmap>& set__cursor(std::shared_ptr<kit::display::Bitmap> value) {
        return cursor = std::move(value);
    }
    int get__prevScreenX() const { return _prevViewX; }
    int get__prevScreenY() const { return _prevViewY; }

    bool enabled = true;
    /// The last wheel event's delta, for the one step after it.
    int wheel = 0;
    std::shared_ptr<kit::display::Sprite> cursorContainer;
    std::shared_ptr<kit::display::Bitmap> cursor;
    /// Written through set_visible and set_useSystemCursor.
    bool visible = true;
    bool useSystemCursor = false;
    std::unique_ptr<QvMouseButton> _leftButton;
    std::unique_ptr<QvMouseButton> _middleButton;
    std::unique_ptr<QvMouseButton> _rightButton;
    std::shared_ptr<kit::display::BitmapData> _cursorBitmapData;
    bool _wheelUsed = false;
    bool _visibleWhenFocusLost = true;
    int _lastX = 0;
    int _lastY = 0;
    int _lastWheel = 0;
    int _lastLeftButtonState = 0;
    int _prevX = 0;
    int _prevY = 0;
    int _prevViewX = 0;
    int _prevViewY = 0;
    std::weak_ptr<kit::display::DisplayObject> _stage;

private:
    void listen(bool add);
};

}  // namespace quorvane::input::mouse
