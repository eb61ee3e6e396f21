/*
 * Holds one picture region of a parent graphic's bitmap, works out the matrices that place it in
 * its full picture area, and draws, cuts, copies and orders such regions. Three coordinate spaces
 * meet here: the parent bitmap, the region turned to its displayed direction, and the source-size
 * area in which the offset places that turned region. cacheFrameMatrix stores the way from the
 * first to the last as vectors, and the painting and matrix methods start from those vectors, so
 * they must be recomputed after the region, angle or offset changes. Cutting methods intersect in
 * displayed space, then turn the result back to bitmap space before storing it. Points and
 * rectangles come from pools, so the order of reading and releasing them matters throughout.
 */
#include "quorvane/graphics/frames/QvFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "kit/display/BitmapData.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvUVRect.h"
#include "quorvane/math/QvMatrix.h"
#include "quorvane/system/debug/log/QvSourcePos.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "quorvane/util/QvPooled.h"
#include "quorvane/util/QvStringUtil.h"
#include "runtime/Class.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Std.h"

namespace quorvane::graphics::frames {

using math::QvMatrix;
using math::QvPoint;
using math::QvRect;

namespace {

// The quarter turns on a matrix vector: (x, y) ends at (-y, x), or at (y, -x).
void rotatePositive90(MatrixVector::Vector& v) { v = {-v[1], v[0], -v[3], v[2], -v[5], v[4]}; }
void rotateNegative90(MatrixVector::Vector& v) { v = {v[1], -v[0], v[3], -v[2], v[5], -v[4]}; }

// A missing vector gives the identity, so the draw methods still get a usable matrix when no tile
// matrix was made or destroy has dropped both.
void copyVector(const std::optional<MatrixVector::Vector>& v, QvMatrix& m) {
    if (v)
        m.setTo((*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4], (*v)[5]);
    else
        m.identity();
}

// Maps a rectangle of the displayed (turned) region back to unturned region coordinates.
void unturn(QvRect* k, int angle, double w, double h) {
    // Here w and h are the stored, unturned sides. For angle 90 with w 10 and h 4, a displayed
    // rectangle (1, 2, 2, 5) has its corners (1, 2) and (3, 7) mapped to (2, 3) and (7, 1), which
    // gives (2, 1, 5, 2).
    QvMatrix m;
    if (angle == -90) {
        m.rotateByPositive90();
        m.translate(w, 0);
    } else {
        m.rotateByNegative90();
        m.translate(0, h);
    }
    const double x1 = m.transformX(k->x, k->y);
    const double y1 = m.transformY(k->x, k->y);
    const double x2 = m.transformX(k->x + k->width, k->y + k->height);
    const double y2 = m.transformY(k->x + k->width, k->y + k->height);
    // A quarter turn exchanges which corner is top-left, so the smaller coordinates and absolute
    // sizes rebuild a rectangle with positive sides.
    k->set(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

// The number text of a name between the prefix and the postfix, bounds clamped and ordered.
std::string numberText(const std::optional<std::string>& name, int prefixLength, int postfixLength) {
    const std::string text = name.value_or("");
    const long long length = static_cast<long long>(text.size());
    // For "walk0012.png" with prefix and postfix lengths of 4, start is 4 and end is 8, which
    // leaves "0012". Clamping keeps substr from throwing on names shorter than the given lengths.
    long long start = std::clamp<long long>(prefixLength, 0, length);
    long long end = std::clamp<long long>(length - postfixLength, 0, length);
    // Prefix and postfix may overlap in a short name. With a length of 12 and both lengths 10, the
    // bounds are 10 and 2, and the swap yields the eight characters between them instead of a
    // negative count.
    if (start > end) std::swap(start, end);
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

std::int64_t sortKey(const QvFrame* frame, int prefixLength, int postfixLength) {
    if (!frame) return 0;
    const auto number = runtime::Std::parseInt(numberText(frame->name, prefixLength, postfixLength));
    // The number is widened before its magnitude is taken, because the most negative 32-bit
    // integer has no positive counterpart in 32 bits.
    return number ? std::llabs(static_cast<long long>(*number)) : 0;
}

void warn(const std::string& message, const char* method) {
    QvG::log->advanced(
        message, QvG::log->styles->warning, true,
        system::debug::log::QvSourcePos(__FILE__, __LINE__, "quorvane.graphics.frames.QvFrame", method));
}

}  // namespace

const runtime::Class& QvFrame::staticClass() {
    // The description is built on the first call and the same reference is answered afterwards.
    // The rectangle and the points go out as borrowed pointers because the frame keeps ownership
    // of them.
    static const runtime::Class& c =
        runtime::ClassDef<QvFrame>("quorvane.graphics.frames.QvFrame")
            .field("name", &QvFrame::name)
            .field("angle", &QvFrame::angle)
            .field("flipX", &QvFrame::flipX)
            .field("flipY", &QvFrame::flipY)
            .field("duration", &QvFrame::duration)
            .field("type", &QvFrame::type)
            .getter("frame", [](QvFrame& f) { return runtime::Dynamic::borrowed(f.frame); })
            .getter("sourceSize", [](QvFrame& f) { return runtime::Dynamic::borrowed(f.sourceSize); })
            .getter("offset", [](QvFrame& f) { return runtime::Dynamic::borrowed(f.offset); })
            .done();
    return c;
}
QV_REGISTER_CLASS(QvFrame)

kit::geom::Point& QvFrame::_point() {
    static kit::geom::Point point;
    return point;
}

kit::geom::Rectangle& QvFrame::_rect() {
    static kit::geom::Rectangle rect;
    return rect;
}

// One matrix serves the whole class. A paint fills it and still needs it when draw runs, so
// nothing called in between may use it too.
QvMatrix& QvFrame::_matrix() {
    static QvMatrix matrix;
    return matrix;
}

QvFrame::QvFrame(QvGraphic* parent, int angle, bool flipX, bool flipY, double duration)
    : parent(parent), angle(angle), flipX(flipX), flipY(flipY), duration(duration) {
    sourceSize = QvPoint::get();
    offset = QvPoint::get();
    blitMatrix = MatrixVector::make();
    // A frame made while tile rendering is off starts without this vector; cacheFrameMatrix
    // creates it if the mode is on by the time it runs.
    if (QvG::renderTile) tileMatrix = MatrixVector::make();
}

// Pooled parts go back even when nobody called destroy.
QvFrame::~QvFrame() {
    util::QvDestroyUtil::put(sourceSize);
    util::QvDestroyUtil::put(offset);
    util::QvDestroyUtil::put(frame);
    util::QvDestroyUtil::put(uv);
}

// Takes the fields as they are now and treats a missing region or offset as zeros. With region
// (32, 16, 10, 4), angle 90 and offset (1, 2), bitmap corner (32, 16) lands on (5, 2) and corner
// (42, 20) on (1, 12), so the picture shows 4 wide and 10 high with its top-left at (1, 2).
void QvFrame::cacheFrameMatrix() {
    const double x = frame ? frame->x : 0;
    const double y = frame ? frame->y : 0;
    const double w = frame ? frame->width : 0;
    const double h = frame ? frame->height : 0;
    const double ox = offset ? offset->x : 0;
    const double oy = offset ? offset->y : 0;

    // Both vectors share this step, and they differ only in whether the region's corner was first
    // moved to the origin.
    auto turn = [&](MatrixVector::Vector& v) {
        if (angle == 90) {
            // The turn about the origin puts the region at x from -h to 0, and the shift by h
            // brings it back to start at 0. The other direction does the same on y with w.
            rotatePositive90(v);
            MatrixVector::translate(v, h, 0);
        } else if (angle == -90) {
            rotateNegative90(v);
            MatrixVector::translate(v, 0, w);
        }
        // The offset is measured in the displayed picture, so it is added after the turn; added
        // earlier, it would be turned as well.
        MatrixVector::translate(v, ox, oy);
    };

    MatrixVector::Vector blit = MatrixVector::make();
    // The blit vector begins in bitmap coordinates, so the region's corner must reach the origin
    // before the turn, or the shifts by h or w would not line it up.
    MatrixVector::translate(blit, -x, -y);
    turn(blit);
    blitMatrix = blit;

    if (QvG::renderTile) {
        MatrixVector::Vector tile = MatrixVector::make();
        turn(tile);
        tileMatrix = tile;
    }
}

QvMatrix& QvFrame::prepareMatrix(QvMatrix& mat, int rotation, bool flipX, bool flipY) {
    if (QvG::renderBlit) {
        mat.identity();
        return mat;
    }
    copyVector(tileMatrix, mat);
    // Equal flips cancel under exclusive or, so rotateAndFlip would have nothing to do and the
    // stored matrix is already the answer.
    if (rotation == 0 && flipX == this->flipX && flipY == this->flipY) return mat;
    return rotateAndFlip(mat, rotation, flipX != this->flipX, flipY != this->flipY);
}

// The order is turn, then mirror. Because the flips come last, flipX always mirrors left to right
// in the turned picture, whichever way the source was facing.
QvMatrix& QvFrame::rotateAndFlip(QvMatrix& mat, int rotation, bool flipX, bool flipY) {
    const double sx = sourceSize ? sourceSize->x : 0;
    const double sy = sourceSize ? sourceSize->y : 0;
    int w = runtime::toInt(sx);
    int h = runtime::toInt(sy);
    if (rotation == 90) {
        mat.rotateByPositive90();
        mat.translate(sy, 0);
        // After a quarter turn the picture is as wide as it was high. The mirror shifts below need
        // the turned sides: a 10 by 4 source turned by 90 mirrors across a width of 4.
        std::swap(w, h);
    } else if (rotation == -90) {
        mat.rotateByNegative90();
        mat.translate(0, sx);
        std::swap(w, h);
    }
    if (flipX) {
        // Scaling mirrors about x = 0 and leaves the picture on the negative side; the shift by
        // the width returns it. In a width of 10, x = 3 becomes -3 and then 7.
        mat.scale(-1, 1);
        mat.translate(w, 0);
    }
    if (flipY) {
        mat.scale(1, -1);
        mat.translate(0, h);
    }
    return mat;
}

// Works from the current fields, not from the cached vectors, so it reflects direct writes even
// before cacheFrameMatrix has run.
QvMatrix& QvFrame::prepareBlitMatrix(QvMatrix& mat, bool blit) {
    const double x = frame ? frame->x : 0;
    const double y = frame ? frame->y : 0;
    const double w = frame ? frame->width : 0;
    const double h = frame ? frame->height : 0;
    mat.identity();
    if (blit) mat.translate(-x, -y);
    if (angle == 90) {
        mat.rotateByPositive90();
        mat.translate(h, 0);
    } else if (angle == -90) {
        mat.rotateByNegative90();
        mat.translate(0, w);
    }
    mat.translate(offset ? offset->x : 0, offset ? offset->y : 0);
    return mat;
}

// Starts from the cached blit vector, so the result is only as fresh as the last cacheFrameMatrix.
QvMatrix& QvFrame::prepareTransformedBlitMatrix(QvMatrix& mat, int rotation, bool flipX, bool flipY) {
    copyVector(blitMatrix, mat);
    return rotateAndFlip(mat, rotation, flipX, flipY);
}

QvPoint* QvFrame::toSourcePosition(QvPoint* point, QvPoint* result) {
    if (!result) result = QvPoint::get();
    if (type == QvFrameType::EMPTY_FRAME || !frame) {
        result->set(0, 0);
        return result;
    }
    result->set(runtime::toInt(toSourceXHelper(point->x, point->y)),
                runtime::toInt(toSourceYHelper(point->x, point->y)));
    // Both coordinates have been read by now. Releasing a weak point earlier would let the pool
    // hand it out again while it was still needed.
    point->putWeak();
    return result;
}

double QvFrame::toSourceXHelper(double x, double y) const {
    const double fx = frame ? frame->x : 0;
    const double h = frame ? frame->height : 0;
    if (angle == 90) return fx + y;
    if (angle == -90) return fx + (h - y);
    return fx + x;
}

double QvFrame::toSourceYHelper(double x, double y) const {
    const double fy = frame ? frame->y : 0;
    const double w = frame ? frame->width : 0;
    if (angle == 90) return fy + (w - x);
    if (angle == -90) return fy + x;
    return fy + y;
}

QvFrame::BitmapPtr QvFrame::checkInputBitmap(BitmapPtr bmd, const kit::geom::Point* point, int rotation,
                                             bool mergeAlpha, bool disposeIfNotEqual) {
    const double sx = sourceSize ? sourceSize->x : 0;
    const double sy = sourceSize ? sourceSize->y : 0;
    int w = runtime::toInt(sx);
    int h = runtime::toInt(sy);
    // Either quarter turn exchanges the sides, so the size check, the clearing and a new bitmap
    // all use the turned dimensions.
    if (rotation != 0) std::swap(w, h);

    if (bmd && disposeIfNotEqual) bmd = util::QvDestroyUtil::disposeIfNotEqual(bmd, w, h);
    // Only a bitmap that was passed in and kept needs clearing; one made below starts fully
    // transparent. With mergeAlpha the existing pixels stay so that the frame can blend over them.
    if (bmd && !mergeAlpha) {
        const double px = point ? point->x : 0;
        const double py = point ? point->y : 0;
        bmd->fillRect(kit::geom::Rectangle(px, py, w, h), 0x00000000);
    }
    if (!bmd) {
        // Sizes come from files: never allocate from a NaN, negative or oversized one.
        constexpr double limit = kit::display::BitmapData::MAX_SIDE + 1;
        // The bounds are open because toInt drops the fraction: -0.5 becomes 0, and half a pixel
        // above the largest side becomes that side. Both are accepted, while -1 and MAX_SIDE + 1
        // are not.
        const bool sane = sx > -1 && sx < limit && sy > -1 && sy < limit;  // false for NaN
        if (!sane)
            throw runtime::Error("Cannot paint the frame " + name.value_or("null") + " of size (" +
                                 runtime::Std::floatText(sx) + " x " + runtime::Std::floatText(sy) +
                                 "): each side must be a number from 0 to " +
                                 runtime::Std::intText(kit::display::BitmapData::MAX_SIDE));
        bmd = std::make_shared<kit::display::BitmapData>(w, h, true, 0x00000000);
    }
    return bmd;
}

QvFrame::BitmapPtr QvFrame::paint(BitmapPtr bmd, const kit::geom::Point* point, bool mergeAlpha,
                                  bool disposeIfNotEqual) {
    bmd = checkInputBitmap(std::move(bmd), point, 0, mergeAlpha, disposeIfNotEqual);
    // The bitmap has already been created or cleared here, so a frame with nothing to paint still
    // answers a bitmap ready for use.
    if (type == QvFrameType::EMPTY_FRAME || !frame || !parent || !parent->bitmap) return bmd;

    // An unturned region can be copied pixel for pixel without a matrix; its destination is the
    // offset plus the point.
    if (angle == 0) {
        kit::geom::Point& p = _point();
        p.setTo(offset->x, offset->y);
        if (point) p.setTo(p.x + point->x, p.y + point->y);
        kit::geom::Rectangle& r = _rect();
        r.setTo(frame->x, frame->y, frame->width, frame->height);
        bmd->copyPixels(*parent->bitmap, r, p, nullptr, nullptr, mergeAlpha);
    } else {
        QvMatrix& m = _matrix();
        copyVector(blitMatrix, m);
        if (point) m.translate(point->x, point->y);
        // draw works on the whole parent bitmap, so this clip rectangle keeps the neighbouring
        // regions of the graphic out of the result.
        getDrawFrameRect(m, _rect());
        bmd->draw(*parent->bitmap, &m, nullptr, std::nullopt, &_rect());
    }
    return bmd;
}

QvFrame::BitmapPtr QvFrame::paintRotatedAndFlipped(BitmapPtr bmd, const kit::geom::Point* point, int rotation,
                                                   bool flipX, bool flipY, bool mergeAlpha,
                                                   bool disposeIfNotEqual) {
    if (type == QvFrameType::EMPTY_FRAME && rotation == 0)
        return paint(std::move(bmd), point, mergeAlpha, disposeIfNotEqual);
    bmd = checkInputBitmap(std::move(bmd), point, rotation, mergeAlpha, disposeIfNotEqual);
    if (type == QvFrameType::EMPTY_FRAME || !frame || !parent || !parent->bitmap) return bmd;

    QvMatrix& m = _matrix();
    // Comparing with the frame's own flips gives the exclusive or here, since
    // prepareTransformedBlitMatrix takes flips as final.
    prepareTransformedBlitMatrix(m, rotation, flipX != this->flipX, flipY != this->flipY);
    // The point belongs to the target bitmap, so it is added after the turn and the mirroring and
    // is affected by neither.
    if (point) m.translate(point->x, point->y);
    getDrawFrameRect(m, _rect());
    bmd->draw(*parent->bitmap, &m, nullptr, std::nullopt, &_rect());
    return bmd;
}

// Only two opposite corners are mapped. That bounds the region as long as the matrix moves,
// scales, mirrors or turns by quarters; under any other rotation or a skew the remaining corners
// could lie outside.
kit::geom::Rectangle& QvFrame::getDrawFrameRect(const kit::geom::Matrix& mat, kit::geom::Rectangle& rect) {
    const double x = frame ? frame->x : 0;
    const double y = frame ? frame->y : 0;
    const double r = frame ? frame->x + frame->width : 0;
    const double b = frame ? frame->y + frame->height : 0;
    const double x1 = mat.a * x + mat.c * y + mat.tx;
    const double y1 = mat.b * x + mat.d * y + mat.ty;
    const double x2 = mat.a * r + mat.c * b + mat.tx;
    const double y2 = mat.b * r + mat.d * b + mat.ty;
    rect.setTo(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    return rect;
}

kit::geom::Rectangle QvFrame::getDrawFrameRect(const kit::geom::Matrix& mat) {
    kit::geom::Rectangle rect;
    getDrawFrameRect(mat, rect);
    return rect;
}

bool QvFrame::overlaps(QvRect* rect) {
    if (!frame) return false;
    // Subtracting the offset and adding the region's position moves the rectangle from the
    // source-size area into bitmap coordinates. It is shifted in place and shifted back before
    // returning, so the caller sees its old position. For an unturned region at x 32 with offset
    // 1, a rectangle at x 0 of width 1 becomes 31 to 32 and only touches.
    const double dx = frame->x - offset->x;
    const double dy = frame->y - offset->y;
    rect->x += dx;
    rect->y += dy;
    const bool result = frame->x + frame->width > rect->x && frame->x < rect->x + rect->width &&
                        frame->y + frame->height > rect->y && frame->y < rect->y + rect->height;
    rect->x -= dx;
    rect->y -= dy;
    return result;
}

bool QvFrame::contains(QvRect* rect) {
    if (!frame) {
        rect->putWeak();
        return false;
    }
    const double dx = frame->x - offset->x;
    const double dy = frame->y - offset->y;
    rect->x += dx;
    rect->y += dy;
    const bool result = rect->x >= frame->x && frame->x + frame->width >= rect->x + rect->width &&
                        rect->y >= frame->y && frame->y + frame->height >= rect->y + rect->height;
    rect->x -= dx;
    rect->y -= dy;
    // Released last, after the final use. This method consumes a weak rectangle, whereas overlaps
    // and isContained leave releasing to the caller.
    rect->putWeak();
    return result;
}

bool QvFrame::isContained(QvRect* rect) {
    if (!frame) return false;
    const double dx = frame->x - offset->x;
    const double dy = frame->y - offset->y;
    rect->x += dx;
    rect->y += dy;
    const bool result = frame->x >= rect->x && rect->x + rect->width >= frame->x + frame->width &&
                        frame->y >= rect->y && rect->y + rect->height >= frame->y + frame->height;
    rect->x -= dx;
    rect->y -= dy;
    return result;
}

QvFrame::Ptr QvFrame::clip(QvRect* rect) {
    if (type == QvFrameType::EMPTY_FRAME || !frame) {
        rect->putWeak();  // consumed on every path, as the intersection would
        return shared_from_this();
    }

    // The old values are copied first because the region and offset are overwritten below while
    // the new ones are still being derived from them.
    const double x = frame->x, y = frame->y, w = frame->width, h = frame->height;
    const double ox = offset->x, oy = offset->y;
    // The region as displayed, with its corner at the origin. A turned region has its sides
    // exchanged, so that it can be compared with the rectangle, which is given in displayed
    // directions.
    const auto c = util::pooled(angle == 0 ? QvRect::get(0, 0, w, h) : QvRect::get(0, 0, h, w));
    rect->x -= ox;
    rect->y -= oy;
    const auto k = util::pooled(c->intersection(rect));
    rect->x += ox;
    rect->y += oy;

    if (k->width == 0 || k->height == 0) {
        // Region and offset are zeroed in the same objects, so both pointers stay valid and still
        // belong to this frame.
        type = QvFrameType::EMPTY_FRAME;
        frame->set(0, 0, 0, 0);
        offset->set(0, 0);
        updateUV();
        return shared_from_this();
    }

    type = QvFrameType::PLAIN_FRAME;
    // The offset must be set while k is still in displayed coordinates, before unturn rewrites it.
    // With region (32, 16, 10, 4), angle 90, offset (1, 2) and rectangle (2, 4, 2, 5), k is (1, 2,
    // 2, 5) and the offset becomes (2, 4); unturn makes k (2, 1, 5, 2), so the region becomes (34,
    // 17, 5, 2).
    offset->set(ox + k->x, oy + k->y);
    if (angle != 0) unturn(k.get(), angle, w, h);
    frame->set(x + k->x, y + k->y, k->width, k->height);
    cacheFrameMatrix();
    updateUV();
    return shared_from_this();
}

// The clipping happens on the copy, which has its own region and points. The target must be
// another frame, because copyTo releases the target's region before reading this one's.
QvFrame::Ptr QvFrame::clipTo(QvRect* rect, Ptr target) {
    if (!target) target = std::make_shared<QvFrame>(parent, angle);
    copyTo(target);
    return target->clip(rect);
}

// A target frame that was destroyed gets fresh points, so the copies below never write through null.
static void readyTarget(QvFrame& target, QvGraphic* parent, int angle) {
    target.parent = parent;
    target.angle = angle;
    // The old region goes back here because set_frame later replaces the pointer without releasing
    // it. A target left without a region by its caller therefore has a null one.
    target.frame = static_cast<QvRect*>(util::QvDestroyUtil::put(target.frame));
    if (!target.sourceSize) target.sourceSize = QvPoint::get();
    if (!target.offset) target.offset = QvPoint::get();
    if (!target.blitMatrix) target.blitMatrix = MatrixVector::make();
}

// The target must not be this frame: readyTarget clears the target's region, and this frame's
// region is read only afterwards.
QvFrame::Ptr QvFrame::subFrameTo(QvRect* rect, Ptr target) {
    if (target)
        readyTarget(*target, parent, angle);
    else
        target = std::make_shared<QvFrame>(parent, angle);

    target->sourceSize->set(rect->width, rect->height);
    if (type == QvFrameType::EMPTY_FRAME || !frame) {
        target->type = QvFrameType::EMPTY_FRAME;
        target->offset->set(0, 0);
        rect->putWeak();
        return target;
    }

    const double x = frame->x, y = frame->y, w = frame->width, h = frame->height;
    const double ox = offset->x, oy = offset->y;
    // Read before the intersection, which gives a weak rectangle back to its pool.
    const double rx = rect->x, ry = rect->y;
    const auto c = util::pooled(angle == 0 ? QvRect::get(0, 0, w, h) : QvRect::get(0, 0, h, w));
    const double clampedX = ox < 0 ? 0 : ox;  // NaN stays NaN
    const double clampedY = oy < 0 ? 0 : oy;
    rect->x -= clampedX;
    rect->y -= clampedY;
    // Held as a plain pointer, unlike in clip, because the target takes ownership of it through
    // set_frame and releases it later.
    QvRect* k = c->intersection(rect);
    rect->x += clampedX;
    rect->y += clampedY;

    if (k->width == 0 || k->height == 0) {
        target->type = QvFrameType::EMPTY_FRAME;
        k->set(0, 0, 0, 0);
        target->set_frame(k);
        target->offset->set(0, 0);
        return target;
    }

    target->type = QvFrameType::PLAIN_FRAME;
    // k is relative to the region, so adding the offset gives its place in this frame's area, and
    // subtracting the rectangle's corner gives its place in the new one. For an unturned region
    // (32, 16, 10, 4) with offset (1, 2), the rectangle (3, 2, 6, 3) gives k (2, 0, 6, 3), a new
    // offset of (0, 0) and the region (34, 16, 6, 3).
    target->offset->set(k->x - rx + ox, k->y - ry + oy);
    if (angle != 0) unturn(k, angle, w, h);
    // Moved into bitmap coordinates before set_frame, which computes uv from the rectangle at
    // once.
    k->offset(x, y);
    target->set_frame(k);
    target->cacheFrameMatrix();
    return target;
}

QvFrame::Ptr QvFrame::setBorderTo(QvPoint* border, Ptr target) {
    const double sx = sourceSize ? sourceSize->x : 0;
    const double sy = sourceSize ? sourceSize->y : 0;
    // The border is taken off both sides of each dimension: a 34 by 34 source with a border of 1
    // gives (1, 1, 32, 32). The pooled handle returns the rectangle when the method ends.
    const auto r = util::pooled(QvRect::get(border->x, border->y, sx - 2 * border->x, sy - 2 * border->y));
    Ptr result = subFrameTo(r.get(), std::move(target));
    // subFrameTo leaves the target's name alone, so it is copied here.
    result->name = name;
    return result;
}

QvFrame::Ptr QvFrame::copyTo(Ptr target) {
    if (target)
        readyTarget(*target, parent, angle);
    else
        target = std::make_shared<QvFrame>(parent, angle);

    target->offset->set(offset ? offset->x : 0, offset ? offset->y : 0);
    target->flipX = flipX;
    target->flipY = flipY;
    target->sourceSize->set(sourceSize ? sourceSize->x : 0, sourceSize ? sourceSize->y : 0);
    // The region is duplicated, not shared, since each frame releases its own rectangle and a
    // shared one would go back to the pool twice.
    if (frame) target->set_frame(QvRect::get(frame->x, frame->y, frame->width, frame->height));
    target->type = type;
    target->name = name;
    target->duration = duration;
    // Runs after the region, angle and offset are in place, because the matrices are built from
    // all three.
    target->cacheFrameMatrix();
    return target;
}

void QvFrame::updateUV() {
    // Leaving early without a region lets destroy call set_frame with null after the parent has
    // been cleared.
    if (!frame) return;
    if (!uv) uv = QvUVRect::get();
    QvUVRect::setFromFrameRect(uv, frame, parent);
}

QvRect* QvFrame::set_frame(QvRect* value) {
    frame = value;
    updateUV();
    return value;
}

void QvFrame::destroy() {
    name.reset();
    parent = nullptr;
    sourceSize = static_cast<QvPoint*>(util::QvDestroyUtil::put(sourceSize));
    offset = static_cast<QvPoint*>(util::QvDestroyUtil::put(offset));
    // The rectangle is released before the pointer is cleared, since set_frame would otherwise
    // lose the only reference the frame has to it.
    util::QvDestroyUtil::put(frame);
    set_frame(nullptr);
    uv = static_cast<QvRect*>(util::QvDestroyUtil::put(uv));
    tileMatrix.reset();
    blitMatrix.reset();
}

std::string QvFrame::toString() const {
    return util::QvStringUtil::getDebugString(
        {util::LabelValuePair::weak("name", name ? runtime::Dynamic(*name) : runtime::Dynamic())});
}

void QvFrame::sort(std::vector<Ptr>& frames, int prefixLength, int postfixLength, bool warn) {
    sortHelper(frames, prefixLength, postfixLength, warn);
}

void QvFrame::sortFrames(std::vector<Ptr>& frames, const std::string& prefix,
                         const std::optional<std::string>& postfix, bool warn) {
    // Only the lengths are used: names are not checked for actually holding the prefix or postfix,
    // and a missing postfix counts as length 0.
    sortHelper(frames, static_cast<int>(prefix.size()), postfix ? static_cast<int>(postfix->size()) : 0,
               warn);
}

void QvFrame::sortHelper(std::vector<Ptr>& frames, int prefixLength, int postfixLength, bool warn) {
    // Names are checked before sorting, so warnings appear in the list's original order. A null
    // entry is checked as an unnamed frame.
    if (warn && !frames.empty())
        for (const Ptr& frame : frames)
            checkValidName(frame ? frame->name : std::nullopt, prefixLength, postfixLength);
    // Frames with equal numbers, including those that count as 0, keep their relative order
    // because the sort is stable.
    std::stable_sort(frames.begin(), frames.end(), [&](const Ptr& a, const Ptr& b) {
        return sortByName(a.get(), b.get(), prefixLength, postfixLength) < 0;
    });
}

void QvFrame::checkValidName(const std::optional<std::string>& name, int prefixLength, int postfixLength) {
    const std::string text = numberText(name, prefixLength, postfixLength);
    const auto number = runtime::Std::parseInt(text);
    const std::string named = " in frame named \"" + name.value_or("null") + "\"";
    if (!number)
        warn("Could not parse frame number of \"" + text + "\"" + named, "checkValidName");
    else if (*number < 0)
        warn("Found negative frame number \"" + text + "\"" + named, "checkValidName");
}

int QvFrame::sortByName(const QvFrame* frame1, const QvFrame* frame2, int prefixLength, int postfixLength) {
    const std::int64_t difference =
        sortKey(frame1, prefixLength, postfixLength) - sortKey(frame2, prefixLength, postfixLength);
    // Clamping preserves the sign that the sort relies on. A magnitude of 2147483648 against 0
    // exceeds int by one and becomes 2147483647, where a plain narrowing would turn it negative
    // and reverse the order.
    return static_cast<int>(std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace quorvane::graphics::frames
