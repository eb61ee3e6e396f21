// QvSprite: frame pixels, stamping, colour replacement, pre-rotated sheets and pixel queries.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "kit/display/BitmapData.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/graphics/frames/QvImageFrame.h"
#include "quorvane/graphics/frames/QvTileFrames.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvBitmapDataUtil.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "quorvane/util/QvPooled.h"
#include "quorvane/util/QvStringUtil.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Std.h"

namespace quorvane {

using graphics::QvGraphic;
using math::QvPoint;
using math::QvRect;

// ---- frame pixels

QvSprite::BitmapPtr QvSprite::updateFramePixels() {
    if (!_frame || !dirty) return framePixels;
    // In tile rendering a _frameGraphic means that _frame already draws from the painted
    // framePixels, so painting it again would only copy the bitmap onto itself.
    if (QvG::renderTile && _frameGraphic) {
        dirty = false;
        return framePixels;
    }
    bool fx = checkFlipX();
    bool fy = checkFlipY();
    if (fx || fy)
        framePixels = _frame->paintRotatedAndFlipped(framePixels, &_flashPointZero, 0, fx, fy, false, true);
    else
        framePixels = _frame->paint(framePixels, &_flashPointZero, false, true);
    if (QvG::renderBlit && hasColorTransform()) framePixels->colorTransform(_flashRect, colorTransform);
    if (QvG::renderTile && useFramePixels) {
        // The old graphic is destroyed before the painted bitmap is wrapped in a new one, and
        // _frame is then refilled from that graphic, so camera draws show framePixels.
        _frameGraphic = util::QvDestroyUtil::destroy(_frameGraphic);
        _frameGraphic = QvGraphic::fromBitmapData(framePixels, false, std::nullopt, false);
        _frame = _frameGraphic->get_imageFrame()->get_frame()->copyTo(_frame);
    }
    dirty = false;
    return framePixels;
}

void QvSprite::calcFrame(bool force) {
    checkEmptyFrame();
    // Tile rendering draws from the frame, so the pixels are painted only on request; draw passes
    // useFramePixels as force.
    if (QvG::renderTile && !force) return;
    updateFramePixels();
}

void QvSprite::drawFrame(bool force) {
    if (QvG::renderTile) {
        // Set because updateFramePixels returns early without it. Tile rendering takes this path
        // whatever force says, as ordinary draws there leave framePixels alone unless
        // useFramePixels is set.
        dirty = true;
        calcFrame(true);
    } else if (force || dirty) {
        dirty = true;
        calcFrame();
    }
}

bool QvSprite::set_useFramePixels(bool value) {
    // Blit rendering copies framePixels to the camera, so the setting cannot be turned off there
    // and the result is true even for a request of false.
    if (QvG::renderBlit) {
        useFramePixels = true;
        _stored.useFramePixels = true;
        return true;
    }
    // Both copies must agree: a write straight to the field changes useFramePixels but not
    // _stored, and must still go through the reset below.
    if (value == useFramePixels && value == _stored.useFramePixels) return value;
    useFramePixels = value;
    _stored.useFramePixels = value;
    resetFrame();
    if (value) updateFramePixels();
    return value;
}

QvSprite::BitmapPtr QvSprite::get_pixels() const { return graphic ? graphic->bitmap : nullptr; }

QvSprite::BitmapPtr QvSprite::set_pixels(const BitmapPtr& pixels) {
    if (!pixels) return pixels;
    auto key = QvG::bitmap->findKeyForBitmap(pixels.get());
    GraphicPtr found;
    if (key) {
        found = QvG::bitmap->get(*key);
    } else {
        found = QvG::bitmap->add(Asset(pixels), false, QvG::bitmap->getUniqueKey());
    }
    set_graphic(found);
    if (found) set_frames(found->get_imageFrame());
    return pixels;
}

// Edits the graphic's bitmap itself, so other sprites that share the graphic get the new colour
// too. This sprite is marked dirty only when a result comes back.
std::optional<std::vector<math::QvPoint*>> QvSprite::replaceColor(util::QvColor color, util::QvColor newColor,
                                                                  bool fetchPositions) {
    if (!graphic || !graphic->bitmap) return std::nullopt;
    auto result = util::QvBitmapDataUtil::replaceColor(*graphic->bitmap, color, newColor, fetchPositions);
    if (result) dirty = true;
    return result;
}

// Paints the brush's current frame into this sprite's graphic, at x and y counted from the corner
// of the current frame.
void QvSprite::stamp(QvSprite& brush, int x, int y) {
    // Has to come first, since the brush's framePixels may be out of date or not yet made.
    brush.drawFrame();
    if (!graphic || !brush.graphic || !graphic->bitmap)
        throw runtime::Error("Cannot stamp to or from a QvSprite with no graphics.");
    if (!brush.framePixels) return;
    kit::display::BitmapData& target = *graphic->bitmap;
    // The bitmap can hold many frames, so the frame's corner is added: x 5 in a frame that starts
    // at 32 lands on column 37.
    double frameX = frame && frame->frame ? frame->frame->x : 0;
    double frameY = frame && frame->frame ? frame->frame->y : 0;
    if (isSimpleRenderBlit()) {
        _flashPoint.x = frameX + x;
        _flashPoint.y = frameY + y;
        _flashRect2.width = brush.framePixels->get_width();
        _flashRect2.height = brush.framePixels->get_height();
        target.copyPixels(*brush.framePixels, _flashRect2, _flashPoint, nullptr, nullptr, true);
        _flashRect2.width = target.get_width();
        _flashRect2.height = target.get_height();
    } else {
        _matrix.identity();
        // Scales and turns about the brush's origin. With origin x 4, scale 2 and x 10 in a frame
        // at 0, the brush's left edge goes 0, -4, -8 and ends at 6, and the origin's column ends
        // at 14.
        _matrix.translate(-brush.origin->x, -brush.origin->y);
        _matrix.scale(brush.scale->x, brush.scale->y);
        if (brush.angle != 0) _matrix.rotate(brush.angle * std::numbers::pi / 180);
        _matrix.translate(x + frameX + brush.origin->x, y + frameY + brush.origin->y);
        target.draw(*brush.framePixels, &_matrix, nullptr, brush.blend, nullptr, brush.antialiasing);
    }
    if (QvG::renderBlit) {
        dirty = true;
        calcFrame();
    }
}

// ---- pre-rotated sheets

QvSprite* QvSprite::loadRotatedGraphic(const Asset& source, int rotations, int frameNumber, bool antiAliasing,
                                       bool autoBuffer, const Name& key) {
    // A count of 0 would make the row count 0 below and divide by it.
    if (rotations < 1)
        throw runtime::Error("The rotation count must be at least 1, got " +
                             runtime::Std::intText(rotations));
    auto loaded = QvG::bitmap->add(source, false, key);
    if (!loaded || !loaded->bitmap) return this;
    BitmapPtr brush = loaded->bitmap;
    std::string sheetKey = loaded->key ? *loaded->key : std::string("null");
    if (frameNumber >= 0) {
        // Takes one square out of a horizontal strip. A strip of 64 x 16 has n = 4, so frame 5
        // wraps to 1 and is copied from x 16. The wrapped number goes into the key, so 1 and 5
        // share a sheet.
        int h = brush->get_height();
        // A strip 0 pixels high has no square frames to number.
        int n = h > 0 ? brush->get_width() / h : 0;
        if (frameNumber >= n && n != 0) frameNumber %= n;
        sheetKey += ':';
        sheetKey += runtime::Std::intText(frameNumber);
        auto square = std::make_shared<kit::display::BitmapData>(h, h, true, 0);
        square->copyPixels(*brush, kit::geom::Rectangle(double(h) * frameNumber, 0, h, h),
                           kit::geom::Point(0, 0), nullptr, nullptr, false);
        brush = square;
    }
    // Appended piece by piece: temporary sums here trip a false -Wrestrict in GCC 12.
    sheetKey += ':';
    sheetKey += runtime::Std::intText(rotations);
    sheetKey += autoBuffer ? ":true" : ":false";
    int side = std::max(brush->get_width(), brush->get_height());
    // Leaves room for the corners when turned: a square's diagonal is about 1.414 times its side,
    // so a 16 pixel image needs 22.6 and gets 24.
    if (autoBuffer) side = runtime::toInt(side * 1.5);
    auto sheet = QvG::bitmap->get(sheetKey);
    if (!sheet) {
        // Images come from files: refuse a sheet the bitmaps cannot hold before drawing any of it.
        std::int64_t rows = static_cast<std::int64_t>(std::sqrt(static_cast<double>(rotations)));
        // Rounds up so that every rotation has a cell: 10 rotations give 3 rows and (10 + 2) / 3 =
        // 4 columns, with 2 cells left over. The 64-bit types keep the products below from
        // overflowing.
        std::int64_t columns = (rotations + rows - 1) / rows;
        std::int64_t sheetWidth = side * columns;
        std::int64_t sheetHeight = side * rows;
        constexpr std::int64_t cap = kit::display::BitmapData::MAX_SIDE;
        if (sheetWidth > cap || sheetHeight > cap)
            throw runtime::Error("Cannot make a rotation sheet of " +
                                 runtime::Std::floatText(double(sheetWidth)) + " x " +
                                 runtime::Std::floatText(double(sheetHeight)) + " pixels for " +
                                 runtime::Std::intText(rotations) + " rotations: each side must be at most " +
                                 runtime::Std::intText(int(cap)));
        auto bitmap = util::QvBitmapDataUtil::generateRotations(*brush, rotations, antiAliasing, autoBuffer);
        sheet = QvGraphic::fromBitmapData(bitmap, false, sheetKey);
    }
    set_frames(tileGrid(sheet, side, side));
    if (autoBuffer) {
        set_width(brush->get_width());
        set_height(brush->get_height());
        centerOffsets();
    }
    // 16 rotations give steps of 22.5 degrees. A value above 0 also tells isSimpleRenderBlit and
    // prepareComplexMatrix to leave the angle out.
    bakedRotationAngle = 360.0 / rotations;
    if (animation) animation->createPrerotated();
    return this;
}

QvSprite* QvSprite::loadRotatedFrame(const FramePtr& source, int rotations, bool antiAliasing,
                                     bool autoBuffer) {
    if (!source) return this;
    std::string key = source->parent && source->parent->key ? *source->parent->key : std::string("null");
    // The key tells the frame apart within its parent, by name or else by rectangle, so that two
    // frames of one sheet do not share a cached image.
    if (source->name) {
        key += ':';
        key += *source->name;
    } else {
        QvRect* r = source->frame;
        // Appended piece by piece: a temporary sum here trips a false -Wrestrict in GCC 12.
        key += ':';
        key += util::QvStringUtil::getDebugString({util::LabelValuePair::weak("x", r ? r->x : 0),
                                                   util::LabelValuePair::weak("y", r ? r->y : 0),
                                                   util::LabelValuePair::weak("w", r ? r->width : 0),
                                                   util::LabelValuePair::weak("h", r ? r->height : 0)});
    }
    auto cached = QvG::bitmap->get(key);
    if (!cached) cached = QvGraphic::fromBitmapData(source->paint(), false, key);
    return loadRotatedGraphic(Asset(cached), rotations, -1, antiAliasing, autoBuffer);
}

// ---- pixel queries

void QvSprite::frameMapping(math::QvPoint* p) const {
    // The point comes in relative to the sprite's x and y and leaves in frame pixels. It is turned
    // back by angle in polar form about the origin: with angle 90, origin (8, 8), no offset and
    // scale 1, (8, 12) becomes (0, 4), which is distance 4 at 90 degrees, then 0 degrees, and ends
    // at (12, 8).
    double px = p->x + offset->x - origin->x;
    double py = p->y + offset->y - origin->y;
    px *= 1 / scale->x;
    py *= 1 / scale->y;
    double r = std::sqrt(px * px + py * py);
    double t = (std::atan2(py, px) * 180 / std::numbers::pi - angle) * std::numbers::pi / 180;
    p->set(r * std::cos(t) + origin->x, r * std::sin(t) + origin->y);
}

void QvSprite::frameFlips(math::QvPoint* p) const {
    // The sprite's flip and the animation's flip cancel each other, so the point is mirrored when
    // just one of them is set: 3 in a 16 pixel frame becomes 13.
    bool ax = animation && animation->_curAnim && animation->_curAnim->flipX;
    bool ay = animation && animation->_curAnim && animation->_curAnim->flipY;
    double px = flipX != ax ? frameWidth - p->x : p->x;
    double py = flipY != ay ? frameHeight - p->y : p->y;
    p->set(px, py);
}

math::QvPoint* QvSprite::viewToFrameHelper(double viewX, double viewY, QvCamera* camera,
                                           math::QvPoint* result) {
    if (!camera) camera = getDefaultCamera().get();
    double sx = scrollFactor ? scrollFactor->x : 1;
    double sy = scrollFactor ? scrollFactor->y : 1;
    QvPoint* p = camera->viewToWorldHelper(viewX, viewY, sx, sy, result);
    p->set(p->x - x, p->y - y);
    frameMapping(p);
    frameFlips(p);
    return p;
}

math::QvPoint* QvSprite::worldToFrameHelper(double worldX, double worldY, QvCamera* camera,
                                            math::QvPoint* result) {
    if (!camera) camera = getDefaultCamera().get();
    // Goes to the view with factor 1 and back with the sprite's own scrollFactor, so a sprite that
    // scrolls at another rate is tested where the camera shows it.
    return viewToFrameHelper(camera->worldToViewX(worldX, 1), camera->worldToViewY(worldY, 1), camera,
                             result);
}

math::QvPoint* QvSprite::worldToFrameSimpleHelper(double worldX, double worldY, math::QvPoint* result) {
    QvPoint* p = result ? result : QvPoint::get();
    p->set(worldX - x, worldY - y);
    frameMapping(p);
    frameFlips(p);
    return p;
}

math::QvPoint* QvSprite::transformScreenToPixels(math::QvPoint* screenPoint, QvCamera* camera,
                                                 math::QvPoint* result) {
    // The result point first receives the sprite's screen position and then the difference, so it
    // must not be the same point as screenPoint. Unlike the helpers above, no flip is undone here.
    QvPoint* p = getScreenPosition(result, camera);
    p->set(screenPoint->x - p->x, screenPoint->y - p->y);
    frameMapping(p);
    screenPoint->putWeak();
    return p;
}

math::QvPoint* QvSprite::transformWorldToPixels(math::QvPoint* worldPoint, QvCamera* camera,
                                                math::QvPoint* result) {
    if (!camera) camera = getDefaultCamera().get();
    // Released by transformScreenToPixels, which calls putWeak on its screenPoint.
    QvPoint* s = QvPoint::weak(worldPoint->x - camera->scroll->x, worldPoint->y - camera->scroll->y);
    worldPoint->putWeak();
    return transformScreenToPixels(s, camera, result);
}

math::QvPoint* QvSprite::transformWorldToPixelsSimple(math::QvPoint* worldPoint, math::QvPoint* result) {
    QvPoint* p = getPosition(result);
    p->set(worldPoint->x - p->x, worldPoint->y - p->y);
    frameMapping(p);
    worldPoint->putWeak();
    return p;
}

bool QvSprite::insideFrame(const math::QvPoint* p) const {
    // Half-open: the frame's last column and row are frameWidth - 1 and frameHeight - 1.
    return p->x >= 0 && p->x < frameWidth && p->y >= 0 && p->y < frameHeight;
}

int QvSprite::sourcePixel(const math::QvPoint* p) const {
    if (!frame || !frame->parent || !frame->parent->bitmap) return 0;
    double fx = p->x;
    double fy = p->y;
    int sx = runtime::toInt(frame->toSourceXHelper(fx, fy));
    int sy = runtime::toInt(frame->toSourceYHelper(fx, fy));
    // A frame stored turned reads inside its own rectangle, never its neighbour's pixels.
    if (frame->frame && frame->angle != 0) {
        int left = runtime::toInt(frame->frame->x);
        int top = runtime::toInt(frame->frame->y);
        int right = left + runtime::toInt(frame->frame->width) - 1;
        int bottom = top + runtime::toInt(frame->frame->height) - 1;
        // A frame at x 32 and 16 wide ends at column 47, so 48 is read as 47. The inner max keeps
        // the range valid for a width of 0, where right would be below left and std::clamp
        // undefined.
        sx = std::clamp(sx, left, std::max(left, right));
        sy = std::clamp(sy, top, std::max(top, bottom));
    }
    return static_cast<int>(frame->parent->bitmap->getPixel32(sx, sy));
}

std::optional<int> QvSprite::getPixelAt(math::QvPoint* worldPoint, QvCamera* camera) {
    // sourcePixelAt gives the bitmap's own colour; the sprite's colour transform is added only
    // here, so pixelsOverlapPoint can apply alpha itself.
    const auto c = sourcePixelAt(worldPoint, camera);
    if (!c) return std::nullopt;
    return transformColor(*c);
}

std::optional<int> QvSprite::sourcePixelAt(math::QvPoint* worldPoint, QvCamera* camera) {
    const auto p = util::pooled(worldToFrameHelper(worldPoint->x, worldPoint->y, camera, QvPoint::weak()));
    worldPoint->putWeak();
    if (!frame || !insideFrame(p.get())) return std::nullopt;
    if (clipRect && !(p->x >= clipRect->x && p->x < clipRect->x + clipRect->width && p->y >= clipRect->y &&
                      p->y < clipRect->y + clipRect->height))
        return std::nullopt;
    return sourcePixel(p.get());
}

std::optional<int> QvSprite::getPixelAtScreen(math::QvPoint* screenPoint, QvCamera* camera) {
    const auto p = util::pooled(viewToFrameHelper(screenPoint->x, screenPoint->y, camera, nullptr));
    screenPoint->putWeak();
    if (!frame || !insideFrame(p.get())) return std::nullopt;
    return sourcePixel(p.get());
}

bool QvSprite::pixelsOverlapPoint(math::QvPoint* point, int mask, QvCamera* camera) {
    const auto c = sourcePixelAt(point, camera);
    if (!c) return false;
    // The sprite's alpha is applied once, and unrounded: at alpha 0.5 a pixel of alpha 1 gives 0.5,
    // which is no hit, where the rounded alpha of getPixelAt would give 1.
    const double a = static_cast<double>(static_cast<unsigned>(*c) >> 24);
    return (hasColorTransform() ? a * alpha : a) >= mask;
}

}  // namespace quorvane
