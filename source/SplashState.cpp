/*
 * Plays the logos as a chain of callbacks: a fade-in starts a hold timer, the timer starts a
 * fade-out, and its end calls showNext for the next logo. One sprite is reused throughout, and the
 * index counts the logos already taken. When the list runs out, advance stops whatever is left and
 * fades over to the menu. The city loop is stopped there or in destroy, whichever comes first.
 */
#include "SplashState.h"

#include "MenuState.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/tweens/QvEase.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/util/QvTimer.h"
#include "quorvane/util/typeLimit/NextState.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"

const runtime::Class& SplashState::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<SplashState>("SplashState").parent<quorvane::QvState>().factory().done();
    return c;
}
QV_REGISTER_CLASS(SplashState)

SplashState::SplashState() = default;
SplashState::~SplashState() = default;

void SplashState::create() {
    QvState::create();
    // Opaque white, the same colour the closing fade ends on.
    set_bgColor(static_cast<int>(0xFFFFFFFFu));
    sprite = quorvane::QvSprite::make(0, 0);
    sprite->scrollFactor->set(0, 0);
    add(sprite);
    citySound = quorvane::QvG::sound->play("assets/sounds/ambience/city.ogg", 0.35, true);
    showNext();
}

void SplashState::showNext() {
    using quorvane::tweens::QvTween;
    // The index is the next logo to show; with two logos the third call finds 2 and ends the
    // sequence.
    if (currentIdx < static_cast<int>(splashes.size())) {
        // The picture must be loaded before the centring below, which uses its size.
        sprite->loadGraphic(splashes[currentIdx]);
        ++currentIdx;
        sprite->x = (quorvane::QvG::width - sprite->get_width()) * 0.5;
        sprite->y = (quorvane::QvG::height - sprite->get_height()) * 0.5;
        // Begins invisible, so the new logo does not flash before its fade-in.
        sprite->set_alpha(0);
        quorvane::tweens::QvTweenOptionSet fadeIn;
        fadeIn.ease = &quorvane::tweens::QvEase::linear;
        fadeIn.onComplete = [this](QvTween&) {
            // One logo takes 0.35 + 1.8 + 0.35 = 2.5 seconds, so the two take 5. The timer is kept
            // so that advance can cancel it.
            holdTimer = quorvane::util::QvTimer::make()->start(
                HOLD_DURATION, [this](const std::shared_ptr<quorvane::util::QvTimer>&) {
                    quorvane::tweens::QvTweenOptionSet fadeOut;
                    fadeOut.ease = &quorvane::tweens::QvEase::linear;
                    fadeOut.onComplete = [this](QvTween&) { showNext(); };
                    QvTween::tween(runtime::Dynamic(sprite), runtime::Dynamic::object({{"alpha", 0}}),
                                   FADE_DURATION, &fadeOut);
                });
        };
        QvTween::tween(runtime::Dynamic(sprite), runtime::Dynamic::object({{"alpha", 1.0}}), FADE_DURATION,
                       &fadeIn);
    } else if (!done) {
        advance();
    }
}

void SplashState::advance() {
    if (done) return;
    // Set first, so a later call cannot start a second fade and switch.
    done = true;
    // Cancelling the tween and the timer breaks the chain, so no callback brings up another logo
    // during the closing fade.
    quorvane::tweens::QvTween::cancelTweensOf(runtime::Dynamic(sprite));
    if (holdTimer) holdTimer->cancel();
    if (citySound) {
        citySound->stop();
        // Cleared so that destroy does not stop the sound again.
        citySound = nullptr;
    }
    // The callback captures nothing, so it does not depend on this state still being there.
    quorvane::QvG::camera->fade(static_cast<int>(0xFFFFFFFFu), 0.4, false, [] {
        quorvane::QvG::switchState(
            quorvane::util::typeLimit::NextState::fromMaker([] { return std::make_shared<MenuState>(); }));
    });
}

void SplashState::destroy() {
    // Covers a state torn down before the sequence ended, when the looping sound would otherwise
    // still be playing.
    if (citySound) {
        citySound->stop();
        citySound = nullptr;
    }
    QvState::destroy();
}
