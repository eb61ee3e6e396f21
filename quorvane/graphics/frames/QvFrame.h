#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quorvane/graphics/frames/MatrixVector.h"
#include "quorvane/graphics/frames/QvFrameType.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/util/IQvDestroyable.h"
#include "runtime/Object.h"

namespace kit::display {
class BitmapData;
}
namespace kit::geom {
class Point;
class Rectangle;
class Matrix;
}  // namespace kit::geom
namespace quorvane::math {
class QvMatrix;
}
namespace quorvane::graphics {
class QvGraphic;
}

namespace quorvane::graphics::frames {

/// One picture cut from a cached graphic: a region of the graphic's bitmap with the quarter turn it
/// is stored with, its own mirroring, the full picture size, where the region sits in it, a
/// duration and its kind. In tile mode it supplies the start of the draw matrix; in blit mode it
/// paints its pixels into bitmaps. It never owns its graphic.
///
/// The frame owns its pooled `frame`, `uv`, `sourceSize` and `offset` and gives them back in
/// destroy. The two matrices describe `frame`, `angle` and `offset` as of the last
/// cacheFrameMatrix: code that assigns those fields directly calls it afterwards.
///
/// Painting and clipping share class-wide scratch objects, so none of them may run inside another.
class QvFrame : public util::IQvDestroyable,
                public runtime::Object,
                public std::enable_shared_from_this<QvFrame> {
    QV_OBJECT

    using Ptr = std::shared_ptr<QvFrame>;
    using BitmapPtr = std::shared_ptr<kit::display::BitmapData>;

    explicit QvFrame(QvGraphic* parent, int angle = 0, bool flipX = false, bool flipY = false,
                     double duration = 0);
    ~QvFrame() override;
    QvFrame(const QvFrame&) = delete;
    QvFrame& operator=(const QvFrame&) = delete;

    std::optional<std::string> name;
    /// The region in the bitmap as stored (unturned); none until set.
    math::QvRect* frame = nullptr;
    /// `frame` as fractions of the parent's size; made by the first updateUV that finds a rectangle.
    math::QvRect* uv = nullptr;
    QvGraphic* parent = nullptr;
    /// 0, 90 (a quarter turn clockwise on screen) or -90.
    int angle = 0;
    bool flipX = false;
    bool flipY = false;
    math::QvPoint* sourceSize = nullptr;
    math::QvPoint* offset = nullptr;
    double duration = 0;
    int type = QvFrameType::PLAIN_FRAME;
    /// Region (top-left at origin) into the source-size area; exists only in tile mode.
    std::optional<MatrixVector::Vector> tileMatrix;
    /// Parent bitmap into the source-size area.
    std::optional<MatrixVector::Vector> blitMatrix;

    void cacheFrameMatrix();
    /// The matrix for drawing in tile mode: the tile matrix, turned and mirrored as asked (flips
    /// combine with the frame's own by exclusive or). The identity in blit mode.
    math::QvMatrix& prepareMatrix(math::QvMatrix& mat, int rotation = 0, bool flipX = false,
                                  bool flipY = false);
    math::QvMatrix& rotateAndFlip(math::QvMatrix& mat, int rotation = 0, bool flipX = false,
                                  bool flipY = false);
    math::QvMatrix& prepareBlitMatrix(math::QvMatrix& mat, bool blit = true);
    math::QvMatrix& prepareTransformedBlitMatrix(math::QvMatrix& mat, int rotation = 0, bool flipX = false,
                                                 bool flipY = false);

    math::QvPoint* toSourcePosition(math::QvPoint* point, math::QvPoint* result = nullptr);
    double toSourceXHelper(double x, double y) const;
    double toSourceYHelper(double x, double y) const;

    BitmapPtr paint(BitmapPtr bmd = nullptr, const kit::geom::Point* point = nullptr, bool mergeAlpha = false,
                    bool disposeIfNotEqual = false);
    BitmapPtr paintRotatedAndFlipped(BitmapPtr bmd = nullptr, const kit::geom::Point* point = nullptr,
                                     int rotation = 0, bool flipX = false, bool flipY = false,
                                     bool mergeAlpha = false, bool disposeIfNotEqual = false);
    /// The bitmap to paint into: the given one cleared at the point, or a new transparent one of the
    /// source size. Refuses sizes that are negative, not numbers or above the largest bitmap side.
    BitmapPtr checkInputBitmap(BitmapPtr bmd = nullptr, const kit::geom::Point* point = nullptr,
                               int rotation = 0, bool mergeAlpha = false, bool disposeIfNotEqual = false);

    kit::geom::Rectangle& getDrawFrameRect(const kit::geom::Matrix& mat, kit::geom::Rectangle& rect);
    kit::geom::Rectangle getDrawFrameRect(const kit::geom::Matrix& mat);

    /// The rectangle is in the source-size area; only touching counts as no overlap.
    bool overlaps(math::QvRect* rect);
    bool contains(math::QvRect* rect);
    bool isContained(math::QvRect* rect);

    Ptr clip(math::QvRect* rect);
    Ptr clipTo(math::QvRect* rect, Ptr frame = nullptr);
    Ptr subFrameTo(math::QvRect* rect, Ptr frame = nullptr);
    Ptr setBorderTo(math::QvPoint* border, Ptr frame = nullptr);
    Ptr copyTo(Ptr frame = nullptr);

    void updateUV();
    /// Stores the rectangle (the one before is not released) and refreshes `uv`.
    math::QvRect* set_frame(math::QvRect* value);

    void destroy() override;
    std::string toString() const override;

    /// Ordering by the number in the names, a stable merge sort; names without a number sort as 0,
    /// negative ones by their magnitude. Warnings go to the log.
    static void sort(std::vector<Ptr>& frames, int prefixLength, int postfixLength, bool warn = true);
    static void sortFrames(std::vector<Ptr>& frames, const std::string& prefix,
                           const std::optional<std::string>& postfix = std::nullopt, bool warn = true);
    static void sortHelper(std::vector<Ptr>& frames, int prefixLength, int postfixLength, bool warn = true);
    static void checkValidName(const std::optional<std::string>& name, int prefixLength, int postfixLength);
    static int sortByName(const QvFrame* frame1, const QvFrame* frame2, int prefixLength, int postfixLength);

    /// Scratch objects of painting and clipping.
    static kit::geom::Point& _point();
    static kit::geom::Rectangle& _rect();
    static math::QvMatrix& _matrix();
};

}  // namespace quorvane::graphics::frames
