/*
 * Puts what a camera shows onto its target, along one of two paths that the draw methods pick by
 * QvG::renderBlit. In tile mode a frame or triangle list goes into a batch chosen by its graphic,
 * colour flags, blend, smoothing and shader; in blit mode it is drawn straight onto the camera's
 * buffer. Blitting shifts what it draws by the view margins, through _blitMatrix when that is in
 * use and by hand otherwise. The helper matrix, helper point, vertex list and triangle sprite are
 * scratch state, filled anew before use, so no call may count on what an earlier one left.
 */
#include <cstddef>
#include <memory>

#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/Graphics.h"
#include "kit/display/Sprite.h"
#include "kit/geom/ColorTransform.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/graphics/tile/QvDrawTrianglesItem.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/util/QvColorTransformUtil.h"
#include "runtime/Numbers.h"

// The camera's own drawing in both render modes: frames and triangles into tile mode's batches
// (QvCameraDrawStack.cpp keeps those) or onto blit mode's buffer, and that buffer kept to the
// camera's size. Out of QvCamera.cpp, whose model and view need nothing of graphics/.
namespace quorvane {

using graphics::tile::QvDrawQuadsItem;
using graphics::tile::QvDrawTrianglesItem;
using util::QvColorTransformUtil;

kit::_Vector::FloatVector QvCamera::drawVertices;

// Made on the first call and shared by all cameras afterwards, so its graphics must be cleared
// before new triangles go in.
std::shared_ptr<kit::display::Sprite> QvCamera::trianglesSprite() {
    static const auto sprite = std::make_shared<kit::display::Sprite>();
    return sprite;
}

math::QvPoint* QvCamera::renderPoint() {
    static math::QvPoint* const point = math::QvPoint::get(0, 0);
    return point;
}

math::QvRect* QvCamera::renderRect() {
    static math::QvRect* const rect = math::QvRect::get(0, 0, 0, 0);
    return rect;
}

void QvCamera::drawPixels(graphics::frames::QvFrame* frame, kit::display::BitmapData* pixels,
                          const math::QvMatrix& matrix, const kit::geom::ColorTransform* transform,
                          BlendMode blend, bool smoothing, const Shader& shader) {
    if (QvG::renderBlit) {
        drawPixelsBlit(pixels, matrix, blend, smoothing);
        return;
    }
    // Tile mode draws from the frame alone, so pixels plays no part from here on.
    if (!frame) return;
    const bool isColored = transform && QvColorTransformUtil::hasRGBMultipliers(*transform);
    const bool hasColorOffsets = transform && QvColorTransformUtil::hasRGBAOffsets(*transform);
    QvDrawQuadsItem* batch =
        startQuadBatch(frame->parent, isColored, hasColorOffsets, blend, smoothing, shader);
    batch->addQuad(*frame, matrix, transform);
}

[[gnu::noinline]] void QvCamera::drawPixelsBlit(kit::display::BitmapData* pixels, const math::QvMatrix& matrix,
                                                BlendMode blend, bool smoothing) {
    if (!pixels || !buffer) return;
    _helperMatrix.copyFrom(matrix);
    if (_useBlitMatrix) {
        _helperMatrix.concat(_blitMatrix);
        buffer->draw(*pixels, &_helperMatrix, nullptr, std::nullopt, nullptr, smoothing || antialiasing);
    } else {
        // _blitMatrix already holds the margin shift, so it is subtracted by hand only in this
        // branch; doing both would shift twice.
        _helperMatrix.translate(-viewMarginX, -viewMarginY);
        buffer->draw(*pixels, &_helperMatrix, nullptr, blend, nullptr, smoothing || antialiasing);
    }
}

void QvCamera::copyPixels(graphics::frames::QvFrame* frame, kit::display::BitmapData* pixels,
                          const kit::geom::Rectangle& sourceRect, const kit::geom::Point& destPoint,
                          const kit::geom::ColorTransform* transform, BlendMode blend, bool smoothing,
                          const Shader& shader) {
    if (QvG::renderBlit) {
        if (!buffer) return;
        if (pixels) {
            if (_useBlitMatrix) {
                _helperMatrix.identity();
                _helperMatrix.translate(destPoint.x, destPoint.y);
                _helperMatrix.concat(_blitMatrix);
                buffer->draw(*pixels, &_helperMatrix, nullptr, std::nullopt, nullptr,
                             smoothing || antialiasing);
            } else {
                // The margins are made whole first: a destination of 30 with a margin of 12 lands
                // at 18 on the buffer.
                _helperPoint.x = destPoint.x - runtime::toInt(viewMarginX);
                _helperPoint.y = destPoint.y - runtime::toInt(viewMarginY);
                buffer->copyPixels(*pixels, sourceRect, _helperPoint, nullptr, nullptr, true);
            }
        } else if (frame) {
            frame->paint(buffer, &destPoint, true);
        }
        return;
    }
    if (!frame) return;
    _helperMatrix.identity();
    // A frame without an offset counts as 0, 0. A destination of 10, 20 with an offset of 3, 4
    // puts the quad at 13, 24.
    const double offsetX = frame->offset ? frame->offset->x : 0;
    const double offsetY = frame->offset ? frame->offset->y : 0;
    _helperMatrix.translate(destPoint.x + offsetX, destPoint.y + offsetY);
    const bool isColored = transform && QvColorTransformUtil::hasRGBMultipliers(*transform);
    const bool hasColorOffsets = transform && QvColorTransformUtil::hasRGBAOffsets(*transform);
    QvDrawQuadsItem* batch =
        startQuadBatch(frame->parent, isColored, hasColorOffsets, blend, smoothing, shader);
    batch->addQuad(*frame, _helperMatrix, transform);
}

void QvCamera::drawTriangles(graphics::QvGraphic* graphic, const kit::_Vector::FloatVector& vertices,
                             const kit::_Vector::IntVector& indices, const kit::_Vector::FloatVector& uvtData,
                             const kit::_Vector::IntVector* colors, math::QvPoint* position, BlendMode blend,
                             bool repeat, bool smoothing, const kit::geom::ColorTransform* transform,
                             const Shader& shader) {
    // The part of the view that shows, in the camera's own coordinates: a width of 640 with a
    // margin of 80 gives x from 80 to 560.
    _bounds->set(viewMarginX, viewMarginY, width - 2 * viewMarginX, height - 2 * viewMarginY);
    if (!QvG::renderBlit) {
        const bool isColored = (colors && !colors->empty()) ||
                               (transform && QvColorTransformUtil::hasRGBMultipliers(*transform));
        const bool hasColorOffsets = transform && QvColorTransformUtil::hasRGBAOffsets(*transform);
        QvDrawTrianglesItem* batch =
            startTrianglesBatch(graphic, smoothing, isColored, blend, hasColorOffsets, shader);
        batch->addTriangles(vertices, indices, uvtData, colors, position, _bounds, transform);
        return;
    }

    math::QvPoint* at = position ? position : renderPoint()->set(0, 0);
    math::QvRect* box = renderRect()->set(0, 0, 0, 0);
    drawVertices.set_length(0);
    // Whole x, y pairs only: a lone trailing value has no y to read.
    const std::size_t n = vertices.size() & ~std::size_t(1);
    for (std::size_t i = 0; i < n; i += 2) {
        const double vx = at->x + vertices[i];
        const double vy = at->y + vertices[i + 1];
        drawVertices.push(vx);
        drawVertices.push(vy);
        // The first vertex sets the box instead of growing it, or the box would reach back to 0,
        // 0: points 50, 50 and 70, 60 must give 50, 50 with size 20 by 10.
        if (i == 0)
            box->set(vx, vy, 0, 0);
        else
            QvDrawTrianglesItem::inflateBounds(box, vx, vy);
    }
    // at may be position itself, so the point goes back to its pool only after the loop has read
    // it for the last time.
    if (position) position->putWeak();

    // Edges that only touch do not count: with bounds starting at x 80, a box ending at 80 is
    // skipped.
    const bool visible = box->x + box->width > _bounds->x && box->x < _bounds->x + _bounds->width &&
                         box->y + box->height > _bounds->y && box->y < _bounds->y + _bounds->height;
    if (!visible || !buffer) {
        drawVertices.set_length(0);
        return;
    }
    kit::display::Sprite& sprite = *trianglesSprite();
    kit::display::Graphics& g = sprite.get_graphics();
    g.clear();
    g.beginBitmapFill(graphic ? graphic->bitmap : nullptr, nullptr, repeat, smoothing);
    g.drawTriangles(drawVertices, &indices, &uvtData);
    g.endFill();
    if (_useBlitMatrix) {
        _helperMatrix.copyFrom(_blitMatrix);
    } else {
        _helperMatrix.identity();
        _helperMatrix.translate(-viewMarginX, -viewMarginY);
    }
    buffer->draw(sprite, &_helperMatrix, transform, std::nullopt, nullptr, false);
}

// Rebuilds the buffer and what depends on its size when the camera's size no longer matches. In
// blit mode the matrix is refreshed even if the size is unchanged, since scale and margins can
// change on their own.
void QvCamera::checkResize() {
    if (!QvG::renderBlit) return;
    if (buffer && (width != buffer->get_width() || height != buffer->get_height())) {
        // Held before set_pixels gives the screen its new buffer, so that the old graphic can
        // still be named at the end.
        std::shared_ptr<graphics::QvGraphic> oldGraphic = screen ? screen->graphic : nullptr;
        buffer = std::make_shared<kit::display::BitmapData>(width, height, true, 0);
        if (screen) {
            screen->set_pixels(buffer);
            screen->origin->set(0, 0);
        }
        if (_flashBitmap) _flashBitmap->set_bitmapData(buffer);
        _flashRect.width = width;
        _flashRect.height = height;
        if (_fill) _fill->dispose();
        _fill = std::make_shared<kit::display::BitmapData>(width, height, true, 0);
        if (QvG::bitmap) QvG::bitmap->removeIfNoUse(oldGraphic);
    }
    updateBlitMatrix();
}

// Shift comes before scale, so margins are in unscaled units: with a margin of 20 and a scale of
// 0.5, x 100 lands at (100 - 20) * 0.5 = 40.
void QvCamera::updateBlitMatrix() {
    _blitMatrix.identity();
    _blitMatrix.translate(-viewMarginX, -viewMarginY);
    _blitMatrix.scale(scaleX, scaleY);
    // One axis below the initial zoom is enough: with an initial zoom of 1, a scale of 0.5 uses
    // the matrix and 2 does not.
    _useBlitMatrix = scaleX < initialZoom || scaleY < initialZoom;
}

}  // namespace quorvane
