/*
 * Keeps the part of a tile map that one camera can show and, in blit mode, a bitmap to paint it
 * into. Resizing counts the columns and rows first, then fits the bitmap to them at unscaled tile
 * size, so scale matters only when the bitmap is drawn. The dirty flag ties the steps together:
 * resizing or a changed map or camera value raises it, and nothing here lowers it. In tile mode
 * the counts are kept but no bitmap is made.
 */
#include "quorvane/tile/QvTilemapBuffer.h"

#include <algorithm>
#include <cmath>

#include "kit/display/BitmapData.h"
#include "kit/geom/ColorTransform.h"
#include "kit/geom/Point.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/math/QvCallbackPoint.h"
#include "quorvane/tile/QvTilemapPicture.h"
#include "quorvane/tile/QvTypedTilemap.h"
#include "runtime/Numbers.h"

namespace quorvane::tile {

namespace {

// Can still return null when there is no main camera.
QvCamera* orMain(QvCamera* camera) { return camera ? camera : QvG::camera.get(); }

// How many cells of this size fit the view, plus one, at most the map's; none for a size of 0.
int cellsFor(double view, int tileSize, int inTiles, double scale) {
    const int count = std::max(0, inTiles);
    const double cell = tileSize * scale;
    // Written as a negation so that a NaN size is turned away along with zero and negative ones.
    if (!(cell > 0)) return 0;
    // The extra cell covers a view that starts partway through a tile: a view of 640 over cells of
    // 16 at scale 2 gives 640 / 32 + 1 = 21. A map 15 tiles wide then caps it at 15.
    const double fit = std::ceil(view / cell) + 1;
    // Comparing as doubles first means only a value below an int count is converted; an infinite
    // or NaN fit falls back to the map's count.
    return fit < count ? std::max(0, runtime::toInt(fit)) : count;
}

// NaN differs even from itself here, so a NaN position or scale reads as changed at each check.
bool differs(double a, double b) { return !(a == b); }

}  // namespace

QvTilemapBuffer::QvTilemapBuffer(int tileWidth, int tileHeight, int widthInTiles, int heightInTiles,
                                 QvCamera* camera, double scaleX, double scaleY) {
    resize(tileWidth, tileHeight, widthInTiles, heightInTiles, camera, scaleX, scaleY);
}

// Defined here because the header only forward-declares QvTilemapPicture, and unique_ptr needs the
// complete type to delete it.
QvTilemapBuffer::~QvTilemapBuffer() = default;

void QvTilemapBuffer::resize(int tileWidth, int tileHeight, int widthInTiles, int heightInTiles,
                             QvCamera* camera, double scaleX, double scaleY) {
    updateColumns(tileWidth, widthInTiles, scaleX, camera);
    updateRows(tileHeight, heightInTiles, scaleY, camera);
    if (QvG::renderTile) return;
    // Widened before multiplying, so a huge tile size cannot overflow int ahead of the limit check
    // below.
    const long long w = static_cast<long long>(std::max(0, tileWidth)) * columns;
    const long long h = static_cast<long long>(std::max(0, tileHeight)) * rows;
    // Sizes come from map files: a window no bitmap can hold gets none and draws nothing.
    if (w <= 0 || h <= 0 || w > kit::display::BitmapData::MAX_SIDE ||
        h > kit::display::BitmapData::MAX_SIDE) {
        if (pixels) pixels->dispose();
        pixels = nullptr;
        _flashRect = kit::geom::Rectangle(0, 0, 0, 0);
        if (!_matrix) _matrix = std::make_unique<math::QvMatrix>();
        dirty = true;
        return;
    }
    if (!pixels) {
        pixels =
            std::make_shared<kit::display::BitmapData>(static_cast<int>(w), static_cast<int>(h), true, 0);
        _flashRect = kit::geom::Rectangle(0, 0, static_cast<double>(w), static_cast<double>(h));
        _matrix = std::make_unique<math::QvMatrix>();
        dirty = true;
    } else if (pixels->get_width() != w || pixels->get_height() != h) {
        // Other holders may share this pointer, so the pixels are released explicitly instead of
        // waiting for the last reference to go.
        pixels->dispose();
        pixels =
            std::make_shared<kit::display::BitmapData>(static_cast<int>(w), static_cast<int>(h), true, 0);
        _flashRect = kit::geom::Rectangle(0, 0, static_cast<double>(w), static_cast<double>(h));
        dirty = true;
    }
}

void QvTilemapBuffer::updateColumns(int tileWidth, int widthInTiles, double scaleX, QvCamera* camera) {
    camera = orMain(camera);
    // Without a camera the view counts as 0, which still yields one column for a map that has any.
    const double view = camera ? camera->get_viewWidth() : 0;
    columns = cellsFor(view, tileWidth, widthInTiles, scaleX);
    width = runtime::toInt(columns * tileWidth * scaleX);
    dirty = true;
}

void QvTilemapBuffer::updateRows(int tileHeight, int heightInTiles, double scaleY, QvCamera* camera) {
    camera = orMain(camera);
    const double view = camera ? camera->get_viewHeight() : 0;
    rows = cellsFor(view, tileHeight, heightInTiles, scaleY);
    height = runtime::toInt(rows * tileHeight * scaleY);
    dirty = true;
}

bool QvTilemapBuffer::isDirty(QvTypedTilemap& tilemap, QvCamera* camera) {
    camera = orMain(camera);
    const double tx = tilemap.x, ty = tilemap.y, sx = tilemap.scale->x, sy = tilemap.scale->y;
    const double fx = tilemap.scrollFactor->x, fy = tilemap.scrollFactor->y;
    const double cx = camera->scroll->x, cy = camera->scroll->y, csx = camera->scaleX, csy = camera->scaleY;
    const int cw = camera->width, ch = camera->height;
    // All the values are recorded together, even when the flag alone led here, so a change already
    // reported is not reported again once the flag is lowered.
    if (dirty || differs(tx, _prevTilemapX) || differs(ty, _prevTilemapY) ||
        differs(sx, _prevTilemapScaleX) || differs(sy, _prevTilemapScaleY) ||
        differs(fx, _prevTilemapScrollX) || differs(fy, _prevTilemapScrollY) ||
        differs(cx, _prevCameraScrollX) || differs(cy, _prevCameraScrollY) ||
        differs(csx, _prevCameraScaleX) || differs(csy, _prevCameraScaleY) || cw != _prevCameraWidth ||
        ch != _prevCameraHeight) {
        dirty = true;
        _prevTilemapX = tx;
        _prevTilemapY = ty;
        _prevTilemapScaleX = sx;
        _prevTilemapScaleY = sy;
        _prevTilemapScrollX = fx;
        _prevTilemapScrollY = fy;
        _prevCameraScrollX = cx;
        _prevCameraScrollY = cy;
        _prevCameraScaleX = csx;
        _prevCameraScaleY = csy;
        _prevCameraWidth = cw;
        _prevCameraHeight = ch;
        return true;
    }
    return false;
}

void QvTilemapBuffer::fill(std::uint32_t color) {
    if (QvG::renderBlit && pixels) pixels->fillRect(_flashRect, color);
}

void QvTilemapBuffer::colorTransform(const kit::geom::ColorTransform& transform) {
    // Works on the pixels in place, so a second call without a repaint tints the already tinted
    // result.
    if (pixels) pixels->colorTransform(_flashRect, transform);
}

void QvTilemapBuffer::draw(QvCamera& camera, kit::geom::Point& point, double scaleX, double scaleY) {
    if (!pixels || !_matrix) return;
    const bool unscaled = scaleX == 1 && scaleY == 1;
    const bool pixelPerfect = isPixelPerfectRender(&camera);
    if (pixelPerfect) {
        point.x = runtime::roundToInt(point.x);
        point.y = runtime::roundToInt(point.y);
    }
    // The plain copy takes neither a scale nor a blend, so either one sends the bitmap through the
    // matrix path.
    if (pixelPerfect && unscaled && !blend) {
        camera.copyPixels(nullptr, pixels.get(), _flashRect, point, nullptr, std::nullopt, true);
        return;
    }
    // The matrix is reused between draws and must be reset. Scaling comes before moving so the
    // offset itself stays unscaled: at scale 2 and point x 10, bitmap column 5 lands at 20, not
    // 30.
    _matrix->identity();
    _matrix->scale(scaleX, scaleY);
    _matrix->translate(point.x, point.y);
    camera.drawPixels(nullptr, pixels.get(), *_matrix, nullptr, blend, antialiasing);
}

bool QvTilemapBuffer::isPixelPerfectRender(QvCamera* camera) const {
    // Tests whether a setting exists, not its value: an explicit false overrides a camera that is
    // pixel-perfect.
    if (pixelPerfectRender) return *pixelPerfectRender;
    camera = orMain(camera);
    return camera && camera->pixelPerfectRender;
}

void QvTilemapBuffer::destroy() {
    // Goes before the mode check because the picture belongs to tile mode, where the method
    // returns early.
    picture.reset();
    if (QvG::renderTile) return;
    if (pixels) pixels->dispose();
    pixels = nullptr;
    blend = std::nullopt;
    _flashRect = kit::geom::Rectangle(0, 0, 0, 0);
    _matrix = nullptr;
}

}  // namespace quorvane::tile
