#include "quorvane/input/mouse/QvMouseButton.h"

#include <cmath>

#include "kit/events/MouseEvent.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/input/QvSwipe.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/util/QvDestroyUtil.h"

namespace quorvane::input::mouse {

namespace {

// Where a mouse event of the stage happened; none for another event (the pointer leaving the
// window) or one that was sent without a position.
std::optional<kit::geom::Point> stagePositionOf(const kit::events::Event& event) {
    const auto* mouseEvent = dynamic_cast<const kit::events::MouseEvent*>(&event);
    if (!mouseEvent || std::isnan(mouseEvent->stageX) || std::isnan(mouseEvent->stageY)) return std::nullopt;
    return kit::geom::Point(mouseEvent->stageX, mouseEvent->stageY);
}

// The pointer at the stage position, as the mouse's update places itself; without one, at the
// mouse's own position.
void place(QvPointer& pointer, const std::optional<kit::geom::Point>& onStage, const QvMouse& mouse) {
    if (onStage) {
        const kit::geom::Point local = QvMouse::_onGameObject(*onStage);
        pointer.setRawPositionUnsafe(local.x, local.y);
    } else {
        pointer._rawX = mouse._rawX;
        pointer._rawY = mouse._rawY;
        pointer.updatePositions();
    }
}

}  // namespace

QvMouseButton::QvMouseButton(int ID) : QvInput(ID), justPressedPosition(math::QvPoint::get(0, 0)) {}

QvMouseButton::~QvMouseButton() { destroy(); }

void QvMouseButton::onDown(kit::events::Event& event) {
    if (!QvG::mouse || !QvG::mouse->enabled) return;
    if (_heldRelease.press(*this)) _pressOnStage = stagePositionOf(event);
}

void QvMouseButton::onUp(kit::events::Event& event) {
    if (!QvG::mouse || !QvG::mouse->enabled) return;
    if (_heldRelease.release(*this)) _releaseOnStage = stagePositionOf(event);
}

void QvMouseButton::update() {
    _heldRelease.beforeUpdate();
    QvInput::update();
    if (QvMouse* mouse = QvG::mouse.get()) {
        if (current == INPUT_JUST_PRESSED) {
            place(pressedAt, _pressOnStage, *mouse);
            if (justPressedPosition) justPressedPosition->set(pressedAt.viewX, pressedAt.viewY);
            justPressedTimeInTicks = QvG::game ? QvG::game->ticks : 0;
        } else if (current == INPUT_JUST_RELEASED) {
            place(releasedAt, _releaseOnStage, *mouse);
            // The start point is taken before the end point.
            math::QvPoint* start = math::QvPoint::get(justPressedPosition ? justPressedPosition->x : 0,
                                                      justPressedPosition ? justPressedPosition->y : 0);
            math::QvPoint* end = releasedAt.getViewPosition();
            QvG::swipes.push_back(std::make_shared<QvSwipe>(ID, start, end, justPressedTimeInTicks));
        }
    }
    // A press is shown by the update after it or by none (a reset let it go); a release not yet let
    // through waits for its own update.
    _pressOnStage.reset();
    if (!_heldRelease.holds(*this)) _releaseOnStage.reset();
}

void QvMouseButton::_forgetEventPositions() {
    _pressOnStage.reset();
    _releaseOnStage.reset();
}

void QvMouseButton::destroy() {
    util::QvDestroyUtil::put(justPressedPosition);
    justPressedPosition = nullptr;
}

QvMouseButton* QvMouseButton::getByID(int buttonID) {
    QvMouse* mouse = QvG::mouse.get();
    if (!mouse) return nullptr;
    switch (buttonID) {
        case MOUSE_LEFT:
            return mouse->_leftButton.get();
        case MOUSE_MIDDLE:
            return mouse->_middleButton.get();
        case MOUSE_RIGHT:
            return mouse->_rightButton.get();
        default:
            return nullptr;
    }
}

}  // namespace quorvane::input::mouse
