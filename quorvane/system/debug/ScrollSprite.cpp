/*
 * Slides a view rectangle over a sprite's drawing and children by clamping a scroll position and
 * handing the result to the kit as the scroll rect. Setting the position or view size, adding a
 * child and turning the wheel end in updateScroll, which clamps, applies the view, then tells the
 * bar. The wheel is heard on the stage, so that listener comes with a stage and goes on leaving it
 * or in the destructor.
 */
#include "quorvane/system/debug/ScrollSprite.h"

#include <algorithm>

#include "kit/display/Stage.h"
#include "kit/events/Event.h"
#include "kit/events/MouseEvent.h"
#include "quorvane/system/debug/ScrollBar.h"
#include "runtime/Error.h"

namespace quorvane::system::debug {

using kit::events::Event;
using kit::events::Listener;
using kit::events::MouseEvent;

ScrollSprite::ScrollSprite() {
    addEventListener(Event::ADDED_TO_STAGE, Listener::bind(this, &ScrollSprite::onAddedToStage));
}

ScrollSprite::~ScrollSprite() { dropWheel(); }

double ScrollSprite::contentHeight() const {
    // Measured without the view: the kit reports a scrolled sprite's bounds as its view.
    std::optional<kit::geom::Rectangle> box = __contentBounds();
    for (const auto& child : __children()) {
        auto b = child->__boundsIn(child->__toParent());
        if (!b) continue;
        if (!box) {
            box = b;
            continue;
        }
        // Both edges are read before box->y changes, since get_bottom depends on it. A box at
        // 0..20 and a child at 30..50 give 0..50, gap included.
        const double top = std::min(box->y, b->y), bottom = std::max(box->get_bottom(), b->get_bottom());
        box->y = top;
        box->height = bottom - top;
    }
    return box ? box->height : 0;
}

// Negative when the content is shorter than the view: 80 against 100 gives -20, while updateScroll
// holds the position at 0.
double ScrollSprite::get_maxScrollY() const { return contentHeight() - scroll.height; }

double ScrollSprite::set_scrollY(double value) {
    scroll.y = value;
    updateScroll();
    return scroll.y;
}

void ScrollSprite::setScrollSize(double width, double height) {
    scroll.width = width;
    scroll.height = height;
    updateScroll();
}

std::shared_ptr<ScrollBar> ScrollSprite::createScrollBar() {
    scrollBar = std::make_shared<ScrollBar>(std::static_pointer_cast<ScrollSprite>(shared_from_this()));
    return scrollBar;
}

std::shared_ptr<kit::display::DisplayObject> ScrollSprite::addChild(
    std::shared_ptr<kit::display::DisplayObject> child) {
    auto added = Sprite::addChild(std::move(child));
    updateScroll();
    return added;
}

bool ScrollSprite::isChildVisible(const kit::display::DisplayObject& child) const {
    if (getChildIndex(&child) == -1) throw runtime::Error("Invalid child, not a child of this container");
    const double y = child.get_y();
    return y < scroll.y + scroll.height && y + child.get_height() > scroll.y;
}

void ScrollSprite::updateScroll() {
    set_scrollRect(std::nullopt);
    const double height = contentHeight();
    // The bottom limit comes first so that 0 has the last word: content 80, view 100 and position
    // 10 give -20, then 0.
    if (scroll.y + scroll.height > height) scroll.y = height - scroll.height;
    if (scroll.y < 0) scroll.y = 0;
    set_scrollRect(scroll);
    if (scrollBar) scrollBar->onViewChange();
}

void ScrollSprite::onMouseScroll(Event& event) {
    auto* wheel = dynamic_cast<MouseEvent*>(&event);
    if (!wheel) return;
    // Mouse y counts from the content's top, so taking off the scroll position gives the place
    // within the view: 90 at position 40 is 50.
    const double mx = get_mouseX(), my = get_mouseY() - scroll.y;
    if (0 < mx && mx < scroll.width && 0 < my && my < scroll.height) {
        scroll.y -= wheel->delta;
        updateScroll();
    }
}

void ScrollSprite::onAddedToStage(Event&) {
    auto* stage = get_stage();
    if (!stage) return;
    // Leaves any earlier stage first, so that the wheel is hooked on one stage at a time.
    dropWheel();
    stage->addEventListener(MouseEvent::MOUSE_WHEEL, Listener::bind(this, &ScrollSprite::onMouseScroll));
    _wheelStage = stage->weak_from_this();
    addEventListener(Event::REMOVED_FROM_STAGE, Listener::bind(this, &ScrollSprite::onRemovedFromStage));
}

void ScrollSprite::onRemovedFromStage(Event&) { dropWheel(); }

void ScrollSprite::dropWheel() {
    if (auto stage = _wheelStage.lock())
        stage->removeEventListener(MouseEvent::MOUSE_WHEEL,
                                   Listener::bind(this, &ScrollSprite::onMouseScroll));
    _wheelStage.reset();
}

}  // namespace quorvane::system::debug
