// QvSprite: drawing through the cameras, screen and graphic bounds, clipping.
#include <cmath>
#include <limits>
#include <numbers>

#include "kit/display/BitmapData.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "quorvane/util/QvPooled.h"
#include "quorvane/util/QvPrefetch.h"
#include "runtime/Numbers.h"

namespace quorvane {

using graphics::frames::QvFrameType;
using math::QvPoint;
using math::QvRect;

namespace {
constexpr double CLIP_TOLERANCE = 1e-7;

// The engine's own scratch points only store: their setters' calls are skipped when they are plain.
void store(QvPoint* p, double x, double y) {
    if (p->isPlain()) {
        p->x = x;
        p->y = y;
    } else {
        p->set(x, y);
    }
}

double roundHalfUp32(double v) { return runtime::roundToInt(v); }

// The default camera, out of the way of the draw that always has one.
[[gnu::noinline]] QvCamera* defaultCameraOf(QvObject& object) { return object.getDefaultCamera().get(); }

// isPixelPerfectRender with the camera at hand: the same answer without the call.
bool pixelPerfectIn(QvObject& object, QvCamera* camera) {
    // The object's own setting wins whenever it is set, even when it is false; the camera is asked
    // only when it is unset.
    if (object.pixelPerfectRender) return *object.pixelPerfectRender;
    return camera ? camera->pixelPerfectRender : object.isPixelPerfectRender(camera);
}
}  // namespace

// Order matters here: the clip can replace _frame and the placeholder can supply one, so both run
// before _frame is tested. A dirty sprite with alpha 0 returns before calcFrame and stays dirty,
// so its pixels are worked out at the first draw that shows it.
void QvSprite::draw() {
    applyFieldWrites();
    checkClipRect();
    checkEmptyFrame();
    if (alpha == 0 || !_frame || _frame->type == QvFrameType::EMPTY_FRAME) return;
    if (dirty) calcFrame(useFramePixels);
    // Read through the reference at every step: a list replaced meanwhile is never used freed.
    const auto& cameras = getCamerasLegacy();
    for (std::size_t i = 0; cameras && i < cameras->size(); ++i) {
        QvCamera* camera = (*cameras)[i].get();
        if (!camera || !camera->visible || !camera->exists) continue;
        if (!isOnScreen(camera)) continue;
        if (QvG::renderBlit && isSimpleRenderBlit(camera))
            drawSimple(camera);
        else
            drawFrameComplex(_frame, camera);
    }
}

void QvSprite::checkEmptyFrame() {
    // Nearly always a frame of a live graphic, or of frames without one.
    if (_frame && (graphic ? !graphic->get_isDestroyed() : bool(frames))) return;
    loadPlaceholder();
}

// Handles three cases: no frame at all, a destroyed graphic, and a frame copy left behind without
// frames or graphic. In the last two the sprite had a size, which is read before loadGraphic and
// set again afterwards, so the hitbox does not jump to the placeholder's size.
[[gnu::noinline]] void QvSprite::loadPlaceholder() {
    if (!_frame) {
        loadGraphic(Asset(DEFAULT_GRAPHIC));
    } else if (graphic && graphic->get_isDestroyed()) {
        double w = get_width();
        double h = get_height();
        QvG::log->error("Cannot render a destroyed graphic, the placeholder image will be used instead");
        loadGraphic(Asset(DEFAULT_GRAPHIC));
        set_width(w);
        set_height(h);
    } else if (!frames && !graphic) {
        // After frames = null, _frame still copies the last frame, whose graphic may be gone.
        double w = get_width();
        double h = get_height();
        loadGraphic(Asset(DEFAULT_GRAPHIC));
        if (!frames) _frame = util::QvDestroyUtil::destroy(_frame);
        set_width(w);
        set_height(h);
    }
}

void QvSprite::checkClipRect() {
    if (!frames) return;
    // A NaN x in _lastClipRect marks that no clip is applied, so with no clipRect either there is
    // nothing to do. Once a clip has been applied, clearing clipRect gets past this test and the
    // clip is taken off again.
    if (!clipRect && std::isnan(_lastClipRect->x)) return;
    reapplyClip();
}

[[gnu::noinline]] void QvSprite::reapplyClip() {
    // Compares values and not pointers, because clipRect can be edited in place. A comparison with
    // NaN is false, so the first clip after none goes through.
    if (clipRect && std::abs(clipRect->x - _lastClipRect->x) <= CLIP_TOLERANCE &&
        std::abs(clipRect->y - _lastClipRect->y) <= CLIP_TOLERANCE &&
        std::abs(clipRect->width - _lastClipRect->width) <= CLIP_TOLERANCE &&
        std::abs(clipRect->height - _lastClipRect->height) <= CLIP_TOLERANCE)
        return;
    // Starts again from the collection's frame at the animation's index, not from the clipped
    // _frame, so successive clips do not pile up. With no animation or an index out of range,
    // set_frame gets null.
    int index = animation ? animation->frameIndex : -1;
    FramePtr shown;
    if (index >= 0 && index < static_cast<int>(frames->frames.size()))
        shown = frames->frames[static_cast<std::size_t>(index)];
    set_frame(shown);
    if (clipRect)
        _lastClipRect->set(clipRect->x, clipRect->y, clipRect->width, clipRect->height);
    else
        _lastClipRect->set(std::numeric_limits<double>::quiet_NaN(), 0, 0, 0);
}

bool QvSprite::isSimpleRender(QvCamera* camera) {
    if (QvG::renderTile) return false;
    return isSimpleRenderBlit(camera);
}

bool QvSprite::isSimpleRenderBlit(QvCamera* camera) {
    // With a baked rotation the frames are already drawn turned, so the angle needs no matrix.
    bool unrotated = angle == 0 || bakedRotationAngle > 0;
    // Without a camera only the sprite's own setting can answer, and an unset one counts as false.
    bool pixelPerfect = camera ? isPixelPerfectRender(camera) : pixelPerfectRender.value_or(false);
    return unrotated && scale->x == 1 && scale->y == 1 && !blend && pixelPerfect;
}

void QvSprite::drawSimple(QvCamera* camera) {
    getScreenPosition(_point, camera)->subtractPoint(offset);
    if (isPixelPerfectRender(camera)) _point->set(roundHalfUp32(_point->x), roundHalfUp32(_point->y));
    _flashPoint.x = _point->x;
    _flashPoint.y = _point->y;
    camera->copyPixels(_frame.get(), framePixels.get(), _flashRect, _flashPoint, &colorTransform, blend,
                       antialiasing, nullptr);
}

void QvSprite::drawComplex(QvCamera* camera) { drawFrameComplex(_frame, camera); }

void QvSprite::drawFrameComplex(const FramePtr& frame, QvCamera* camera) {
    prepareComplexMatrix(drawComplexMatrix, frame, camera);
    camera->drawPixels(frame.get(), framePixels.get(), drawComplexMatrix, &colorTransform, blend,
                       antialiasing, shader);
}

// Scales and turns about the origin: the origin is moved to (0, 0), then the result is moved to
// the screen position less offset plus origin. With origin x 8, scale 2, no offset and screen x
// 100, the frame's left edge goes 0, -8, -16 and ends at 92, while the origin's own column ends at
// 108 whatever the scale.
void QvSprite::prepareComplexMatrix(math::QvMatrix& matrix, const FramePtr& frame, QvCamera* camera) {
    bool fx = checkFlipX();
    bool fy = checkFlipY();
    if (shortcuts() && !QvG::renderBlit && frame->tileMatrix && fx == frame->flipX && fy == frame->flipY) {
        // Drawn with the frame's own flips: prepareMatrix would copy its quad matrix as it is.
        const auto& m = *frame->tileMatrix;
        matrix.a = m[0];
        matrix.b = m[1];
        matrix.c = m[2];
        matrix.d = m[3];
        matrix.tx = m[4];
        matrix.ty = m[5];
    } else {
        frame->prepareMatrix(matrix, 0, fx, fy);
    }
    matrix.tx += -origin->x;
    matrix.ty += -origin->y;
    // A scale of 1 leaves every entry as it is.
    if (!shortcuts() || scale->x != 1 || scale->y != 1) matrix.scale(scale->x, scale->y);
    // Frames from a rotation sheet already show the angle, so turning them here would turn them
    // twice.
    if (bakedRotationAngle <= 0) {
        updateTrig();
        if (angle != 0) matrix.rotateWithTrig(_cosAngle, _sinAngle);
    }
    // Into the scratch point a plain draw uses too, so a draw takes no point from the pool.
    QvPoint* p = getScreenPosition(_point, camera);
    if (p->isPlain()) {
        // subtractPoint and addPoint, without a plain point's setter calls.
        p->x -= offset->x;
        p->y -= offset->y;
        offset->putWeak();
        p->x += origin->x;
        p->y += origin->y;
        origin->putWeak();
    } else {
        p->subtractPoint(offset);
        p->addPoint(origin);
    }
    matrix.tx += p->x;
    matrix.ty += p->y;
    // Only a point other than the sprite's scratch one goes back to the pool, since _point must
    // stay with the sprite for later calls.
    if (p != _point) p->put();
    // Rounded last, so that the sum of position, offset and scaled origin lands on a whole pixel;
    // rounding the parts could leave a fraction.
    if (pixelPerfectIn(*this, camera)) {
        matrix.tx = roundHalfUp32(matrix.tx);
        matrix.ty = roundHalfUp32(matrix.ty);
    }
}

void QvSprite::prefetchFrameRect() const {
    if (_frame) util::prefetch(_frame->frame);
}

void QvSprite::updateTrig() {
    if (!_angleChanged) return;
    double radians = angle * (std::numbers::pi / 180);
    _sinAngle = std::sin(radians);
    _cosAngle = std::cos(radians);
    _angleChanged = false;
}

// A null newRect takes one from the pool, which the caller has to give back. With x 10, origin 8,
// scale 2, no scroll or offset and a 16 pixel frame, left is 10 + 8 - 16 = 2 and the width is 32,
// so the box stays centred on 18.
math::QvRect* QvSprite::getScreenBounds(math::QvRect* newRect, QvCamera* camera) {
    if (!newRect) newRect = QvRect::get();
    if (!camera) camera = defaultCameraOf(*this);
    // Worked out in locals and stored once: a rectangle's setters only store.
    double left = pixelPerfectPosition ? roundHalfUp32(x) : x;
    double top = pixelPerfectPosition ? roundHalfUp32(y) : y;
    store(_scaledOrigin, origin->x * scale->x, origin->y * scale->y);
    double sx = camera ? camera->scroll->x : 0;
    double sy = camera ? camera->scroll->y : 0;
    // The scroll is made whole on its own, before it joins the position: a scroll of 10.7 with
    // factor 0.5 gives 5.35 and counts as 5.
    left += -runtime::toInt(sx * scrollFactor->x) - offset->x + origin->x - _scaledOrigin->x;
    top += -runtime::toInt(sy * scrollFactor->y) - offset->y + origin->y - _scaledOrigin->y;
    if (pixelPerfectIn(*this, camera)) {
        left = roundHalfUp32(left);
        top = roundHalfUp32(top);
    }
    newRect->set(left, top, std::abs(scale->x) * frameWidth, std::abs(scale->y) * frameHeight);
    // Unturned, the bounds are the box itself.
    if (angle == 0) return newRect;
    return newRect->getRotatedBounds(angle, _scaledOrigin, newRect);
}

math::QvRect* QvSprite::getRotatedBounds(math::QvRect* newRect) {
    if (!newRect) newRect = QvRect::get();
    // Uses the hitbox size and the unscaled origin, in world coordinates, where getGraphicBounds
    // uses the scaled frame.
    newRect->set(x, y, get_width(), get_height());
    return newRect->getRotatedBounds(angle, origin, newRect);
}

bool QvSprite::isOnScreen(QvCamera* camera) {
    if (!camera) camera = getDefaultCamera().get();
    if (!camera) return false;
    return camera->containsRect(getScreenBounds(_rect, camera));
}

math::QvRect* QvSprite::getGraphicBounds(math::QvRect* rect) {
    if (!rect) rect = QvRect::get();
    rect->set(x, y, 0, 0);
    if (pixelPerfectPosition) rect->set(std::floor(rect->x), std::floor(rect->y));
    _scaledOrigin->set(origin->x * scale->x, origin->y * scale->y);
    rect->x += origin->x - offset->x - _scaledOrigin->x;
    rect->y += origin->y - offset->y - _scaledOrigin->y;
    rect->setSize(frameWidth * scale->x, frameHeight * scale->y);
    if (std::fmod(angle, 360.0) != 0) rect->getRotatedBounds(angle, _scaledOrigin, rect);
    return rect;
}

math::QvPoint* QvSprite::getGraphicMidpoint(math::QvPoint* point) {
    const auto rect = util::pooled(getGraphicBounds(QvRect::get()));
    return rect->getMidpoint(point);
}

math::QvRect* QvSprite::set_clipRect(math::QvRect* rect) {
    // Rounds the caller's rectangle in place and keeps the pointer, so later edits to it reach the
    // sprite unrounded, and the next draw picks them up through checkClipRect.
    if (rect) rect->round();
    clipRect = rect;
    _stored.clipRect = rect;
    return rect;
}

namespace {
// The corners may come in swapped, as a flip or a turn reverses them. With first x 10 and second x
// 4 the width is -6, so x becomes 4 and the width 6.
void clipBetween(math::QvRect* clip, const QvPoint& first, const QvPoint& second) {
    clip->x = first.x;
    clip->y = first.y;
    clip->width = second.x - first.x;
    clip->height = second.y - first.y;
    if (clip->width < 0) {
        clip->x = second.x;
        clip->width = -clip->width;
    }
    if (clip->height < 0) {
        clip->y = second.y;
        clip->height = -clip->height;
    }
}
}  // namespace

void QvSprite::clipToWorldBounds(double left, double top, double right, double bottom) {
    // An existing rectangle is overwritten in place, also when it was handed in by a caller. The
    // new bounds do not pass through set_clipRect's rounding.
    if (!clipRect) set_clipRect(QvRect::get());
    QvCamera* camera = getDefaultCamera().get();
    const auto first = util::pooled(worldToFrameHelper(left, top, camera));
    const auto second = util::pooled(worldToFrameHelper(right, bottom, camera));
    clipBetween(clipRect, *first, *second);
}

void QvSprite::clipToWorldBoundsSimple(double left, double top, double right, double bottom) {
    if (!clipRect) set_clipRect(QvRect::get());
    const auto first = util::pooled(worldToFrameSimpleHelper(left, top));
    const auto second = util::pooled(worldToFrameSimpleHelper(right, bottom));
    clipBetween(clipRect, *first, *second);
}

void QvSprite::clipToViewBounds(double left, double top, double right, double bottom, QvCamera* camera) {
    if (!clipRect) set_clipRect(QvRect::get());
    if (!camera) camera = getDefaultCamera().get();
    const auto first = util::pooled(viewToFrameHelper(left, top, camera));
    const auto second = util::pooled(viewToFrameHelper(right, bottom, camera));
    clipBetween(clipRect, *first, *second);
}

}  // namespace quorvane
