/*
 * Turns a drag on a corner handle into a new angle or scale for one sprite, driven by a
 * three-state variant. activate goes from IDLE to SELECTED, a press found by checkMarkers goes on
 * to TRANSFORM through startAction, and the release seen by update leads back to SELECTED. A drag
 * keeps the press position and the target's value at that moment; step computes each result from
 * these, so rounding errors do not add up between updates. The handles' stored positions serve
 * both hit tests and drawing, so step places them anew. init has to come first, as it makes the
 * handles.
 */
#include "quorvane/system/debug/interaction/tools/Transform.h"

#include <cmath>
#include <numbers>

#include "kit/display/BitmapData.h"
#include "kit/display/CapsStyle.h"
#include "kit/display/Graphics.h"
#include "kit/display/LineScaleMode.h"
#include "kit/text/TextField.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/system/debug/Icon.h"
#include "quorvane/system/debug/Tooltip.h"
#include "quorvane/system/debug/TooltipOverlay.h"
#include "quorvane/system/debug/interaction/Interaction.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/util/QvPooled.h"
#include "quorvane/util/QvSpriteUtil.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Std.h"

namespace quorvane::system::debug::interaction::tools {

namespace TS = _Transform::State;
namespace A = _Transform::TransformAction;
using _Transform::Marker;
using _Transform::TransformTooltip;

namespace {
constexpr double PI = std::numbers::pi;
// Direction of (x, y) in degrees, from -180 to 180. With y growing downwards a positive angle
// turns clockwise on screen, and (0, 0) gives 0.
double deg(double x, double y) { return std::atan2(y, x) * 180 / PI; }

// A projection this close to zero at the press stands for a zero divisor: the ratio would be
// infinite, NaN or absurdly large, so that scale stays as it is.
constexpr double MIN_DIVISOR = 1e-9;

std::string actionText(const char* name, const _Transform::TransformActionValue& action) {
    std::string args = std::visit(
        [](const auto& a) -> std::string {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, A::SET_ANGLE>)
                return runtime::Std::floatText(a.angle);
            else if constexpr (std::is_same_v<T, A::SET_SCALE_X>)
                return runtime::Std::floatText(a.x);
            else if constexpr (std::is_same_v<T, A::SET_SCALE_Y>)
                return runtime::Std::floatText(a.y);
            else
                return runtime::Std::floatText(a.x) + "," + runtime::Std::floatText(a.y);
        },
        action);
    return std::string(name) + "(" + args + ")";
}
}  // namespace

namespace _Transform {

std::string stateText(const StateValue& state) {
    if (std::holds_alternative<State::IDLE>(state)) return "IDLE";
    if (std::holds_alternative<State::SELECTED>(state)) return "SELECTED(target)";
    const auto& t = std::get<State::TRANSFORM>(state);
    // Indexed by the variant's index, so the names must stay in the order of the alternatives in
    // TransformActionValue.
    static const char* const names[] = {"SET_ANGLE", "SET_SCALE_X", "SET_SCALE_Y", "SET_SCALE_XY"};
    return "TRANSFORM(target," + actionText(names[t.action.index()], t.action) + "," +
           runtime::Std::floatText(t.x) + "," + runtime::Std::floatText(t.y) + ")";
}

// Takes half the scaled frame as an offset from the pivot, turns it by the sprite's angle and
// lengthens it by BUFFER. For a 40 by 30 frame at scale 1 and angle 0, the bottom-right handle
// starts from (20, 15): length 25 becomes 27, which puts it at (21.6, 16.2) from the pivot.
void Marker::reposition(const QvSprite& sprite) {
    double ox = sprite.frameWidth * sprite.scale->x * 0.5;
    double oy = sprite.frameHeight * sprite.scale->y * 0.5;
    // The flips act on offsets that already carry the scale's sign, so a negative scale moves the
    // "left" handle to the right-hand side and the handles follow a mirrored sprite.
    if (left) ox = -ox;
    if (up) oy = -oy;
    const double lengthSquared = ox * ox + oy * oy;
    double length = std::sqrt(lengthSquared);
    const double direction = (deg(ox, oy) + sprite.angle) * PI / 180;
    // A zero offset (an empty frame) puts the handle on the pivot with no stand-off.
    if (lengthSquared >= 1.9999999999999997e-14) length += BUFFER;
    ox = length * std::cos(direction);
    oy = length * std::sin(direction);
    x = sprite.x + sprite.origin->x + ox;
    y = sprite.y + sprite.origin->y + oy;
}

// The square begins RECT_MARGIN before the point and is RECT_SIZE wide: around x = 100 it covers
// 98 to 103, which makes pixel 100 the middle one of five.
void Marker::draw(double x, double y, bool circle, kit::display::Graphics& graphics) {
    graphics.beginFill(0xFFFF00FF);
    if (circle)
        graphics.drawCircle(x, y, CIRCLE_RADIUS);
    else
        graphics.drawRect(x - RECT_MARGIN, y - RECT_MARGIN, RECT_SIZE, RECT_SIZE);
    graphics.endFill();
}

std::shared_ptr<TooltipOverlay> TransformTooltip::_new() {
    auto tooltip = Tooltip::add(nullptr, "");
    tooltip->textField->set_wordWrap(false);
    tooltip->set_visible(false);
    return tooltip;
}

void TransformTooltip::show(const std::shared_ptr<TooltipOverlay>& tooltip, double x, double y) {
    tooltip->setVisible(true);
    tooltip->set_x(x);
    tooltip->set_y(y);
}

void TransformTooltip::hide(const std::shared_ptr<TooltipOverlay>& tooltip) { tooltip->setVisible(false); }

}  // namespace _Transform

// The readout is made here and not in init, so the state-switch handler and step can use it
// without a null check.
Transform::Transform() : tooltip(TransformTooltip::_new()) {}

// Inside a destructor the virtual call resolves to this class's own destroy, which does nothing if
// the signal was already left.
Transform::~Transform() { destroy(); }

Tool* Transform::init(Interaction* brain) {
    // A repeated init must not leave eight handles behind.
    markers.clear();
    // The order runs round the frame: top left, top right, bottom right, bottom left.
    // drawSelection joins the handles in this order, so another order would draw crossing lines.
    markers.emplace_back("transformRotate", true, true);
    markers.emplace_back("transformScaleX", false, true);
    markers.emplace_back("transformScaleXY", false, false);
    markers.emplace_back("transformScaleY", true, false);
    Tool::init(brain);
    _name = "Transform";
    setButton(Icon::transform);
    setCursor(Icon::transform);
    if (brain) {
        // These names must equal the markers' types, because checkMarkers passes a marker's type
        // straight to setCursorInUse.
        brain->registerCustomCursor("transformRotate", Icon::rotate, -5, -5);
        brain->registerCustomCursor("transformScaleX", Icon::scaleX, -5, -5);
        brain->registerCustomCursor("transformScaleY", Icon::scaleY, -5, -5);
        brain->registerCustomCursor("transformScaleXY", Icon::scaleXY, -5, -5);
    }
    // Keeps a second init from adding the listener twice, since destroy removes it just once.
    if (!_listening) {
        QvG::signals->preStateSwitch->add(
            runtime::Callback<void()>::bind(this, &Transform::onPreStateSwitch));
        _listening = true;
    }
    return this;
}

void Transform::destroy() {
    if (!_listening) return;
    // Binding the same object and method again names the listener that init added.
    QvG::signals->preStateSwitch->remove(runtime::Callback<void()>::bind(this, &Transform::onPreStateSwitch));
    _listening = false;
}

// Going idle also releases the shared pointer to the sprite, so the tool does not keep it alive
// past the switch.
void Transform::onPreStateSwitch() {
    TransformTooltip::hide(tooltip);
    state = TS::IDLE{};
}

// Without a brain or a selection it returns early and leaves both the state and the outline flag
// as they were.
void Transform::activate() {
    if (!_brain || !_brain->selectedItems) return;
    auto& selection = *_brain->selectedItems;
    if (selection.length == 0) return;
    for (const auto& member : selection.members) {
        // The member list may hold null entries, so each one is checked before its fields are
        // read.
        if (!member || !member->scrollFactor || !member->isOnScreen()) continue;
        // Every step needs a frame, a scale, an origin and an angle: other objects are passed over.
        auto sprite = std::dynamic_pointer_cast<QvSprite>(member);
        if (!sprite) continue;
        state = TS::SELECTED{sprite};
        // Placed at once, because draw and the first press test read the stored positions before
        // any step has run.
        for (auto& marker : markers) marker.reposition(*sprite);
        break;
    }
    _brain->shouldDrawItemsSelection = false;
}

void Transform::deactivate() {
    state = TS::IDLE{};
    // init accepts a null brain, so there may be no flag to restore.
    if (_brain) _brain->shouldDrawItemsSelection = true;
}

// A drag is handled first, then the search for a new one. A release and a fresh press in the same
// update are therefore both served: the old drag ends, the state is SELECTED again, and
// checkMarkers looks at the press.
void Transform::update() {
    if (!isActive()) return;
    if (auto* transform = std::get_if<TS::TRANSFORM>(&state)) {
        // A release ends the drag where it happened; one shown with a press came before it, and the
        // press is then looked at as in SELECTED.
        const bool released = _brain->pointerJustReleased;
        // Copied because assigning SELECTED to the state destroys the TRANSFORM value that
        // `transform` points to; after that assignment the pointer must not be used.
        std::shared_ptr<QvSprite> target = transform->target;
        step(*transform, released ? *_brain->releasedAt : *_brain->quorvanePointer);
        if (!released) return;
        state = TS::SELECTED{target};
        tooltip->setVisible(false);
        if (!_brain->pointerJustPressed) return;
    }
    // IDLE ends here, so checkMarkers runs only with a chosen sprite, as startAction demands.
    if (!std::holds_alternative<TS::SELECTED>(state)) return;
    checkMarkers();
    // A handle pressed and the pointer moved on in the same gap (up to a release that waits): the
    // drag follows at once, as the next update would have found.
    auto* transform = std::get_if<TS::TRANSFORM>(&state);
    if (!transform) return;
    // With a release still waiting, the pointer may already be beyond the place where the button
    // came up, so the drag goes only as far as that place.
    const math::QvPoint& then =
        _brain->pointerReleaseWaiting ? *_brain->waitingReleaseAt : *_brain->quorvanePointer;
    // At the grab point itself the turn would be 0 and the scale ratio 1, so the target's values
    // would not change.
    if (then.x != transform->x || then.y != transform->y) step(*transform, then);
}

// Compares two vectors from the pivot, one to the press and one to the pointer. Their difference
// in direction gives the turn, and the ratio of their components along the sprite's own axes gives
// the scales.
void Transform::step(TS::TRANSFORM& transform, const math::QvPoint& at) {
    // Copied: hiding the readout or a state switch must not pull the target from under the step.
    std::shared_ptr<QvSprite> target = transform.target;
    QvSprite& t = *target;
    const double pivotX = t.x + t.origin->x, pivotY = t.y + t.origin->y;
    const auto s = util::pooled(math::QvPoint::get(transform.x - pivotX, transform.y - pivotY));
    const auto c = util::pooled(math::QvPoint::get(at.x - pivotX, at.y - pivotY));
    const double degS = deg(s->x, s->y), degC = deg(c->x, c->y);
    const double lenS = std::sqrt(s->x * s->x + s->y * s->y), lenC = std::sqrt(c->x * c->x + c->y * c->y);
    const double a = t.angle;
    // Length times the cosine of the angle to the sprite's x axis is the component along that
    // axis. With the pivot at (0, 0), angle 0 and x0 = 1, a press at (20, 15) and the pointer at
    // (30, 15) give 30 / 20, a scale of 1.5.
    auto scaleX = [&](double x0) {
        const double divisor = lenS * std::cos((a - degS) * PI / 180);
        if (std::abs(divisor) < MIN_DIVISOR) return;
        t.scale->set_x(x0 * (lenC * std::cos((a - degC) * PI / 180)) / divisor);
    };
    // The sine gives the component along the sprite's y axis with its sign reversed, which cancels
    // in the ratio. Dragging from (20, 15) to (20, -15) at angle 0 gives -1 times y0: crossing the
    // pivot mirrors the sprite.
    auto scaleY = [&](double y0) {
        const double divisor = lenS * std::sin((a - degS) * PI / 180);
        if (std::abs(divisor) < MIN_DIVISOR) return;
        t.scale->set_y(y0 * (lenC * std::sin((a - degC) * PI / 180)) / divisor);
    };
    // Both lambdas read the scale when called, so they must be called after scaleX and scaleY to
    // show the new size.
    const auto width = [&] { return runtime::Std::intText(runtime::toInt(t.frameWidth * t.scale->x)); };
    const auto height = [&] { return runtime::Std::intText(runtime::toInt(t.frameHeight * t.scale->y)); };
    using runtime::Std::fixedText;
    std::string text;
    if (auto* angle = std::get_if<A::SET_ANGLE>(&transform.action)) {
        // A start angle of 30, a press at 0 degrees and the pointer at 90 give 120. Where the
        // pointer's direction jumps from 180 to -180 the sum drops by 360, which is the same
        // orientation.
        t.set_angle(angle->angle + degC - degS);
        text = "deg: " + fixedText(t.angle, 1) + "\n rad: " + fixedText(t.angle * PI / 180, 2);
    } else if (auto* sx = std::get_if<A::SET_SCALE_X>(&transform.action)) {
        scaleX(sx->x);
        text = "scale.x: " + fixedText(t.scale->x, 2) + "\n width: " + width();
    } else if (auto* sy = std::get_if<A::SET_SCALE_Y>(&transform.action)) {
        scaleY(sy->y);
        text = "scale.y: " + fixedText(t.scale->y, 2) + "\n height: " + height();
    } else if (auto* sxy = std::get_if<A::SET_SCALE_XY>(&transform.action)) {
        // The axes are independent: if one divisor is too small, the other scale still follows the
        // pointer.
        scaleX(sxy->x);
        scaleY(sxy->y);
        text = "scale - { x: " + fixedText(t.scale->x, 2) + " | y: " + fixedText(t.scale->y, 2) + " }\n" +
               "size   - { x: " + width() + " | y: " + height() + " }";
    }
    tooltip->setText(text);
    for (auto& marker : markers) marker.reposition(t);
}

// The comparison is strict, so a pointer 6 across and 8 down from a handle, exactly 10 away,
// misses it. Later handles overwrite earlier ones: on an empty frame, where all four share the
// pivot, the vertical scale handle wins. The result points into `markers` and is invalid once init
// rebuilds them.
const Marker* Transform::markerAt(const math::QvPoint& at) const {
    const Marker* found = nullptr;
    for (const auto& marker : markers) {
        const double dx = at.x - marker.x, dy = at.y - marker.y;
        if (std::sqrt(dx * dx + dy * dy) < Marker::MOUSE_RADIUS) found = &marker;
    }
    return found;
}

void Transform::checkMarkers() {
    // A press is tested where it happened: the pointer may have moved on since.
    const math::QvPoint& pressed = *_brain->pressedAt;
    if (const Marker* grabbed = _brain->pointerJustPressed ? markerAt(pressed) : nullptr) {
        setCursorInUse(grabbed->type);
        startAction(grabbed->type, pressed.x, pressed.y);
        // Returning here keeps the grabbed handle's cursor even if the pointer has already left
        // the handle; update does not call this again until the drag ends.
        return;
    }
    if (const Marker* hovered = markerAt(*_brain->quorvanePointer))
        setCursorInUse(hovered->type);
    else
        useDefaultCursor();
}

void Transform::startAction(const std::string& markerType) {
    startAction(markerType, _brain->quorvanePointer->x, _brain->quorvanePointer->y);
}

// Records the target's present value as the base for each later step, then places the readout.
void Transform::startAction(const std::string& markerType, double x, double y) {
    auto* selected = std::get_if<TS::SELECTED>(&state);
    if (!selected) throw runtime::Error("Unexpected state: " + _Transform::stateText(state));
    // The copy outlives the SELECTED value, which is destroyed when the state is replaced below.
    std::shared_ptr<QvSprite> target = selected->target;
    // The default for a type that matches none of the scale handles, which is how
    // "transformRotate" gets its action.
    _Transform::TransformActionValue action = A::SET_ANGLE{target->angle};
    if (markerType == "transformScaleX")
        action = A::SET_SCALE_X{target->scale->x};
    else if (markerType == "transformScaleXY")
        action = A::SET_SCALE_XY{target->scale->x, target->scale->y};
    else if (markerType == "transformScaleY")
        action = A::SET_SCALE_Y{target->scale->y};
    state = TS::TRANSFORM{target, action, x, y};
    auto camera = target->getDefaultCamera();
    // The tool itself is moved to the pivot in debugger coordinates and the readout is shown
    // there. step changes only the text, so the readout stays put during the drag.
    set_x(_brain->toDebugX(target->origin->x + target->x, camera.get()));
    set_y(_brain->toDebugY(target->origin->y + target->y, camera.get()));
    TransformTooltip::show(tooltip, get_x(), get_y());
}

void Transform::drawSelection(kit::display::Graphics& graphics, QvCamera* /*camera*/) {
    graphics.lineStyle(1, 0xFFFF00FF, 1, false, kit::display::LineScaleMode::NORMAL,
                       kit::display::CapsStyle::SQUARE);
    // Starting from the last handle lets the loop close the frame with four lines. It needs the
    // four handles made by init.
    graphics.moveTo(markers[3].x, markers[3].y);
    for (const auto& marker : markers) graphics.lineTo(marker.x, marker.y);
    for (const auto& marker : markers)
        Marker::draw(marker.x, marker.y, marker.type == "transformRotate", graphics);
}

void Transform::draw() {
    if (!isActive() || std::holds_alternative<TS::IDLE>(state)) return;
    // IDLE was ruled out above, so the state holds a target in one of the two remaining
    // alternatives.
    std::shared_ptr<QvSprite> target = std::holds_alternative<TS::SELECTED>(state)
                                           ? std::get<TS::SELECTED>(state).target
                                           : std::get<TS::TRANSFORM>(state).target;
    kit::display::Graphics* g = _brain->getDebugGraphics();
    if (!g) return;
    drawSelection(*g, target->getDefaultCamera().get());
    Marker::draw(target->x + target->origin->x, target->y + target->origin->y, false, *g);
    // In blit mode the shared drawing sprite is drawn into the camera's buffer; without a camera
    // or a buffer this is left out.
    if (QvG::renderBlit && QvG::camera && QvG::camera->buffer)
        QvG::camera->buffer->draw(*util::QvSpriteUtil::flashGfxSprite);
}

}  // namespace quorvane::system::debug::interaction::tools
