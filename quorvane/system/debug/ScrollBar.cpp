/*
 * Links a scroll handle and a ScrollSprite in both directions. When the view changes, resize and
 * onViewChange derive the handle's size and place from the content; when the user drags, the
 * pointer moves the handle and the handle's place sets the sprite's scroll. The state variant
 * decides how a pointer move is read, and it must be idle before a press.
 */
#include "quorvane/system/debug/ScrollBar.h"

#include "kit/display/Graphics.h"
#include "kit/display/Stage.h"
#include "kit/events/Event.h"
#include "kit/events/MouseEvent.h"
#include "quorvane/system/debug/ScrollSprite.h"
#include "runtime/Error.h"

namespace quorvane::system::debug {

using kit::events::Event;
using kit::events::Listener;
using kit::events::MouseEvent;

namespace {

// Drawn one pixel high so that set_height can later stretch it to the wanted size.
void drawStrip(kit::display::Sprite& sprite, double alpha) {
    auto& g = sprite.get_graphics();
    g.beginFill(0xFFFFFF, alpha);
    g.drawRect(0, 0, ScrollBar::WIDTH, 1);
    g.endFill();
    sprite.mouseEnabled = true;
    sprite.mouseChildren = true;
}

// An event that is not a mouse event counts as y 0.
double stageYOf(Event& event) {
    auto* mouse = dynamic_cast<MouseEvent*>(&event);
    return mouse ? mouse->stageY : 0;
}

const char* const NOT_IDLE = "expected state: IDLE";

}  // namespace

ScrollBar::ScrollBar(const std::shared_ptr<ScrollSprite>& target)
    : target(target),
      handle(std::make_shared<kit::display::Sprite>()),
      bg(std::make_shared<kit::display::Sprite>()),
      state(_ScrollSprite::IDLE{}) {
    drawStrip(*bg, 0.1);
    drawStrip(*handle, 0.3);
    handle->buttonMode = true;
    addChild(bg);
    // Added after the track, so it lies in front and takes the presses where the two overlap.
    addChild(handle);
    addEventListener(Event::ADDED_TO_STAGE, Listener::bind(this, &ScrollBar::onAddedToStage));
}

// The stage may outlive the bar, and its listeners hold the raw bar.
ScrollBar::~ScrollBar() { dropListeners(); }

void ScrollBar::resize(double height) {
    bg->set_height(height);
    auto sprite = target.lock();
    if (!sprite) return;
    // For a track of 200, a view of 200 and content of 800, the handle is 200 / 800 * 200 = 50
    // high.
    const double content = sprite->contentHeight();
    // Without content the handle fills the track rather than growing without end.
    handle->set_height(content > 0 ? height / content * sprite->scroll.height : height);
    onViewChange();
}

void ScrollBar::onViewChange() {
    auto sprite = target.lock();
    if (!sprite) return;
    const double content = sprite->contentHeight();
    // The furthest the view can scroll. With content 800, view 200, a track of 200 and a handle of
    // 50, scroll.y 300 puts the handle at 150 * 300 / 600 = 75.
    const double m = content - sprite->scroll.height;
    // The second test fails when the view has no height, which hides the bar as well.
    const bool shown = m > 0 && content > m;
    set_visible(shown);
    mouseEnabled = shown;
    mouseChildren = shown;
    // Content no taller than the view leaves nothing to scroll: the handle stays at the top.
    handle->set_y(m > 0 ? (bg->get_height() - handle->get_height()) * sprite->scroll.y / m : 0);
}

double ScrollBar::getLocalY(double stageY) const { return globalToLocal({0, stageY}).y; }

void ScrollBar::onBgMouseDown(Event& event) {
    if (!std::holds_alternative<_ScrollSprite::IDLE>(state)) throw runtime::Error(NOT_IDLE);
    // Set before the helper runs, since the helper does nothing while idle; the handle then jumps
    // on the press itself.
    state = _ScrollSprite::DRAG_BG{};
    mouseMoveHelper(stageYOf(event));
}

void ScrollBar::onHandleMouse(Event& event) {
    if (event.get_type() == MouseEvent::MOUSE_DOWN) {
        if (!std::holds_alternative<_ScrollSprite::IDLE>(state)) throw runtime::Error(NOT_IDLE);
        // Keeps the grabbed point under the pointer: a press at 60 on a handle at 40 stores 20,
        // and moving to 90 puts the handle at 70.
        state = _ScrollSprite::DRAG_HANDLE{getLocalY(stageYOf(event)) - handle->get_y()};
    } else {
        // Reached by a release anywhere on the stage, so it ends a track drag too.
        state = _ScrollSprite::IDLE{};
    }
}

void ScrollBar::onMouseMove(Event& event) { mouseMoveHelper(stageYOf(event)); }

void ScrollBar::mouseMoveHelper(double stageY) {
    const double y = getLocalY(stageY);
    if (auto* drag = std::get_if<_ScrollSprite::DRAG_HANDLE>(&state)) {
        handle->set_y(y - drag->offset);
        onHandleMove();
    } else if (std::holds_alternative<_ScrollSprite::DRAG_BG>(state)) {
        handle->set_y(y - handle->get_height() * 0.5);
        onHandleMove();
    }
}

void ScrollBar::onHandleMove() {
    // The handle's travel, and the inverse of onViewChange: at 75 of 150, with 600 to scroll,
    // scroll.y becomes 300.
    const double room = bg->get_height() - handle->get_height();
    if (handle->get_y() < 0) handle->set_y(0);
    if (handle->get_y() > room) handle->set_y(room);
    auto sprite = target.lock();
    if (!sprite) return;
    // No room to move means nothing to scroll.
    sprite->scroll.y =
        room > 0 ? handle->get_y() / room * (sprite->contentHeight() - sprite->scroll.height) : 0;
    sprite->updateScroll();
}

void ScrollBar::onAddedToStage(Event&) {
    auto* stage = get_stage();
    if (!stage) return;
    removeEventListener(Event::ADDED_TO_STAGE, Listener::bind(this, &ScrollBar::onAddedToStage));
    bg->addEventListener(MouseEvent::MOUSE_DOWN, Listener::bind(this, &ScrollBar::onBgMouseDown));
    handle->addEventListener(MouseEvent::MOUSE_DOWN, Listener::bind(this, &ScrollBar::onHandleMouse));
    // Listening on the stage lets a drag go on when the pointer leaves the narrow bar.
    stage->addEventListener(MouseEvent::MOUSE_MOVE, Listener::bind(this, &ScrollBar::onMouseMove));
    stage->addEventListener(MouseEvent::MOUSE_UP, Listener::bind(this, &ScrollBar::onHandleMouse));
    // Remembered because get_stage() may no longer give the stage when the listeners have to come
    // off.
    _stage = stage->weak_from_this();
    addEventListener(Event::REMOVED_FROM_STAGE, Listener::bind(this, &ScrollBar::onRemovedFromStage));
}

void ScrollBar::onRemovedFromStage(Event&) {
    removeEventListener(Event::REMOVED_FROM_STAGE, Listener::bind(this, &ScrollBar::onRemovedFromStage));
    bg->removeEventListener(MouseEvent::MOUSE_DOWN, Listener::bind(this, &ScrollBar::onBgMouseDown));
    handle->removeEventListener(MouseEvent::MOUSE_DOWN, Listener::bind(this, &ScrollBar::onHandleMouse));
    dropListeners();
}

// Shared by removal and the destructor; the reset makes a second call do nothing.
void ScrollBar::dropListeners() {
    if (auto stage = _stage.lock()) {
        stage->removeEventListener(MouseEvent::MOUSE_MOVE, Listener::bind(this, &ScrollBar::onMouseMove));
        stage->removeEventListener(MouseEvent::MOUSE_UP, Listener::bind(this, &ScrollBar::onHandleMouse));
    }
    _stage.reset();
}

}  // namespace quorvane::system::debug
