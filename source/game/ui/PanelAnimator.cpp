/*
 * Slides a group by feeding a number tween into setOffset, which turns changes of the rounded
 * offset into whole-pixel moves of the members. Both show and hide flip isShown at once, cancel
 * the running slide and start another from the current offset, so a reversal midway does not jump.
 * Only the completion of hide makes the group invisible.
 */
#include "game/ui/PanelAnimator.h"

#include <cmath>

#include "quorvane/QvObject.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/tweens/QvEase.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenOptionSet.h"
#include "quorvane/tweens/misc/NumTween.h"
#include "runtime/Numbers.h"

namespace game::ui {

PanelAnimator::PanelAnimator(quorvane::group::QvTypedGroupBase& group, double hiddenOffset)
    : group(&group), hiddenOffset(hiddenOffset) {}

// The tween's callbacks capture this, so the slide has to stop before the animator goes.
PanelAnimator::~PanelAnimator() { cancel(); }

void PanelAnimator::setOffset(double value) {
    const double next = runtime::roundHalfUp(value);
    const double old = runtime::roundHalfUp(offset);
    // The exact value is kept and only differences of rounded values are applied, so no rounding
    // error builds up: -3.4 to -2.6 moves nothing, going on to -2.4 moves one pixel.
    offset = value;
    if (next != old) shift(group, next - old);
}

void PanelAnimator::shift(quorvane::QvBasic* member, double dy) {
    if (!member) return;
    if (auto* object = dynamic_cast<quorvane::QvObject*>(member)) {
        object->set_y(object->y + dy);
        return;
    }
    if (auto* nested = dynamic_cast<quorvane::group::QvTypedGroupBase*>(member)) {
        for (int i = 0; i < nested->length; ++i) shift(nested->memberAt(i), dy);
    }
}

void PanelAnimator::cancel() {
    if (!tween) return;
    // Cancelling runs no completion, so a reversed slide never hides the panel.
    auto slide = std::move(tween);
    tween = nullptr;
    slide->cancel();
}

void PanelAnimator::show() {
    if (isShown) return;
    isShown = true;
    cancel();
    // A panel caught while still hiding is visible and goes on from where it stands.
    if (!group->visible) setOffset(hiddenOffset);
    group->set_visible(true);
    quorvane::tweens::QvTweenOptionSet options;
    options.ease = &quorvane::tweens::QvEase::backOut;
    tween = quorvane::tweens::QvTween::num(offset, 0, SHOW_DURATION, &options,
                                           [this](double v) { setOffset(v); });
}

void PanelAnimator::hide() {
    if (!isShown) return;
    isShown = false;
    cancel();
    quorvane::tweens::QvTweenOptionSet options;
    options.ease = &quorvane::tweens::QvEase::quadIn;
    options.onComplete = [this](quorvane::tweens::QvTween&) { group->set_visible(false); };
    tween = quorvane::tweens::QvTween::num(offset, hiddenOffset, HIDE_DURATION, &options,
                                           [this](double v) { setOffset(v); });
}

void PanelAnimator::toggle() {
    if (isShown)
        hide();
    else
        show();
}

}  // namespace game::ui
