#pragma once

#include <memory>
#include <string>
#include <variant>

#include "kit/geom/Point.h"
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
///
/// A click between two updates is never lost: the button reads justPressed at the first update and
/// justReleased at the next, as QvMouseButton says. The mouse's positions are the pointer's latest;
/// each button keeps where its press and its release happened (QvMouseButton::pressedAt, releasedAt).
class QvMouse : public QvPointer, public IQvInputManager {
public:
    /// What `load` shows: the default image, a class made with no arguments, bitmap data or the id
    /// of an image asset.
    using Graphic = std::variant<std::monostate, const runtime::Class*,
                                 std::shared_ptr<kit::display::BitmapData>, std::string>;

    /// The mouse, drawing its cursor into the container.
    explicit QvMouse(std::shared_ptr<kit::display::Sprite> cursorContainer);
    ~QvMouse() override;
    QvMouse(const QvMouse&) = delete;
    QvMouse& operator=(const QvMouse&) = delete;

    /// Reads the pointer's position in the game and the world, and moves the cursor to it.
    void update() override;
    /// Buttons back to released at once; positions, wheel and cursor stay.
    void reset() override;
    /// Shows the cursor again as it was when the focus was lost, the buttons released.
    void onFocus() override;
    /// Hides the game's cursor and shows the system's while the window is out of focus.
    void onFocusLost() override;
    /// Stops listening on the stage, destroys the three buttons, drops the cursor and its container
    /// and frees the cursor's pixels.
    void destroy() override;
    /// Adds a wheel event's notches to `wheel`.
    void onMouseWheel(kit::events::Event& event);
    /// Releases right and middle if they are still down, each release placed where the mouse is at
    /// the update that shows it; the left button is not released.
    void onMouseLeave(kit::events::Event& event);
    /// Null when game position, left status and wheel are as last recorded.
    std::shared_ptr<system::replay::MouseRecord> record();
    /// Plays a recorded step of the mouse back. A record holds no position of its press or release:
    /// the buttons' next update places them at the played position.
    void playback(const system::replay::MouseRecord& record);
    /// A point of the stage (window pixels) relative to the game object, still in window pixels:
    /// the position update reads the pointer at, and a button's event is placed at. (0, 0) while the
    /// game object is on no stage.
    static kit::geom::Point _onGameObject(const kit::geom::Point& onStage);

    /// The cursor.
    void load(const Graphic& graphic = {}, double scale = 1, int xOffset = 0, int yOffset = 0);
    /// Drops a custom cursor picture: the default one comes back while the cursor shows.
    void unload();
    /// Shows the game's cursor (or the system's, with useSystemCursor).
    void showCursor();
    /// Hides the cursor.
    void hideCursor();
    /// Shows the system's cursor.
    void showSystemCursor();
    /// Hides the system's cursor.
    void hideSystemCursor();
    /// Applies the cursor's visibility once the game runs.
    void onGameStart();
    /// Shows or hides the cursor.
    bool set_visible(bool value);
    /// Uses the system's cursor in place of the game's.
    bool set_useSystemCursor(bool value);

    /// Whether the pointer moved this step.
    bool get_justMoved() const { return x != _prevX || y != _prevY; }
    /// How far the pointer moved along x this step, in world pixels.
    int get_deltaX() const { return x - _prevX; }
    /// How far the pointer moved along y this step, in world pixels.
    int get_deltaY() const { return y - _prevY; }
    /// How far the pointer moved along x this step, in pixels of the main camera's view (world
    /// pixels at its zoom).
    int get_deltaScreenX() const { return viewX - _prevViewX; }
    /// How far the pointer moved along y this step, in pixels of the main camera's view (world
    /// pixels at its zoom).
    int get_deltaScreenY() const { return viewY - _prevViewY; }
    /// How far the pointer moved along x this step, in pixels of the main camera's view.
    int get_deltaViewX() const { return viewX - _prevViewX; }
    /// How far the pointer moved along y this step, in pixels of the main camera's view.
    int get_deltaViewY() const { return viewY - _prevViewY; }
    /// Whether the left button is held.
    bool get_pressed() const { return _leftButton->get_pressed(); }
    /// Whether the left button went down this step.
    bool get_justPressed() const { return _leftButton->get_justPressed(); }
    /// Whether the left button is not held.
    bool get_released() const { return _leftButton->get_released(); }
    /// Whether the left button went up this step.
    bool get_justReleased() const { return _leftButton->get_justReleased(); }
    /// When the left button last went down, in milliseconds of the game's clock.
    int get_justPressedTimeInTicks() const { return _leftButton->justPressedTimeInTicks; }
    /// Whether the right button is held.
    bool get_pressedRight() const { return _rightButton->get_pressed(); }
    /// Whether the right button went down this step.
    bool get_justPressedRight() const { return _rightButton->get_justPressed(); }
    /// Whether the right button is not held.
    bool get_releasedRight() const { return _rightButton->get_released(); }
    /// Whether the right button went up this step.
    bool get_justReleasedRight() const { return _rightButton->get_justReleased(); }
    /// When the right button last went down, in milliseconds of the game's clock.
    int get_justPressedTimeInTicksRight() const { return _rightButton->justPressedTimeInTicks; }
    /// Whether the middle button is held.
    bool get_pressedMiddle() const { return _middleButton->get_pressed(); }
    /// Whether the middle button went down this step.
    bool get_justPressedMiddle() const { return _middleButton->get_justPressed(); }
    /// Whether the middle button is not held.
    bool get_releasedMiddle() const { return _middleButton->get_released(); }
    /// Whether the middle button went up this step.
    bool get_justReleasedMiddle() const { return _middleButton->get_justReleased(); }
    /// When the middle button last went down, in milliseconds of the game's clock.
    int get_justPressedTimeInTicksMiddle() const { return _middleButton->justPressedTimeInTicks; }
    /// The cursor's picture.
    const std::shared_ptr<kit::display::Bitmap>& get__cursor() const { return cursor; }
    /// Replaces the cursor's picture.
    const std::shared_ptr<kit::display::Bitmap>& set__cursor(std::shared_ptr<kit::display::Bitmap> value) {
        return cursor = std::move(value);
    }
    /// The pointer's view x (main camera) a step ago.
    int get__prevScreenX() const { return _prevViewX; }
    /// The pointer's view y (main camera) a step ago.
    int get__prevScreenY() const { return _prevViewY; }

    /// Whether the mouse is read at all.
    bool enabled = true;
    /// The sum of the wheel's notches since the update before, for the one step after them; 0 in a
    /// step without any. A notch is 1, positive turned away from the user (scrolling up), negative
    /// towards, whatever the system's scrolling direction. Notches both ways in one step cancel out,
    /// and a sum of 0 reads as no wheel at all; the sum stops at int's limits instead of wrapping.
    int wheel = 0;
    /// The display object the cursor is drawn in.
    std::shared_ptr<kit::display::Sprite> cursorContainer;
    /// The cursor's picture.
    std::shared_ptr<kit::display::Bitmap> cursor;
    /// Written through set_visible and set_useSystemCursor.
    bool visible = true;
    /// Whether the system's cursor shows in place of the game's.
    bool useSystemCursor = false;
    /// The left button: held, pressed and released as the get_pressed family reads them, and where
    /// and when it last went down and came up (`pressedAt`, `releasedAt`, each a pointer with its
    /// own raw position). Null after destroy.
    std::unique_ptr<QvMouseButton> _leftButton;
    std::unique_ptr<QvMouseButton> _middleButton;
    /// The right button, as _leftButton: get_pressedRight and the others read it.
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
