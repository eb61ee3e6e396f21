/*
 * Models a camera and the display objects that show it, in two render modes: a pixel buffer shown
 * by a bitmap when QvG::renderBlit is set, a canvas sprite otherwise. Both sit inside a clipping
 * sprite, which sits inside flashSprite. Setters change size, scale or place, then recompute the
 * margins, clip and sprite positions derived from them. Each update moves _scrollTarget after the
 * followed object, eases scroll towards it, clamps scroll to the bounds and then runs the effects.
 * Points and rectangles come from pools and are owned by the camera until its destroy or
 * destructor returns them.
 */
#include "quorvane/QvCamera.h"

#include <algorithm>
#include <cmath>

#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/Graphics.h"
#include "kit/display/Sprite.h"
#include "kit/geom/ColorTransform.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"
#include "runtime/Class.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"

namespace quorvane {

// The zoom property writes through set_zoom, so a tween on it also refreshes the scales, margins
// and sprite positions.
const runtime::Class& QvCamera::staticClass() {
    // Fields that tweens reach by name.
    static const runtime::Class& c =
        runtime::ClassDef<QvCamera>("quorvane.QvCamera")
            .parent<QvBasic>()
            .property(
                "zoom", [](QvCamera& camera) { return camera.zoom; }, &QvCamera::set_zoom)
            .done();
    return c;
}
QV_REGISTER_CLASS(QvCamera)

double QvCamera::defaultZoom = 1.0;

// Models and views measure against the scale mode's factors (1 before there is one).
double QvCamera::scaleModeX() { return QvG::scaleMode ? QvG::scaleMode->scale->x : 1.0; }
double QvCamera::scaleModeY() { return QvG::scaleMode ? QvG::scaleMode->scale->y : 1.0; }

namespace {

// Shared by the conversions below: a caller's point is overwritten and returned, while null yields
// a point taken from the pool.
math::QvPoint* resultPoint(math::QvPoint* result, double x, double y) {
    if (!result) return math::QvPoint::get(x, y);
    result->set(x, y);
    return result;
}

}  // namespace

// Objects without a list of their own read this static at each lookup, so a new list takes effect
// for them at once.
std::shared_ptr<QvCameraList> QvCamera::set_defaultCameras(const std::shared_ptr<QvCameraList>& value) {
    _defaultCameras = value;
    return value;
}

// Cameras can be built or resized while the front end or its signal does not exist; the resize
// then goes unannounced.
void QvCamera::dispatchResized(QvCamera* camera) {
    if (QvG::cameras && QvG::cameras->cameraResized) QvG::cameras->cameraResized->dispatch(camera);
}

// ---- model and view ----

QvCamera::QvCamera(double x, double y, int width, int height, double zoom)
    : targetOffset(math::QvPoint::get(0, 0)),
      scroll(math::QvPoint::get(0, 0)),
      flashSprite(std::make_shared<kit::display::Sprite>()),
      followLead(math::QvPoint::get(0, 0)),
      _flashOffset(math::QvPoint::get(0, 0)),
      _scrollTarget(math::QvPoint::get(0, 0)),
      _point(math::QvPoint::get(0, 0)),
      _scrollRect(std::make_shared<kit::display::Sprite>()),
      _bounds(math::QvRect::get(0, 0, 0, 0)) {
    set_x(x);
    set_y(y);
    // Zero must be replaced before the divisions below. With a game 641 wide and a zoom of 2, a
    // width below 1 becomes 320.5 rounded up, 321, so the camera still covers the last column.
    if (zoom == 0) zoom = defaultZoom;
    if (width < 1) width = runtime::toInt(std::ceil(QvG::width / zoom));
    if (height < 1) height = runtime::toInt(std::ceil(QvG::height / zoom));
    set_width(width);
    set_height(height);
    _flashRect = kit::geom::Rectangle(0, 0, width, height);
    flashSprite->addChild(_scrollRect);
    // updateScrollRect returns early when the sprite has no rectangle, so an empty one is put in
    // place here for later calls to size.
    _scrollRect->set_scrollRect(kit::geom::Rectangle(0, 0, 0, 0));
    pixelPerfectRender = QvG::renderBlit;
    if (QvG::renderBlit) {
        screen = QvSprite::make();
        // One buffer serves both sides: screen draws into its pixels and _flashBitmap shows the
        // same pixels on the display.
        buffer = std::make_shared<kit::display::BitmapData>(width, height, true, 0);
        screen->set_pixels(buffer);
        screen->origin->set(0, 0);
        _flashBitmap = std::make_shared<kit::display::Bitmap>(buffer);
        _scrollRect->addChild(_flashBitmap);
        _fill = std::make_shared<kit::display::BitmapData>(width, height, true, 0);
    } else {
        canvas = std::make_shared<kit::display::Sprite>();
        _scrollRect->addChild(canvas);
    }
    // Needs the bitmap or canvas made above, since the tint is written to that display object.
    set_color(static_cast<int>(0xFFFFFFFFu));
    // Must precede set_zoom: the margins measure how far the scale has moved from initialZoom, so
    // a new camera starts with margins of 0.
    initialZoom = zoom;
    set_zoom(zoom);
    updateScrollRect();
    updateFlashOffset();
    updateFlashSpritePosition();
    updateInternalSpritePositions();
    bgColor = QvG::cameras ? QvG::cameras->get_bgColor() : static_cast<int>(0xFF000000u);
}

// A camera dropped without destroy still gives its pooled objects back (QvG clears its own camera
// references at exit before the pools go).
QvCamera::~QvCamera() {
    // destroy sets these pointers to null as it returns them, so a camera destroyed earlier puts
    // nothing back a second time.
    for (math::QvPoint* p :
         {targetOffset, scroll, followLead, _flashOffset, _scrollTarget, _point, _lastTargetPosition})
        if (p) p->put();
    for (math::QvRect* r : {deadzone, _bounds})
        if (r) r->put();
}

double QvCamera::set_x(double value) {
    x = value;
    updateFlashSpritePosition();
    return value;
}

double QvCamera::set_y(double value) {
    y = value;
    updateFlashSpritePosition();
    return value;
}

void QvCamera::setPosition(double newX, double newY) {
    set_x(newX);
    set_y(newY);
}

int QvCamera::set_width(int value) {
    // Sizes below 1 and unchanged sizes leave the camera as it is and announce no resize.
    if (value == width || value < 1) return value;
    width = value;
    calcMarginX();
    updateFlashOffset();
    updateScrollRect();
    updateInternalSpritePositions();
    dispatchResized(this);
    return value;
}

int QvCamera::set_height(int value) {
    if (value == height || value < 1) return value;
    height = value;
    calcMarginY();
    updateFlashOffset();
    updateScrollRect();
    updateInternalSpritePositions();
    dispatchResized(this);
    return value;
}

void QvCamera::setSize(int newWidth, int newHeight) {
    set_width(newWidth);
    set_height(newHeight);
}

double QvCamera::set_zoom(double value) {
    // Zero stands for the default zoom, which also keeps the margin formulas from dividing by zero
    // as long as defaultZoom is not 0.
    zoom = value == 0 ? defaultZoom : value;
    setScale(zoom, zoom);
    return zoom;
}

void QvCamera::setScale(double sx, double sy) {
    scaleX = sx;
    scaleY = sy;
    totalScaleX = scaleX * scaleModeX();
    totalScaleY = scaleY * scaleModeY();
    if (QvG::renderBlit) {
        updateBlitMatrix();
        if (_flashBitmap) {
            // With the blit matrix, zoom is applied to coordinates as they are drawn (see
            // transformRect), so the bitmap stays at its starting zoom; scaling it as well would
            // zoom the picture twice.
            if (_useBlitMatrix) {
                _flashBitmap->set_scaleX(initialZoom * scaleModeX());
                _flashBitmap->set_scaleY(initialZoom * scaleModeY());
            } else {
                _flashBitmap->set_scaleX(totalScaleX);
                _flashBitmap->set_scaleY(totalScaleY);
            }
        }
    }
    calcMarginX();
    calcMarginY();
    updateScrollRect();
    updateInternalSpritePositions();
    // Dispatched last, so listeners read margins, clip and positions that already match the new
    // scale.
    dispatchResized(this);
}

// The scale mode's factors have changed, not the camera's own scale; passing the same scale again
// rebuilds everything multiplied by those factors.
void QvCamera::onResize() {
    updateFlashOffset();
    setScale(scaleX, scaleY);
}

// The margin is the strip of the camera's area hidden on each side by zooming. Width 640,
// initialZoom 1 and scaleX 2 give 320 * 1 / 2 = 160, leaving 320 visible. At scaleX 0.5 the margin
// is -320, so the view widens to 1280.
void QvCamera::calcMarginX() { viewMarginX = width * 0.5 * (scaleX - initialZoom) / scaleX; }

void QvCamera::calcMarginY() { viewMarginY = height * 0.5 * (scaleY - initialZoom) / scaleY; }

// A null rect is replaced by one from the pool, which the caller then has to put back.
math::QvRect* QvCamera::getViewMarginRect(math::QvRect* rect) {
    if (!rect) rect = math::QvRect::get();
    return rect->set(get_viewMarginLeft(), get_viewMarginTop(), get_viewWidth(), get_viewHeight());
}

double QvCamera::safeGetX(const math::QvPoint* point, double defaultValue) {
    return point ? point->x : defaultValue;
}

double QvCamera::safeGetY(const math::QvPoint* point, double defaultValue) {
    return point ? point->y : defaultValue;
}

double QvCamera::get_viewX() const { return scroll->x + viewMarginX; }
double QvCamera::get_viewY() const { return scroll->y + viewMarginY; }
// With scroll 100, width 640 and margin 160 the view runs from 260 to 580 in world units.
double QvCamera::get_viewRight() const { return scroll->x + width - viewMarginX; }
double QvCamera::get_viewBottom() const { return scroll->y + height - viewMarginY; }

// Null once destroy has run, which is why the callers test the result.
kit::display::DisplayObject* QvCamera::renderDisplay() const {
    if (QvG::renderBlit) return _flashBitmap.get();
    return canvas.get();
}

double QvCamera::set_alpha(double value) {
    alpha = std::clamp(value, 0.0, 1.0);
    if (auto* display = renderDisplay()) display->set_alpha(value);
    return value;
}

double QvCamera::set_angle(double value) {
    angle = value;
    if (flashSprite) flashSprite->set_rotation(value);
    return value;
}

int QvCamera::set_color(int value) {
    color = value;
    auto* display = renderDisplay();
    if (!display) return value;
    // The current transform is read first so that its alpha and offsets survive; only the three
    // colour multipliers change. 0xFF8000 gives red 1, green 128 / 255 and blue 0, and the top
    // byte of the colour is ignored.
    kit::geom::ColorTransform ct = display->get_colorTransform();
    const auto c = static_cast<std::uint32_t>(value);
    ct.redMultiplier = ((c >> 16) & 0xFF) / 255.0;
    ct.greenMultiplier = ((c >> 8) & 0xFF) / 255.0;
    ct.blueMultiplier = (c & 0xFF) / 255.0;
    display->set_colorTransform(ct);
    return value;
}

bool QvCamera::set_antialiasing(bool value) {
    antialiasing = value;
    if (QvG::renderBlit && _flashBitmap) _flashBitmap->smoothing = value;
    return value;
}

bool QvCamera::set_visible(bool value) {
    if (flashSprite) flashSprite->set_visible(value);
    QvBasic::set_visible(value);
    return value;
}

QvCamera* QvCamera::copyFrom(QvCamera& other) {
    // Takes effect at once: setScrollBounds also clamps this camera's present scroll.
    setScrollBounds(other.minScrollX, other.maxScrollX, other.minScrollY, other.maxScrollY);
    target = other.target;
    // The dead zone is copied by value, because each camera puts its own rectangle back into the
    // pool. Without a target this camera keeps the dead zone it had.
    if (target) {
        if (!other.deadzone) {
            if (deadzone) deadzone->put();
            deadzone = nullptr;
        } else {
            if (!deadzone) deadzone = math::QvRect::get();
            deadzone->set(other.deadzone->x, other.deadzone->y, other.deadzone->width,
                          other.deadzone->height);
        }
    }
    return this;
}

void QvCamera::destroy() {
    if (flashSprite && _scrollRect && _scrollRect->get_parent() == flashSprite.get())
        flashSprite->removeChild(_scrollRect.get());
    if (QvG::renderBlit) {
        if (_scrollRect && _flashBitmap && _flashBitmap->get_parent() == _scrollRect.get())
            _scrollRect->removeChild(_flashBitmap.get());
        if (screen) screen->destroy();
        screen = nullptr;
        buffer = nullptr;
        _flashBitmap = nullptr;
        if (_fill) _fill->dispose();
        _fill = nullptr;
    } else {
        if (_scrollRect && canvas && canvas->get_parent() == _scrollRect.get())
            _scrollRect->removeChild(canvas.get());
        if (canvas) {
            // Removing index 0 shifts the remaining children down, so the loop counts removals
            // rather than positions.
            for (int i = canvas->get_numChildren(); i > 0; --i) canvas->removeChildAt(0);
            canvas = nullptr;
        }
        if (_headOfDrawStack) clearDrawStack();
    }
    // Takes point and rectangle pointers alike. Setting them to null lets the destructor and
    // helpers such as updateFlashOffset recognise a destroyed camera.
    auto release = [](auto*& pooled) {
        if (pooled) pooled->put();
        pooled = nullptr;
    };
    release(_bounds);
    release(scroll);
    release(targetOffset);
    release(deadzone);
    // The camera's other pooled points would otherwise never reach their pool again.
    release(followLead);
    release(_flashOffset);
    release(_scrollTarget);
    release(_point);
    release(_lastTargetPosition);
    target = nullptr;
    flashSprite = nullptr;
    _scrollRect = nullptr;
    _fxFlashComplete = {};
    _fxFadeComplete = {};
    _fxShakeComplete = {};
    _flashRect = kit::geom::Rectangle();
    _flashPoint = kit::geom::Point();
    QvBasic::destroy();
}

void QvCamera::updateScrollRect() {
    if (!_scrollRect) return;
    auto rect = _scrollRect->get_scrollRect();
    if (!rect) return;
    rect->x = 0;
    rect->y = 0;
    // Uses initialZoom, not zoom, so the area on the game screen keeps its size while the contents
    // zoom. Width 640, initialZoom 1 and a mode factor of 1.5 give a clip 960 wide.
    rect->width = width * initialZoom * scaleModeX();
    rect->height = height * initialZoom * scaleModeY();
    _scrollRect->set_scrollRect(rect);
    // Shifting by half the size puts the clip's centre on flashSprite's origin, so set_angle turns
    // the view about its middle.
    _scrollRect->set_x(-0.5 * rect->width);
    _scrollRect->set_y(-0.5 * rect->height);
}

void QvCamera::updateFlashOffset() {
    if (!_flashOffset) return;  // destroyed
    // Half the clip's size, undoing the shift in updateScrollRect: with a clip 960 wide the offset
    // is 480, so a camera at x 0 has its left edge at 0.
    _flashOffset->set_x(width * 0.5 * scaleModeX() * initialZoom);
    _flashOffset->set_y(height * 0.5 * scaleModeY() * initialZoom);
}

void QvCamera::updateFlashSpritePosition() {
    if (!flashSprite || !_flashOffset) return;
    flashSprite->set_x(x * scaleModeX() + _flashOffset->x);
    flashSprite->set_y(y * scaleModeY() + _flashOffset->y);
}

void QvCamera::updateInternalSpritePositions() {
    if (QvG::renderBlit) {
        if (_flashBitmap) {
            _flashBitmap->set_x(0);
            _flashBitmap->set_y(0);
        }
    } else if (canvas) {
        // Scaling the canvas grows it from its left corner; this shift keeps the middle in place.
        // Width 640, initialZoom 1, scaleX 2 and a mode factor of 1 give -320: the middle, scaled
        // from 320 to 640, lands on 320 again.
        canvas->set_x(width * -0.5 * (scaleX - initialZoom) * scaleModeX());
        canvas->set_y(height * -0.5 * (scaleY - initialZoom) * scaleModeY());
        canvas->set_scaleX(totalScaleX);
        canvas->set_scaleY(totalScaleY);
    }
}

// A camera is what objects draw to and has no camera of its own, so the inherited properties throw
// instead of answering with the defaults.
std::shared_ptr<QvCamera> QvCamera::get_camera() { throw runtime::Error("don't reference camera.camera"); }

std::shared_ptr<QvCamera> QvCamera::set_camera(const std::shared_ptr<QvCamera>&) {
    throw runtime::Error("don't reference camera.camera");
}

std::shared_ptr<QvCameraList> QvCamera::get_cameras() {
    throw runtime::Error("don't reference camera.cameras");
}

std::shared_ptr<QvCameraList> QvCamera::set_cameras(const std::shared_ptr<QvCameraList>&) {
    throw runtime::Error("don't reference camera.cameras");
}

// ---- follow and scrolling ----

void QvCamera::follow(const std::shared_ptr<QvObject>& newTarget, std::optional<QvCameraFollowStyle> newStyle,
                      double lerp) {
    style = newStyle.value_or(QvCameraFollowStyle::LOCKON);
    target = newTarget;
    followLerp = lerp;
    // Forgetting the old position stops the lead in updateFollow from taking the distance between
    // the old and new targets for movement.
    if (_lastTargetPosition) _lastTargetPosition->put();
    _lastTargetPosition = nullptr;
    if (deadzone) deadzone->put();
    deadzone = nullptr;

    const double w = width;
    const double h = height;
    switch (*style) {
        case QvCameraFollowStyle::LOCKON: {
            const double tw = target ? target->get_width() : 0;
            const double th = target ? target->get_height() : 0;
            // The zone has the target's size, so any movement scrolls. A 640 by 480 camera and a
            // 16 by 32 target give a zone at 312, 216: centred across, and a quarter of the
            // target's height above the middle. The size is read once, here.
            deadzone = math::QvRect::get((w - tw) / 2, (h - th) / 2 - th * 0.25, tw, th);
            break;
        }
        case QvCameraFollowStyle::PLATFORMER: {
            const double zw = w / 8;
            const double zh = h / 3;
            // On a 640 by 480 camera this is an 80 by 160 zone at 280, 120, leaving a jump room
            // before the view moves vertically.
            deadzone = math::QvRect::get((w - zw) / 2, (h - zh) / 2 - zh * 0.25, w * 0.125, zh);
            break;
        }
        case QvCameraFollowStyle::TOPDOWN: {
            const double s = std::max(w, h) * 0.25;
            // A square taken from the longer side: 640 by 480 gives 160 by 160 at 240, 160.
            deadzone = math::QvRect::get((w - s) / 2, (h - s) / 2, s, s);
            break;
        }
        case QvCameraFollowStyle::TOPDOWN_TIGHT: {
            const double s = std::max(w, h) * 0.125;
            deadzone = math::QvRect::get((w - s) / 2, (h - s) / 2, s, s);
            break;
        }
        case QvCameraFollowStyle::SCREEN_BY_SCREEN:
            // updateFollow does not read this zone's numbers for this style, but a null zone would
            // send it into the centring branch.
            deadzone = math::QvRect::get(0, 0, w, h);
            break;
        // The zone stays null, which makes updateFollow centre the target.
        case QvCameraFollowStyle::NO_DEAD_ZONE:
            break;
    }
}

void QvCamera::update(double elapsed) {
    if (target) {
        updateFollow();
        updateLerp(elapsed);
    }
    // Runs without a target as well, so a scroll set by hand is held within the bounds too.
    bindScrollPos(scroll);
    updateFlash(elapsed);
    updateFade(elapsed);
    // Puts the sprite at its resting place, with any new offset from a resize, before updateShake
    // runs.
    updateFlashSpritePosition();
    updateShake(elapsed);
}

void QvCamera::updateFollow() {
    if (!target) return;
    const double targetWidth = target->get_width();
    const double targetHeight = target->get_height();
    if (!deadzone) {
        // Centres the target: at x 1000 with width 20 and no offset, a 640 wide camera aims for
        // scroll 1010 - 320 = 690.
        _point->set(target->x + targetWidth / 2, target->y + targetHeight / 2);
        _point->addPoint(targetOffset);
        _scrollTarget->set(_point->x - width * 0.5, _point->y - height * 0.5);
        return;
    }
    const double tx = target->x + targetOffset->x;
    const double ty = target->y + targetOffset->y;
    if (style == QvCameraFollowStyle::SCREEN_BY_SCREEN) {
        // Nothing moves until the target has wholly left the view; then the aim jumps by one full
        // view.
        if (tx >= get_viewRight())
            _scrollTarget->set_x(_scrollTarget->x + get_viewWidth());
        else if (tx + targetWidth < get_viewLeft())
            _scrollTarget->set_x(_scrollTarget->x - get_viewWidth());
        if (ty >= get_viewBottom())
            _scrollTarget->set_y(_scrollTarget->y + get_viewHeight());
        else if (ty + targetHeight < get_viewTop())
            _scrollTarget->set_y(_scrollTarget->y - get_viewHeight());
        // The jumps add up, so the aim itself is clamped; otherwise a target waiting beyond the
        // bounds would push it further away at each update.
        bindScrollPos(_scrollTarget);
    } else {
        // Each edge is the scroll at which the target just touches one side of the zone, and the
        // aim moves only when that side is crossed. With a zone at 280 that is 80 wide, a 16 wide
        // target at 400 and an aim of 0, the right edge gives 416 - 360 = 56, so the aim becomes
        // 56.
        double edge = tx - deadzone->x;
        if (_scrollTarget->x > edge) _scrollTarget->set_x(edge);
        edge = tx + targetWidth - deadzone->x - deadzone->width;
        if (edge > _scrollTarget->x) _scrollTarget->set_x(edge);
        edge = ty - deadzone->y;
        if (_scrollTarget->y > edge) _scrollTarget->set_y(edge);
        edge = ty + targetHeight - deadzone->y - deadzone->height;
        if (edge > _scrollTarget->y) _scrollTarget->set_y(edge);
    }
    if (dynamic_cast<QvSprite*>(target.get())) {
        // The first step after follow only records the position, so it adds no lead. Later, a move
        // of 5 with a followLead of 2 pushes the aim 10 further.
        if (!_lastTargetPosition) _lastTargetPosition = math::QvPoint::get(target->x, target->y);
        _scrollTarget->set_x(_scrollTarget->x + (target->x - _lastTargetPosition->x) * followLead->x);
        _scrollTarget->set_y(_scrollTarget->y + (target->y - _lastTargetPosition->y) * followLead->y);
        _lastTargetPosition->set(target->x, target->y);
    }
}

void QvCamera::updateLerp(double elapsed) {
    if (followLerp >= 1) {
        scroll->set(_scrollTarget->x, _scrollTarget->y);
    } else if (followLerp > 0) {
        // Makes the easing independent of the frame rate. A followLerp of 0.1 covers 0.1 of the
        // distance in 1/60 second and 1 - 0.9 * 0.9 = 0.19 in 1/30, the same as two short steps.
        // At 0 or below, scroll does not follow.
        const double f = 1 - std::pow(1 - followLerp, elapsed * 60);
        scroll->set_x(scroll->x + (_scrollTarget->x - scroll->x) * f);
        scroll->set_y(scroll->y + (_scrollTarget->y - scroll->y) * f);
    }
}

// Clamps the point in place so that the visible area, not the unzoomed camera, stays inside the
// bounds; an unset bound leaves its side open. With margin 160, width 640 and bounds 0 to 2000,
// scroll may run from -160 to 1520.
math::QvPoint* QvCamera::bindScrollPos(math::QvPoint* p) {
    if (!p) return p;
    double px = p->x;
    double py = p->y;
    if (minScrollX && px < *minScrollX - viewMarginX) px = *minScrollX - viewMarginX;
    // Tested after the minimum, so when the bounds are narrower than the view the right limit
    // wins, as the bottom one does below.
    if (maxScrollX && px > *maxScrollX - (width - viewMarginX)) px = *maxScrollX - (width - viewMarginX);
    if (minScrollY && py < *minScrollY - viewMarginY) py = *minScrollY - viewMarginY;
    if (maxScrollY && py > *maxScrollY - (height - viewMarginY)) py = *maxScrollY - (height - viewMarginY);
    p->set_x(px);
    p->set_y(py);
    return p;
}

void QvCamera::updateScroll() { bindScrollPos(scroll); }

void QvCamera::setScrollBounds(std::optional<double> minX, std::optional<double> maxX,
                               std::optional<double> minY, std::optional<double> maxY) {
    minScrollX = minX;
    maxScrollX = maxX;
    minScrollY = minY;
    maxScrollY = maxY;
    updateScroll();
}

void QvCamera::setScrollBoundsRect(double bx, double by, double bw, double bh, bool updateWorld) {
    if (updateWorld && QvG::worldBounds) QvG::worldBounds->set(bx, by, bw, bh);
    // The bounds are edges, not sizes, hence the sums.
    setScrollBounds(bx, bx + bw, by, by + bh);
}

void QvCamera::snapToTarget() {
    if (!target) return;
    updateFollow();
    // Skips the easing of updateLerp; the next update applies the scroll bounds.
    scroll->set(_scrollTarget->x, _scrollTarget->y);
}

void QvCamera::focusOn(math::QvPoint* point) {
    if (!point) return;
    // Leaves _scrollTarget alone, so a camera that follows a target drifts back to it on later
    // updates.
    scroll->set(point->x - width * 0.5, point->y - height * 0.5);
    // A weak point goes back to the pool here, so the caller must not use it afterwards.
    point->putWeak();
}

// ---- coordinate conversions ----

math::QvPoint* QvCamera::worldToViewHelper(double worldX, double worldY, double sfx, double sfy,
                                           math::QvPoint* result) {
    return resultPoint(result, worldToViewX(worldX, sfx), worldToViewY(worldY, sfy));
}

double QvCamera::worldToViewX(double worldX, double sf) const {
    // View coordinates start at the visible left edge. World 500 with factor 0.5, scroll 200 and
    // margin 160 gives 500 - 100 - 160 = 240; a factor of 0 ignores the scroll.
    return worldX - sf * scroll->x - viewMarginX;
}
double QvCamera::worldToViewY(double worldY, double sf) const {
    return worldY - sf * scroll->y - viewMarginY;
}

math::QvPoint* QvCamera::viewToWorldHelper(double viewX, double viewY, double sfx, double sfy,
                                           math::QvPoint* result) {
    return resultPoint(result, viewToWorldX(viewX, sfx), viewToWorldY(viewY, sfy));
}

// The exact reverse, which needs the same factor: 240 + 100 + 160 = 500.
double QvCamera::viewToWorldX(double viewX, double sf) const { return viewX + sf * scroll->x + viewMarginX; }
double QvCamera::viewToWorldY(double viewY, double sf) const { return viewY + sf * scroll->y + viewMarginY; }

math::QvPoint* QvCamera::gameToViewHelper(double gameX, double gameY, math::QvPoint* result) {
    return resultPoint(result, gameToViewX(gameX), gameToViewY(gameY));
}

// Depends on zoom not being 0. A camera at x 100 with zoom 2 maps game 300 to view 100, and
// viewToGameX maps it back.
double QvCamera::gameToViewX(double gameX) const { return (gameX - x) / zoom; }
double QvCamera::gameToViewY(double gameY) const { return (gameY - y) / zoom; }

math::QvPoint* QvCamera::viewToGameHelper(double viewX, double viewY, math::QvPoint* result) {
    return resultPoint(result, viewToGameX(viewX), viewToGameY(viewY));
}

double QvCamera::viewToGameX(double viewX) const { return viewX * zoom + x; }
double QvCamera::viewToGameY(double viewY) const { return viewY * zoom + y; }

math::QvRect* QvCamera::transformRect(math::QvRect* rect) {
    // Only the buffer needs this; in the other mode the canvas carries the scale and shift itself.
    // With margin 160, zoom 2 and the blit matrix, x 200 and width 16 become 80 and 32.
    if (QvG::renderBlit && rect) {
        rect->x -= viewMarginX;
        rect->y -= viewMarginY;
        if (_useBlitMatrix) {
            rect->x *= zoom;
            rect->y *= zoom;
            rect->width *= zoom;
            rect->height *= zoom;
        }
    }
    return rect;
}

math::QvPoint* QvCamera::transformPoint(math::QvPoint* point) {
    if (QvG::renderBlit && point) {
        point->set(point->x - viewMarginX, point->y - viewMarginY);
        if (_useBlitMatrix) point->set(point->x * zoom, point->y * zoom);
    }
    return point;
}

math::QvPoint* QvCamera::transformVector(math::QvPoint* vector) {
    // A vector has a length but no place, so the margin is not subtracted as it is for points.
    if (QvG::renderBlit && _useBlitMatrix && vector) vector->set(vector->x * zoom, vector->y * zoom);
    return vector;
}

kit::display::DisplayObject* QvCamera::transformObject(kit::display::DisplayObject* object) {
    if (!object) return object;
    object->set_scaleX(object->get_scaleX() * totalScaleX);
    object->set_scaleY(object->get_scaleY() * totalScaleY);
    // The object's own position is not scaled, only the scroll is, so it must already be in
    // display pixels.
    object->set_x(object->get_x() - scroll->x * totalScaleX);
    object->set_y(object->get_y() - scroll->y * totalScaleY);
    // The same centring shift that updateInternalSpritePositions gives the canvas, so the object
    // lines up with what is drawn there.
    object->set_x(object->get_x() - 0.5 * width * (scaleX - initialZoom) * scaleModeX());
    object->set_y(object->get_y() - 0.5 * height * (scaleY - initialZoom) * scaleModeY());
    return object;
}

bool QvCamera::containsPoint(math::QvPoint* point, double boxWidth, double boxHeight) {
    if (!point) return false;
    // Expects coordinates with the scroll already taken off. Touching an edge does not count: with
    // margin 160, a box 16 wide at 144 ends exactly at 160 and is outside, while at 145 it is
    // inside.
    const bool contained = point->x + boxWidth > viewMarginX && point->x < width - viewMarginX &&
                           point->y + boxHeight > viewMarginY && point->y < height - viewMarginY;
    point->putWeak();
    return contained;
}

bool QvCamera::containsRect(math::QvRect* rect) {
    if (!rect) return false;
    const bool contained = rect->x + rect->width > viewMarginX && rect->x < width - viewMarginX &&
                           rect->y + rect->height > viewMarginY && rect->y < height - viewMarginY;
    // Comes after the test because a weak rectangle may be reused once it is back in the pool.
    rect->putWeak();
    return contained;
}

}  // namespace quorvane
