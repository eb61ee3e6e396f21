/*
 * Runs the camera's flash, fade and shake from start to callback and draws the colour overlays.
 * Starting an effect only stores its settings; the update methods move it on by the elapsed
 * seconds, and drawFX turns the flash and fade alphas into calls to fill. A flash counts as
 * running while its alpha is above 0, a fade or shake while its duration is, and unforced starts
 * are ignored during that time. Callbacks run after that state has been cleared, so one may start
 * the next effect of its kind unforced.
 */
#include <algorithm>
#include <cmath>

#include "kit/display/BitmapData.h"
#include "kit/display/Graphics.h"
#include "kit/display/Sprite.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/math/QvRandom.h"
#include "runtime/Numbers.h"

// The camera's effects: its flash, fade and shake, and the fills that show them.
namespace quorvane {

void QvCamera::flash(int newColor, double duration, const Callback& onComplete, bool force) {
    if (!force && _fxFlashAlpha > 0) return;
    // Keeps updateFlash from dividing by zero; a length of 0 becomes one so short that the first
    // normal step ends it.
    if (duration <= 0) duration = 0.000001;
    _fxFlashColor = newColor;
    _fxFlashDuration = duration;
    _fxFlashComplete = onComplete;
    _fxFlashAlpha = 1;
}

void QvCamera::fade(int newColor, double duration, bool fadeIn, const Callback& onComplete, bool force) {
    if (!force && _fxFadeDuration > 0) return;
    _fxFadeColor = newColor;
    if (duration <= 0) duration = 0.000001;
    _fxFadeDuration = duration;
    _fxFadeIn = fadeIn;
    _fxFadeComplete = onComplete;
    _fxFadeAlpha = fadeIn ? 0.999999 : 0.000001;
}

void QvCamera::shake(double intensity, double duration, const Callback& onComplete, bool force,
                     util::QvAxes axes) {
    if (!force && _fxShakeDuration > 0) return;
    _fxShakeIntensity = intensity;
    _fxShakeDuration = duration;
    _fxShakeComplete = onComplete;
    _fxShakeAxes = axes;
}

void QvCamera::stopFlash() {
    _fxFlashAlpha = 0;
    updateFlashSpritePosition();
}

// Clears the alpha too, so the overlay goes at once, and the callback is not called; a fade out
// that has run its course instead stays at alpha 1 and keeps covering the view.
void QvCamera::stopFade() {
    _fxFadeAlpha = 0;
    _fxFadeDuration = 0;
}

void QvCamera::stopShake() { _fxShakeDuration = 0; }

void QvCamera::stopFX() {
    stopFade();
    stopFlash();
    stopShake();
}

void QvCamera::completeFade() {
    _fxFadeDuration = 0;
    if (_fxFadeComplete) _fxFadeComplete();
}

void QvCamera::updateFlash(double elapsed) {
    if (_fxFlashAlpha <= 0) return;
    // With a duration of 2 and steps of 0.5, alpha drops by 0.25 a step and the flash ends on the
    // fourth.
    _fxFlashAlpha -= elapsed / _fxFlashDuration;
    if (_fxFlashAlpha <= 0 && _fxFlashComplete) _fxFlashComplete();
}

void QvCamera::updateFade(double elapsed) {
    if (_fxFadeDuration == 0) return;
    if (_fxFadeIn) {
        const double next = _fxFadeAlpha - elapsed / _fxFadeDuration;
        if (next <= 0) {
            _fxFadeAlpha = 0;
            _fxFadeDuration = 0;
            if (_fxFadeComplete) _fxFadeComplete();
        } else {
            _fxFadeAlpha = next;
        }
    } else {
        const double next = _fxFadeAlpha + elapsed / _fxFadeDuration;
        if (next >= 1) {
            _fxFadeAlpha = 1;
            _fxFadeDuration = 0;
            if (_fxFadeComplete) _fxFadeComplete();
        } else {
            _fxFadeAlpha = next;
        }
    }
}

void QvCamera::updateShake(double elapsed) {
    if (_fxShakeDuration <= 0) return;
    _fxShakeDuration -= elapsed;
    // The step that uses up the time moves nothing; it only reports the end.
    if (_fxShakeDuration <= 0) {
        if (_fxShakeComplete) _fxShakeComplete();
        return;
    }
    const bool pixelPerfect = pixelPerfectShake.value_or(pixelPerfectRender);
    if (!flashSprite) return;
    if (_fxShakeAxes == util::QvAxes::X || _fxShakeAxes == util::QvAxes::XY) {
        // An intensity of 0.05 on a width of 640 gives up to 32 pixels either way, before zoom and
        // scale mode are applied.
        double offset = QvG::random->float_(-1, 1) * _fxShakeIntensity * width;
        if (pixelPerfect) offset = runtime::roundHalfUp(offset);
        flashSprite->set_x(flashSprite->get_x() + offset * zoom * scaleModeX());
    }
    if (_fxShakeAxes == util::QvAxes::Y || _fxShakeAxes == util::QvAxes::XY) {
        double offset = QvG::random->float_(-1, 1) * _fxShakeIntensity * height;
        if (pixelPerfect) offset = runtime::roundHalfUp(offset);
        flashSprite->set_y(flashSprite->get_y() + offset * zoom * scaleModeY());
    }
}

void QvCamera::fill(int fillColor, bool blendAlpha, double fxAlpha, kit::display::Graphics* graphics) {
    const auto argb = static_cast<std::uint32_t>(fillColor);
    if (QvG::renderBlit) {
        if (!buffer) return;
        // fillRect replaces pixels, alpha included, so a translucent colour is put in _fill first
        // and then merged over the buffer.
        if (blendAlpha && _fill) {
            _fill->fillRect(_flashRect, argb);
            buffer->copyPixels(*_fill, _flashRect, _flashPoint, nullptr, nullptr, true);
        } else {
            buffer->fillRect(_flashRect, argb);
        }
        return;
    }
    kit::display::Graphics* target = graphics ? graphics : canvas ? &canvas->get_graphics() : nullptr;
    if (!target) return;
    target->overrideBlendMode(std::nullopt);
    target->beginFill(argb, fxAlpha);
    // One unit past the visible area on each side: width 640 without margins is drawn from -1 to
    // 641.
    target->drawRect(viewMarginX - 1, viewMarginY - 1, width - 2 * viewMarginX + 2,
                     height - 2 * viewMarginY + 2);
    target->endFill();
}

void QvCamera::drawFX() {
    auto overlay = [this](int fxColor, double strength) {
        const auto c = static_cast<std::uint32_t>(fxColor);
        const double a = ((c >> 24) & 0xFF) / 255.0 * strength;
        const std::uint32_t rgb = c & 0xFFFFFF;
        if (QvG::renderBlit) {
            // 0x80FF0000 at strength 0.5 gives a = 0.251, which rounds to an alpha byte of 64.
            const auto alphaByte =
                static_cast<std::uint32_t>(std::clamp(std::floor(a * 255 + 0.5), 0.0, 255.0));
            fill(static_cast<int>(alphaByte << 24 | rgb));
        } else {
            fill(static_cast<int>(rgb), true, a, canvas ? &canvas->get_graphics() : nullptr);
        }
    };
    // The flash is drawn first, so a fade at the same time lies over it.
    if (_fxFlashAlpha > 0) overlay(_fxFlashColor, _fxFlashAlpha);
    if (_fxFadeAlpha > 0) overlay(_fxFadeColor, _fxFadeAlpha);
}

}  // namespace quorvane
