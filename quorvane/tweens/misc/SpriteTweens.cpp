// The four sprite property tweens: angle, colour, shake and flicker.
#include <algorithm>
#include <cmath>

#include "quorvane/QvBasic.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvBasePoint.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/tweens/misc/AngleTween.h"
#include "quorvane/tweens/misc/ColorTween.h"
#include "quorvane/tweens/misc/FlickerTween.h"
#include "quorvane/tweens/misc/ShakeTween.h"
#include "quorvane/util/QvDestroyUtil.h"

namespace quorvane::tweens::misc {

namespace {
// The tween's target is `object`, and the field is absent or one of the names the tween answers to.
bool matches(runtime::Object* target, const runtime::Dynamic& object, const std::optional<std::string>& field,
             const char* name, const char* alias = nullptr) {
    // The target is compared first, so a field name alone does not match a tween of another
    // object.
    if (!(object == runtime::Dynamic::borrowed(target))) return false;
    return !field || *field == name || (alias && *field == alias);
}

// The mask also removes the sign bits a negative colour brings along: 0xFF000000 as an int shifted
// right by 24 gives -1, and the mask makes it 255.
int channel(int color, int shift) { return (color >> shift) & 0xFF; }
// Truncated toward zero after the cut, so no out-of-range (or NaN) double is turned into an int.
int clampChannel(double value) {
    // NaN fails every comparison, so the negated test sends it to 0 too.
    if (!(value > 0)) return 0;
    if (value > 255) return 255;
    return static_cast<int>(value);
}
}  // namespace

// --- AngleTween

AngleTween& AngleTween::tween(double fromAngle, double toAngle, double duration,
                              const std::shared_ptr<QvSprite>& sprite) {
    angle = fromAngle;
    this->sprite = sprite;
    _start = fromAngle;
    // The turn is not shortened: 350 to 10 gives a range of -340, so the sprite turns back through
    // 180 instead of 20 degrees forward.
    _range = toAngle - fromAngle;
    this->duration = duration;
    if (sprite) sprite->set_angle(std::fmod(angle, 360.0));
    start();
    return *this;
}

void AngleTween::destroy() {
    QvTween::destroy();
    sprite = nullptr;
}

void AngleTween::update(double elapsed) {
    QvTween::update(elapsed);
    angle = _range * scale + _start;
    // Tested after the base update, because a callback may have destroyed this tween and so
    // cleared the sprite. An angle of 725 reaches the sprite as 5, and -450 as -90.
    if (sprite) sprite->set_angle(std::fmod(angle, 360.0));
}

bool AngleTween::isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field) {
    return matches(sprite.get(), object, field, "angle");
}

// --- ColorTween

ColorTween& ColorTween::tween(double duration, util::QvColor fromColor, util::QvColor toColor,
                              const std::shared_ptr<QvSprite>& sprite) {
    color = fromColor;
    startColor = fromColor;
    endColor = toColor;
    this->sprite = sprite;
    this->duration = duration;
    start();
    return *this;
}

void ColorTween::destroy() {
    QvTween::destroy();
    sprite = nullptr;
}

void ColorTween::update(double elapsed) {
    QvTween::update(elapsed);
    auto blend = [this](int shift) {
        int s = channel(startColor, shift);
        int e = channel(endColor, shift);
        // From 55 to 255, a scale of 0.5 gives 155, while an ease overshooting to 1.1 gives 275,
        // which is cut to 255.
        return clampChannel((e - s) * scale + s);
    };
    int red = blend(16);
    int green = blend(8);
    int blue = blend(0);
    int alpha = blend(24);
    // Packed as unsigned, since an alpha of 128 or more shifted left by 24 does not fit a signed
    // int.
    color = static_cast<int>((static_cast<unsigned>(alpha) << 24) | (static_cast<unsigned>(red) << 16) |
                             (static_cast<unsigned>(green) << 8) | static_cast<unsigned>(blue));
    if (sprite) {
        sprite->set_color(color);
        // Taken from the packed colour, so the alpha moves in steps of 1/255: a byte of 51 sets
        // 0.2.
        sprite->set_alpha(channel(color, 24) / 255.0);
    }
}

bool ColorTween::isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field) {
    return matches(sprite.get(), object, field, "color");
}

// --- ShakeTween

ShakeTween::~ShakeTween() { releaseOffset(); }

ShakeTween& ShakeTween::tween(const std::shared_ptr<QvSprite>& sprite, double intensity, double duration,
                              util::QvAxes axes) {
    this->duration = duration;
    this->axes = axes;
    this->sprite = sprite;
    this->intensity = intensity;
    // Gives back the snapshot of an earlier call before the pointer is overwritten; otherwise that
    // pooled point would be lost.
    releaseOffset();
    // Without a sprite there is nothing to shake; the snapshot stays at the origin.
    initialOffset =
        sprite ? math::QvBasePoint::get(sprite->offset->x, sprite->offset->y) : math::QvBasePoint::get();
    start();
    return *this;
}

// Shared by tween, destroy and the destructor. The pointer takes the result of put, so a
// destructor that runs after destroy does not hand the same point back twice.
void ShakeTween::releaseOffset() {
    initialOffset = static_cast<math::QvBasePoint*>(util::QvDestroyUtil::put(initialOffset));
}

void ShakeTween::destroy() {
    QvTween::destroy();
    // A sprite group lets go of its offset before the base destroy cancels this tween.
    if (sprite && initialOffset && sprite->offset) {
        // An offset within 1e-7 of the snapshot on both axes is left alone, which spares a
        // needless set.
        math::QvBasePoint* offset = sprite->offset;
        // Written as !(d <= eps) so that a NaN difference counts as moved.
        if (!(std::fabs(offset->x - initialOffset->x) <= 1e-7) ||
            !(std::fabs(offset->y - initialOffset->y) <= 1e-7))
            offset->set(initialOffset->x, initialOffset->y);
    }
    // The sprite and the snapshot are let go only here, as the restore above reads both.
    sprite = nullptr;
    releaseOffset();
}

void ShakeTween::update(double elapsed) {
    QvTween::update(elapsed);
    // Checked after the base update, since a destroy from one of its callbacks leaves both null.
    if (!sprite || !initialOffset) return;
    if (axes == util::QvAxes::X || axes == util::QvAxes::XY) {
        // Each step starts from the snapshot and not from the current offset, so the jitter does
        // not add up: with intensity 0.05 and a width of 200, x stays within 10 of its first
        // value.
        double reach = intensity * sprite->get_width();
        sprite->offset->set_x(initialOffset->x + QvG::random->float_(-reach, reach));
    }
    if (axes == util::QvAxes::Y || axes == util::QvAxes::XY) {
        double reach = intensity * sprite->get_height();
        sprite->offset->set_y(initialOffset->y + QvG::random->float_(-reach, reach));
    }
}

bool ShakeTween::isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field) {
    return matches(sprite.get(), object, field, "shake");
}

// --- FlickerTween

FlickerTween::FlickerTween(QvTweenOptionSet* options, const std::shared_ptr<QvTweenManager>& manager)
    : QvTween(options, manager), tweenFunction(&FlickerTween::defaultTweenFunction) {
    if (!options) return;
    if (options->endVisibility) endVisibility = *options->endVisibility;
    if (options->ratio) ratio = *options->ratio;
    // A null callback keeps the default function set in the initialiser list, so the constructor
    // always leaves one in place.
    if (options->tweenFunction) tweenFunction = options->tweenFunction;
}

FlickerTween& FlickerTween::tween(const std::shared_ptr<QvBasic>& object, double duration, double period) {
    this->duration = duration;
    this->period = period;
    basic = object;
    // A period of 0 would make defaultTweenFunction divide by zero; fmod then yields NaN, which is
    // never above the ratio, so the object would stay hidden. At 60 updates a second the
    // replacement is about 0.0167.
    if (period <= 0) {
        this->period = 1.0 / QvG::updateFramerate;
        QvG::log->warn(
            "Cannot flicker with a period of 0.0 or less, using 1.0 / QvG.updateFramerate, instead");
    }
    start();
    return *this;
}

void FlickerTween::destroy() {
    QvTween::destroy();
    basic = nullptr;
}

void FlickerTween::update(double elapsed) {
    QvTween::update(elapsed);
    // During a delay the object keeps the visibility it had. The object is tested after the base
    // update, which may have ended in a destroy.
    if (!tweenFunction || !basic || _secondsSinceStart < _delayToUse) return;
    auto function = tweenFunction;  // the function may destroy this tween
    bool visible = function(*this);
    // Tested again because the function just called may have destroyed the tween; the setter runs
    // only when the flag changes.
    if (basic && basic->visible != visible) basic->set_visible(visible);
}

void FlickerTween::onEnd() {
    auto object = basic;  // onEnd may start a chain that destroys this tween
    QvTween::onEnd();
    // Set last, so it overrides any visibility given to the object during the base onEnd.
    if (object) object->set_visible(endVisibility);
}

bool FlickerTween::isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field) {
    return matches(basic.get(), object, field, "visible", "flicker");
}

bool FlickerTween::defaultTweenFunction(FlickerTween& tween) {
    // With a period of 0.08 and a ratio of 0.5, time 0.1 is 1.25 periods, fraction 0.25, hidden;
    // time 0.15 is 1.875 periods, fraction 0.875, visible. A ratio of 1 never shows the object, as
    // the fraction stays below 1.
    return std::fmod(tween.get_time() / tween.period, 1.0) > tween.ratio;
}

}  // namespace quorvane::tweens::misc
