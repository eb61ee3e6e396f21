/*
 * Changes sprites through their pixels, position, alpha or colour transform, without the drawing
 * canvas. The masks build a new bitmap and hand it to an output sprite. The camera helpers share
 * cameraEdges, which measures a sprite on screen and turns the wanted screen edge back into a
 * world position. The fades and flashTint start a number tween whose step looks the sprite up
 * through a weak pointer and calls alphaTween or setTint.
 */
#include <cmath>
#include <cstdint>
#include <memory>

#include "kit/display/BitmapData.h"
#include "kit/display/BitmapDataChannel.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/QvAssets.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenOptionSet.h"
#include "quorvane/tweens/misc/NumTween.h"
#include "quorvane/util/QvPooled.h"
#include "quorvane/util/QvSpriteUtil.h"
#include "quorvane/util/QvUtilHost.h"
#include "runtime/Dynamic.h"
#include "runtime/Numbers.h"

// Masks, placement, fades and tints; the vector drawing is in QvSpriteUtil.cpp.
namespace quorvane::util {

namespace {

using BitmapPtr = std::shared_ptr<kit::display::BitmapData>;

// Minimum and maximum that answer NaN when either side is NaN.
double minOf(double a, double b) {
    // The sum is NaN when either side is. The comparison alone would lose a NaN on the left: NaN <
    // 5 is false and would answer 5.
    if (std::isnan(a) || std::isnan(b)) return a + b;
    return a < b ? a : b;
}
double maxOf(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return a + b;
    return a > b ? a : b;
}

double alphaFraction(int color) { return static_cast<double>(static_cast<std::uint32_t>(color) >> 24) / 255; }

// The default tint flash curve, in exactly this form: 1 at 0, falling to 0 at 1.
double flashCurve(double t) { return 1 + (std::sqrt(1 - t * t) - 1); }

// WRAP acts once the bounds are wholly past an edge and uses the opposite edge; BOUND acts as soon
// as they cross one and uses that same edge.
enum class CameraRule { WRAP, BOUND };

// Screen bounds decide whether to move, and offset turns a screen edge into a sprite position.
// With scroll 200, sprite x 500 and bounds from 310 to 342, offset is -10; bounding at a right
// edge of 320 sets x to 320 + 200 - 10 - 32 = 478, a shift of -22 that ends the bounds at 320.
QvSprite* cameraEdges(QvSprite* sprite, QvCamera* camera, QvDirectionFlags edges, CameraRule rule) {
    // Owns the default camera for the length of the call, since camera is only a raw pointer to
    // it.
    std::shared_ptr<QvCamera> holder;
    if (!camera) {
        holder = sprite->getDefaultCamera();
        camera = holder.get();
    }
    if (!camera) return sprite;
    const auto bounds = pooled(sprite->getScreenBounds(math::QvRect::get(), camera));
    const double scrollX = camera->scroll->x;
    const double scrollY = camera->scroll->y;
    const auto offset =
        pooled(math::QvPoint::get(sprite->x - bounds->x - scrollX, sprite->y - bounds->y - scrollY));

    const double left = camera->viewMarginX;
    // The margin comes off both sides: a width of 320 with a margin of 20 leaves a view from 20 to
    // 300.
    const double right = camera->width - camera->viewMarginX;
    const double top = camera->viewMarginY;
    const double bottom = camera->height - camera->viewMarginY;
    const bool l = edges.hasAny(QvDirectionFlags::LEFT);
    const bool r = edges.hasAny(QvDirectionFlags::RIGHT);
    const bool u = edges.hasAny(QvDirectionFlags::UP);
    const bool d = edges.hasAny(QvDirectionFlags::DOWN);
    const double bx = bounds->x, by = bounds->y, bw = bounds->width, bh = bounds->height;

    if (rule == CameraRule::WRAP) {
        // The tests are strict and the sprite lands just touching the far edge from outside, so
        // with an unmoved camera the opposite test does not send it straight back.
        if (l && left > bx + bw)
            sprite->set_x(right + scrollX + offset->x);
        else if (r && bx > right)
            sprite->set_x(left + scrollX + offset->x - bw);
        if (u && top > by + bh)
            sprite->set_y(bottom + scrollY + offset->y);
        else if (d && by > bottom)
            sprite->set_y(top + scrollY + offset->y - bh);
    } else {
        // One edge per axis is handled in a call. When the bounds cross both and both are allowed,
        // the left one decides, and likewise the top one below.
        if (l && left > bx)
            sprite->set_x(left + scrollX + offset->x);
        else if (r && bx + bw > right)
            sprite->set_x(right + scrollX + offset->x - bw);
        if (u && top > by)
            sprite->set_y(top + scrollY + offset->y);
        else if (d && by + bh > bottom)
            sprite->set_y(bottom + scrollY + offset->y - bh);
    }

    return sprite;
}

}  // namespace

QvSpriteUtil::SpritePtr QvSpriteUtil::alphaMask(const SpritePtr& output, const runtime::Dynamic& source,
                                                const runtime::Dynamic& mask) {
    BitmapPtr data = system::QvAssets::resolveBitmapData(source);
    BitmapPtr maskData = system::QvAssets::resolveBitmapData(mask);
    if (!data || !maskData) return nullptr;
    // The channel is replaced on a clone, so the bitmap resolved from source keeps its own alpha.
    BitmapPtr copy = data->clone();
    copy->copyChannel(*maskData, kit::geom::Rectangle(0, 0, copy->get_width(), copy->get_height()),
                      kit::geom::Point(0, 0), kit::display::BitmapDataChannel::ALPHA,
                      kit::display::BitmapDataChannel::ALPHA);
    output->set_pixels(copy);
    return output;
}

QvSpriteUtil::SpritePtr QvSpriteUtil::alphaMaskQvSprite(QvSprite* sprite, QvSprite* mask,
                                                        const SpritePtr& output) {
    // Runs before the pixels are fetched, and so also when the check below leaves output as it
    // was.
    sprite->drawFrame();
    BitmapPtr pixels = sprite->get_pixels();
    BitmapPtr maskPixels = mask->get_pixels();
    if (!pixels || !maskPixels) return output;
    BitmapPtr copy = pixels->clone();
    copy->copyChannel(*maskPixels, kit::geom::Rectangle(0, 0, sprite->get_width(), sprite->get_height()),
                      kit::geom::Point(0, 0), kit::display::BitmapDataChannel::ALPHA,
                      kit::display::BitmapDataChannel::ALPHA);
    output->set_pixels(copy);
    return output;
}

QvSprite* QvSpriteUtil::screenWrap(QvSprite* sprite, bool wrapLeft, bool wrapRight, bool wrapTop,
                                   bool wrapBottom) {
    // The else is needed: a left wrap sets x to the game width, which the right test would match
    // at once and turn into 0. The vertical pair works the same way.
    if (wrapLeft && sprite->x + sprite->frameWidth * 0.5 <= 0)
        sprite->set_x(utilGameWidth());
    else if (wrapRight && sprite->x >= utilGameWidth())
        sprite->set_x(0);
    if (wrapTop && sprite->y + sprite->frameHeight * 0.5 <= 0)
        sprite->set_y(utilGameHeight());
    else if (wrapBottom && sprite->y >= utilGameHeight())
        sprite->set_y(0);
    return sprite;
}

QvSprite* QvSpriteUtil::bound(QvSprite* sprite, double minX, double maxX, double minY, double maxY) {
    if (maxX <= 0) maxX = utilGameWidth();
    if (maxY <= 0) maxY = utilGameHeight();
    // The maximum limits the frame's far edge, while x is its near one: a limit of 640 with a 32
    // pixel frame allows x up to 608.
    maxX -= sprite->frameWidth;
    maxY -= sprite->frameHeight;
    // The upper limit is applied last and so wins: minX 0, maxX 20 and a 32 pixel frame give an
    // upper limit of -12, and x becomes -12 wherever the sprite was.
    sprite->set_x(minOf(maxX, maxOf(minX, sprite->x)));
    sprite->set_y(minOf(maxY, maxOf(minY, sprite->y)));
    return sprite;
}

QvSprite* QvSpriteUtil::cameraWrap(QvSprite* sprite, QvCamera* camera, QvDirectionFlags edges) {
    return cameraEdges(sprite, camera, edges, CameraRule::WRAP);
}

QvSprite* QvSpriteUtil::cameraBound(QvSprite* sprite, QvCamera* camera, QvDirectionFlags edges) {
    return cameraEdges(sprite, camera, edges, CameraRule::BOUND);
}

// An axis without spacing keeps each object's own coordinate, and its start value is ignored. With
// startX 10, spacing 5 and objects 20 wide, x runs 10, 35, 60 when spaceFromBounds is set, and 10,
// 15, 20 when it is not, because the previous size then stays 0.
void QvSpriteUtil::space(const std::vector<QvObject*>& objects, double startX, double startY,
                         std::optional<double> horizontalSpacing, std::optional<double> verticalSpacing,
                         bool spaceFromBounds, const PositionFunction& position) {
    double runningX = startX;
    double runningY = startY;
    double prevWidth = 0;
    double prevHeight = 0;
    bool first = true;
    // Empty group slots come through as null; they hold no place in the row.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        QvObject* object = objects[i];
        if (!object) continue;
        // A flag rather than index 0, so that leading null slots do not use up the start position.
        if (first) {
            first = false;
            runningX = horizontalSpacing ? startX : object->x;
            runningY = verticalSpacing ? startY : object->y;
        } else {
            runningX = horizontalSpacing ? runningX + prevWidth + *horizontalSpacing : object->x;
            runningY = verticalSpacing ? runningY + prevHeight + *verticalSpacing : object->y;
        }
        if (position) {
            position(object, runningX, runningY);
        } else {
            object->set_x(runningX);
            object->set_y(runningY);
        }
        // Measured after placing, so a size changed by the position function counts for the next
        // object.
        if (spaceFromBounds) {
            prevWidth = object->get_width();
            prevHeight = object->get_height();
        }
    }
}

QvSpriteUtil::SpritePtr QvSpriteUtil::fadeIn(const SpritePtr& sprite, double duration,
                                             std::optional<bool> resetAlpha,
                                             const TweenCallback& onComplete) {
    // Must precede the tween, which takes the current alpha as its start value. An absent
    // resetAlpha acts like false and fades in from wherever the alpha is.
    if (resetAlpha && *resetAlpha) sprite->set_alpha(0);
    tweens::QvTweenOptionSet options;
    options.onComplete = onComplete;
    std::weak_ptr<QvSprite> weak = sprite;
    tweens::QvTween::num(sprite->alpha, 1, duration, &options, [weak](double value) {
        if (SpritePtr s = weak.lock()) alphaTween(s.get(), value);
    });
    return sprite;
}

QvSpriteUtil::SpritePtr QvSpriteUtil::fadeOut(const SpritePtr& sprite, double duration,
                                              const TweenCallback& onComplete) {
    tweens::QvTweenOptionSet options;
    options.onComplete = onComplete;
    std::weak_ptr<QvSprite> weak = sprite;
    tweens::QvTween::num(sprite->alpha, 0, duration, &options, [weak](double value) {
        if (SpritePtr s = weak.lock()) alphaTween(s.get(), value);
    });
    return sprite;
}

void QvSpriteUtil::alphaTween(QvSprite* sprite, double value) { sprite->set_alpha(value); }

// Blends each channel towards the tint by its alpha a: channel × (1 - a) + tint × a. For
// 0x80FF0000, a is about 0.502, so the channels are scaled by about 0.498 and red gains 128. The
// alpha multiplier of 1 keeps the sprite's own transparency.
void QvSpriteUtil::setTint(QvSprite* sprite, QvColor tint) {
    const int c = tint;
    const double a = alphaFraction(c);
    const double red = (c >> 16) & 0xFF;
    const double green = (c >> 8) & 0xFF;
    const double blue = c & 0xFF;
    sprite->setColorTransform(1 - a, 1 - a, 1 - a, 1, runtime::roundToInt(red * a),
                              runtime::roundToInt(green * a), runtime::roundToInt(blue * a));
}

QvSpriteUtil::SpritePtr QvSpriteUtil::flashTint(const SpritePtr& sprite, QvColor color, double duration,
                                                const EaseFunction& func,
                                                const runtime::Callback<void()>& onComplete) {
    const double startAlpha = alphaFraction(color);
    const int rgb = static_cast<int>(color) & 0xFFFFFF;
    EaseFunction curve = func ? func : EaseFunction(&flashCurve);

    tweens::QvTweenOptionSet options;
    if (onComplete) {
        // Held by pointer so that copies of the callback share one flag; a bool captured by value
        // would be separate in each copy.
        auto called = std::make_shared<bool>(false);
        options.onComplete = [onComplete, called](tweens::QvTween&) {
            if (*called) return;
            *called = true;
            onComplete();
        };
    }
    std::weak_ptr<QvSprite> weak = sprite;
    tweens::QvTween::num(
        0, 1, duration, onComplete ? &options : nullptr, [weak, curve, startAlpha, rgb](double value) {
            SpritePtr s = weak.lock();
            if (!s) return;
            // With opaque white and the default curve, progress 0.6 gives sqrt(1 - 0.36) = 0.8 and
            // an alpha of 204. At progress 1 the curve is 0, and setTint then leaves the colours
            // unchanged.
            int alpha = runtime::roundToInt(curve(value) * startAlpha * 255);
            // A custom curve may overshoot. A factor of 1.2 on an opaque colour gives 306, whose
            // low eight bits are 50, so without the limit a strong tint would turn faint.
            if (alpha < 0) alpha = 0;
            if (alpha > 255) alpha = 255;
            setTint(s.get(), QvColor(static_cast<int>(static_cast<std::uint32_t>(alpha) << 24) | rgb));
        });
    return sprite;
}

void QvSpriteUtil::setBrightness(QvSprite* sprite, double brightness) {
    const double scaled = brightness * 255;
    const double offset = scaled < 0 ? 0 : runtime::roundHalfUp(scaled);
    const double multiplier = 1 - std::abs(brightness);
    sprite->setColorTransform(multiplier, multiplier, multiplier, 1, offset, offset, offset);
}

}  // namespace quorvane::util
