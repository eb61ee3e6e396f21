/*
 * Draws a text box from two stretched bitmaps and a text field, and shows it while the pointer is
 * over an owner sprite. The owner's mouse events reach handleMouseEvents, which places the box and
 * calls setVisible; showing then raises it among its siblings and pushes it inside the stage. Text
 * and size changes go through updateSize, which rescales the bitmaps. After destroy the text field
 * and maxSize are empty, and the sizing code takes that as its sign to do nothing.
 */
#include "quorvane/system/debug/TooltipOverlay.h"

#include <cmath>

#include "kit/Lib.h"
#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"
#include "kit/events/MouseEvent.h"
#include "kit/text/TextField.h"
#include "quorvane/system/debug/DebuggerUtil.h"
#include "runtime/Numbers.h"

namespace quorvane::system::debug {

using kit::display::Bitmap;
using kit::display::BitmapData;
using kit::events::Listener;
using kit::events::MouseEvent;

TooltipOverlay::TooltipOverlay(const std::shared_ptr<kit::display::Sprite>& owner, const std::string& text,
                               double width, double height)
    : owner(owner), maxSize(kit::geom::Point(width, height)) {
    // The bitmaps are one pixel wide, so a scale factor equals a width in pixels. The order of
    // adding below puts the shadow at the back and the text in front.
    _shadow = std::make_shared<Bitmap>(std::make_shared<BitmapData>(1, 2, true, 0xFF000000));
    _background = std::make_shared<Bitmap>(std::make_shared<BitmapData>(1, 1, true, BG_COLOR));
    textField = DebuggerUtil::createTextField(2, 1);
    textField->set_alpha(TEXT_ALPHA);
    textField->set_text(text);
    textField->set_wordWrap(true);
    addChild(_shadow);
    addChild(_background);
    addChild(textField);
    updateSize();
    setVisible(false);
    if (owner) {
        owner->addEventListener(MouseEvent::MOUSE_OVER,
                                Listener::bind(this, &TooltipOverlay::handleMouseEvents));
        owner->addEventListener(MouseEvent::MOUSE_OUT,
                                Listener::bind(this, &TooltipOverlay::handleMouseEvents));
    }
}

TooltipOverlay::~TooltipOverlay() { stopListening(); }

void TooltipOverlay::stopListening() {
    if (auto target = owner.lock()) {
        target->removeEventListener(MouseEvent::MOUSE_OVER,
                                    Listener::bind(this, &TooltipOverlay::handleMouseEvents));
        target->removeEventListener(MouseEvent::MOUSE_OUT,
                                    Listener::bind(this, &TooltipOverlay::handleMouseEvents));
    }
}

void TooltipOverlay::setText(const std::string& text) {
    if (!textField) return;
    textField->set_text(text);
    updateSize();
    ensureOnScreen();
}

void TooltipOverlay::resize(double width, double height) {
    // The sign is dropped, so -120.7 fixes the side at 120; a result of 0 makes that side follow
    // the text again.
    maxSize = kit::geom::Point(runtime::toInt(std::fabs(width)), runtime::toInt(std::fabs(height)));
    updateSize();
}

void TooltipOverlay::reposition(double x, double y) {
    set_x(x);
    set_y(y);
    ensureOnScreen();
}

void TooltipOverlay::setVisible(bool value) {
    set_visible(value);
    if (get_visible()) {
        putOnTop();
        ensureOnScreen();
    }
}

void TooltipOverlay::toggleVisible() { setVisible(!get_visible()); }

void TooltipOverlay::putOnTop() {
    // Needs the tooltip to be owned by a shared_ptr, as shared_from_this throws otherwise.
    if (auto* parent = get_parent()) parent->addChild(shared_from_this());
}

void TooltipOverlay::updateSize() {
    // Nothing to size once destroyed.
    if (!maxSize || !textField) return;
    // A fixed width of 100 gives a box of 108; with 0 and a text 63.4 wide, it is 63 + 8 = 71.
    _width = runtime::toInt(maxSize->x <= 0 ? textField->get_textWidth() : maxSize->x) + 8;
    _height = runtime::toInt(maxSize->y <= 0 ? textField->get_textHeight() : maxSize->y) + 8;
    _background->set_scaleX(_width);
    _background->set_scaleY(_height);
    _shadow->set_scaleX(_width);
    _shadow->set_y(_height);
    textField->set_width(_width);
}

// The right and bottom limits are applied last and so win over 0: on a stage 800 wide, a box 108
// wide at x 790 moves to 692, and one 900 wide ends at -100. Without a stage the position stays as
// it is.
void TooltipOverlay::ensureOnScreen() {
    if (!kit::Lib::current) return;
    auto* stage = kit::Lib::current->get_stage();
    if (!stage) return;
    double x = get_x(), y = get_y();
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    const double width = get_width(), height = get_height();
    if (x + width >= stage->get_stageWidth()) x = stage->get_stageWidth() - width;
    if (y + height >= stage->get_stageHeight()) y = stage->get_stageHeight() - height;
    set_x(x);
    set_y(y);
}

void TooltipOverlay::handleMouseEvents(kit::events::Event& event) {
    if (event.get_type() == MouseEvent::MOUSE_OVER) {
        if (get_visible()) return;
        auto* mouse = dynamic_cast<MouseEvent*>(&event);
        if (mouse) {
            // Stage coordinates are used directly as local ones, which matches the pointer when
            // the parent sits unscaled at the stage's origin.
            set_x(mouse->stageX + MARGIN_X);
            set_y(mouse->stageY + MARGIN_Y);
        }
        // Comes after the move, because setVisible clamps whatever position the box has by then.
        setVisible(true);
    } else if (event.get_type() == MouseEvent::MOUSE_OUT) {
        setVisible(false);
    }
}

void TooltipOverlay::destroy() {
    for (auto* part : {&_shadow, &_background}) {
        if (*part && getChildIndex(part->get()) >= 0) removeChild(part->get());
        part->reset();
    }
    if (textField && getChildIndex(textField.get()) >= 0) removeChild(textField.get());
    textField.reset();
    maxSize.reset();
    // Must run before the owner is reset, since stopListening reaches the listeners through that
    // pointer.
    stopListening();
    owner.reset();
}

}  // namespace quorvane::system::debug
