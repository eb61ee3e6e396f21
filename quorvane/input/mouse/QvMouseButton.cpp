#include "quorvane/input/mouse/QvMouseButton.h"

#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/input/QvSwipe.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/util/QvDestroyUtil.h"

namespace quorvane::input::mouse {

QvMouseButton::QvMouseButton(int ID) : QvInput(ID), justPressedPosition(math::QvPoint::get(0, 0)) {}

QvMouseButton::~QvMouseButton() { destroy(); }

void QvMouseButton::onDown(kit::events::Event&) {
    if (QvG::mouse && QvG::mouse->enabled) _heldRelease.press(*this);
}

void QvMouseButton::onUp(kit::events::Event&) {
    if (QvG::mouse && QvG::mouse->enabled) _heldRelease.release(*this);
}

void QvMouseButton::update() {
    _heldRelease.beforeUpdate();
    QvInput::update();
    QvMouse* mouse = QvG::mouse.get();
    if (!mouse) return;
    if (current == INPUT_JUST_PRESSED) {
        if (justPressedPosition) justPressedPosition->set(mouse->viewX, mouse->viewY);
        justPressedTimeInTicks = QvG::game ? QvG::game->ticks : 0;
    } else if (current == INPUT_JUST_RELEASED) {
        // The start point is taken before the end point.
        math::QvPoint* start = math::QvPoint::get(justPressedPosition ? justPressedPosition->x : 0,
                                                  justPressedPosition ? justPressedPosition->y : 0);
        math::QvPoint* end = mouse->getViewPosition();
        QvG::swipes.push_back(std::make_shared<QvSwipe>(ID, start, end, justPressedTimeInTicks));
    }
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
