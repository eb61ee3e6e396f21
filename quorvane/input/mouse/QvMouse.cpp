/*
 * Keeps the state of the pointer, three buttons and wheel in step with the game. Stage events
 * change the buttons and the wheel between updates; update then reads the position, lets the
 * buttons settle their status and closes the wheel's step. The focus handlers swap the game's
 * cursor for the system's and back, while record and playback carry position, left button and
 * wheel through a replay. After destroy the button pointers are null, which update, reset, record
 * and playback test before touching a button.
 */
#include "quorvane/input/mouse/QvMouse.h"

#include <algorithm>
#include <climits>

#include "kit/Lib.h"
#include "kit/display/Bitmap.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/events/MouseEvent.h"
#include "kit/ui/Mouse.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/input/mouse/GraphicCursor.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/system/replay/MouseRecord.h"
#include "quorvane/util/QvDestroyUtil.h"

namespace quorvane::input::mouse {

using kit::events::Event;
using kit::events::Listener;
using kit::events::MouseEvent;

namespace {

bool isDown(int status) { return status == INPUT_PRESSED || status == INPUT_JUST_PRESSED; }

// Built the same way for add and remove, so that the signal can match the listener it was given.
runtime::Callback<void()> gameStartListener(QvMouse* mouse) {
    return runtime::Callback<void()>::bind(mouse, &QvMouse::onGameStart);
}

}  // namespace

QvMouse::QvMouse(std::shared_ptr<kit::display::Sprite> container) : cursorContainer(std::move(container)) {
    if (cursorContainer) {
        // The container sits under the pointer, so it must not become the target of the mouse
        // events meant for what lies below it.
        cursorContainer->mouseChildren = false;
        cursorContainer->mouseEnabled = false;
    }
    _leftButton = std::make_unique<QvMouseButton>(MOUSE_LEFT);
    if (kit::Lib::current && kit::Lib::current->get_stage())
        _stage = kit::Lib::current->get_stage()->weak_from_this();
    _middleButton = std::make_unique<QvMouseButton>(MOUSE_MIDDLE);
    _rightButton = std::make_unique<QvMouseButton>(MOUSE_RIGHT);
    // Comes after the stage and all three buttons are set, because listen locks the one and binds
    // raw pointers to the others.
    listen(true);
    if (QvG::signals) QvG::signals->postGameStart->add(gameStartListener(this));
    kit::ui::Mouse::hide();
}

QvMouse::~QvMouse() {
    // After destroy the listeners are already gone and there is no button left to bind.
    if (_leftButton) listen(false);
    if (QvG::signals) QvG::signals->postGameStart->remove(gameStartListener(this));
}

void QvMouse::listen(bool add) {
    auto stage = _stage.lock();
    if (!stage) return;
    // One table serves both directions, so each listener added is also removed. The bindings do
    // not own the buttons: they must come off the stage before the buttons are freed.
    const std::pair<const std::string*, Listener> listeners[] = {
        {&MouseEvent::MOUSE_DOWN, Listener::bind(_leftButton.get(), &QvMouseButton::onDown)},
        {&MouseEvent::MOUSE_UP, Listener::bind(_leftButton.get(), &QvMouseButton::onUp)},
        {&MouseEvent::MIDDLE_MOUSE_DOWN, Listener::bind(_middleButton.get(), &QvMouseButton::onDown)},
        {&MouseEvent::MIDDLE_MOUSE_UP, Listener::bind(_middleButton.get(), &QvMouseButton::onUp)},
        {&MouseEvent::RIGHT_MOUSE_DOWN, Listener::bind(_rightButton.get(), &QvMouseButton::onDown)},
        {&MouseEvent::RIGHT_MOUSE_UP, Listener::bind(_rightButton.get(), &QvMouseButton::onUp)},
        {&Event::MOUSE_LEAVE, Listener::bind(this, &QvMouse::onMouseLeave)},
        {&MouseEvent::MOUSE_WHEEL, Listener::bind(this, &QvMouse::onMouseWheel)},
    };
    for (const auto& [type, listener] : listeners) {
        if (add)
            stage->addEventListener(*type, listener);
        else
            stage->removeEventListener(*type, listener);
    }
}

void QvMouse::update() {
    // Saved before the new position is read; the justMoved and delta getters compare against
    // these.
    _prevX = x;
    _prevY = y;
    _prevViewX = viewX;
    _prevViewY = viewY;
    // The game's mouseX and mouseY, through one inverse of its matrix instead of one each.
    const kit::display::Stage* stage = QvG::game ? QvG::game->get_stage() : nullptr;
    const kit::geom::Point mouse = stage ? _onGameObject({stage->__mouseX, stage->__mouseY}) : kit::geom::Point{0, 0};
    const double mouseX = mouse.x, mouseY = mouse.y;
    setRawPositionUnsafe(mouseX, mouseY);
    // A hidden cursor is not moved; once shown again, it catches up at the next update.
    if (visible && cursorContainer) {
        cursorContainer->set_x(mouseX);
        cursorContainer->set_y(mouseY);
    }
    if (!_leftButton) return;  // destroyed
    // The buttons follow the position, since a press or release that came without one is placed at
    // the mouse's raw position.
    _leftButton->update();
    _middleButton->update();
    _rightButton->update();
    // Notches of 1 and 2 before this update leave wheel at 3 for the step; the flag is then
    // cleared, so the next event starts from 0 and an update without events sets 0.
    if (!_wheelUsed) wheel = 0;
    _wheelUsed = false;
}

kit::geom::Point QvMouse::_onGameObject(const kit::geom::Point& onStage) {
    if (!QvG::game || !QvG::game->get_stage()) return {0, 0};
    return QvG::game->globalToLocal(onStage);
}

void QvMouse::reset() {
    if (!_leftButton) return;
    _leftButton->reset();
    _middleButton->reset();
    _rightButton->reset();
}

void QvMouse::onFocus() {
    reset();
    // Visibility is applied last and so has the final say: set_useSystemCursor(true) shows the
    // system's cursor even if the mouse was hidden, and set_visible(false) then hides it again.
    set_useSystemCursor(useSystemCursor);
    set_visible(_visibleWhenFocusLost);
}

void QvMouse::onFocusLost() {
    // Must be read before the block below clears visible, or onFocus would have nothing to
    // restore.
    _visibleWhenFocusLost = visible;
    if (visible) {
        if (cursorContainer) cursorContainer->set_visible(false);
        kit::ui::Mouse::hide();
        visible = false;
    }
    kit::ui::Mouse::show();
}

void QvMouse::destroy() {
    // Needs both the stage and the buttons, so it runs before either is dropped.
    listen(false);
    _stage.reset();
    cursorContainer = nullptr;
    cursor = nullptr;
    util::QvDestroyUtil::destroy(_leftButton.get());
    util::QvDestroyUtil::destroy(_middleButton.get());
    util::QvDestroyUtil::destroy(_rightButton.get());
    _leftButton.reset();
    _middleButton.reset();
    _rightButton.reset();
    _cursorBitmapData = util::QvDestroyUtil::dispose(_cursorBitmapData);
    if (QvG::signals) QvG::signals->postGameStart->remove(gameStartListener(this));
}

void QvMouse::onMouseWheel(Event& event) {
    if (!enabled) return;
    auto* wheelEvent = dynamic_cast<MouseEvent*>(&event);
    if (!wheelEvent) return;
    // Every notch of the step counts; a sum past int's range stops at its limit instead of wrapping.
    const long long sum = (_wheelUsed ? static_cast<long long>(wheel) : 0) + wheelEvent->delta;
    // With wheel at 2147483647 and a delta of 1, the wider sum is 2147483648 and is cut back to
    // 2147483647.
    wheel = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    _wheelUsed = true;
}

void QvMouse::onMouseLeave(Event& event) {
    if (!_leftButton) return;
    // Only a button still down: one let go just before the pointer left (a right-drag ended outside
    // the window) has a release no update has shown yet, which a second one would turn plain released.
    if (_rightButton->get_pressed()) _rightButton->onUp(event);
    if (_middleButton->get_pressed()) _middleButton->onUp(event);
}

std::shared_ptr<system::replay::MouseRecord> QvMouse::record() {
    if (!_leftButton) return nullptr;
    const int button = _leftButton->current;
    // The wheel's return to 0 is a change too: readings of 0, 1, 0 give a record for the 1 and
    // another for the last 0.
    if (gameX == _lastX && gameY == _lastY && button == _lastLeftButtonState && wheel == _lastWheel)
        return nullptr;
    _lastX = gameX;
    _lastY = gameY;
    _lastWheel = wheel;
    _lastLeftButtonState = button;
    return std::make_shared<system::replay::MouseRecord>(gameX, gameY, button, wheel);
}

void QvMouse::playback(const system::replay::MouseRecord& record) {
    if (!_leftButton) return;
    // Sent only on the change from down to up: a just-released record after a pressed one sends
    // the event, and a released record after that does not.
    if (isDown(_lastLeftButtonState) &&
        (record.button == INPUT_RELEASED || record.button == INPUT_JUST_RELEASED)) {
        if (auto stage = _stage.lock()) {
            MouseEvent up(MouseEvent::MOUSE_UP, true, false, record.x, record.y);
            stage->dispatchEvent(up);
        }
    }
    // Written after the dispatch, because the left button listens for MOUSE_UP itself and would
    // otherwise change the recorded status and keep the event's position.
    _leftButton->current = record.button;
    _leftButton->_forgetEventPositions();
    _lastLeftButtonState = record.button;
    wheel = record.wheel;
    _rawX = record.x;
    _rawY = record.y;
    updatePositions();
}

}  // namespace quorvane::input::mouse
