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

    /// A shared frame: collections, sprites and graphics hold frames this way.
    using Ptr = std::shared_ptr<QvFrame>;
    /// A shared bitmap painted into.
    using BitmapPtr = std::shared_ptr<kit::display::BitmapData>;

    /// A plain frame of the graphic with no region, a (0, 0) source size and offset, and identity
    /// matrices (the tile matrix in tile mode only).
    explicit QvFrame(QvGraphic* parent, int angle = 0, bool flipX = false, bool flipY = false,
                     double duration = 0);
    ~QvFrame() override;
    QvFrame(const QvFrame&) = delete;
    QvFrame& operator=(const QvFrame&) = delete;

    /// The frame's name in its collection, none for an unnamed frame; sorting reads the number in it.
    std::optional<std::string> name;
    /// The region in the bitmap as stored (unturned); none until set.
    math::QvRect* frame = nullptr;
    /// `frame` as fractions of the parent's size; made by the first updateUV that finds a rectangle.
    math::QvRect* uv = nullptr;
    /// The graphic whose bitmap holds the pixels; not owned. Null once destroyed.
    QvGraphic* parent = nullptr;
    /// 0, 90 (a quarter turn clockwise on screen) or -90.
    int angle = 0;
    /// The frame's own horizontal mirroring; a draw's flip combines with it by exclusive or.
    bool flipX = false;
    /// The frame's own vertical mirroring; a draw's flip combines with it by exclusive or.
    bool flipY = false;
    /// Width and height of the whole picture in pixels, trimmed transparent margins included.
    math::QvPoint* sourceSize = nullptr;
    /// Where the region's top-left corner lies in the source-size area; not zero once margins were trimmed.
    math::QvPoint* offset = nullptr;
    /// Display time in seconds, 0 when none was given; animations read it, the frame never does.
    double duration = 0;
    /// PLAIN_FRAME, or EMPTY_FRAME for a frame without pixels (QvFrameType).
    int type = QvFrameType::PLAIN_FRAME;
    /// Region (top-left at origin) into the source-size area; exists only in tile mode.
    std::optional<MatrixVector::Vector> tileMatrix;
    /// Parent bitmap into the source-size area.
    std::optional<MatrixVector::Vector> blitMatrix;

    /// Recomputes both matrices from frame, angle and offset; call it after writing those fields directly.
    void cacheFrameMatrix();
    /// The matrix for drawing in tile mode: the tile matrix, turned and mirrored as asked (flips
    /// combine with the frame's own by exclusive or). The identity in blit mode.
    math::QvMatrix& prepareMatrix(math::QvMatrix& mat, int rotation = 0, bool flipX = false,
                                  bool flipY = false);
    /// Turns the matrix after its present mapping by rotation (0, 90 or -90) and mirrors it within the
    /// source size; the flips are taken as given, not combined with the frame's own. Answers mat.
    math::QvMatrix& rotateAndFlip(math::QvMatrix& mat, int rotation = 0, bool flipX = false,
                                  bool flipY = false);
    /// Writes the frame's turn and offset into mat from the identity and answers it: with blit the blit
    /// matrix (from the parent bitmap), without it the tile matrix (from the region's corner).
    math::QvMatrix& prepareBlitMatrix(math::QvMatrix& mat, bool blit = true);
    /// The blit matrix turned and mirrored as rotateAndFlip does, written into mat: what
    /// paintRotatedAndFlipped draws with.
    math::QvMatrix& prepareTransformedBlitMatrix(math::QvMatrix& mat, int rotation = 0, bool flipX = false,
                                                 bool flipY = false);

    /// The pixel of the parent bitmap that a point of the frame shows, truncated to whole pixels, written
    /// into result or a new pooled point; (0, 0) for an empty frame or one without a region. A weak point
    /// is released, except on that empty path.
    math::QvPoint* toSourcePosition(math::QvPoint* point, math::QvPoint* result = nullptr);
    /// Bitmap x of the frame point (x, y) with the turn undone; the offset is not subtracted.
    double toSourceXHelper(double x, double y) const;
    /// Bitmap y of the frame point (x, y) with the turn undone; the offset is not subtracted.
    double toSourceYHelper(double x, double y) const;

    /// Paints the frame as displayed into bmd at the point (or into a new transparent bitmap of the
    /// source size) and answers that bitmap. Unless mergeAlpha, the source-size area at the point is
    /// cleared first; disposeIfNotEqual swaps a bitmap of another size for a new one. An empty frame
    /// paints nothing. Throws when it must make a bitmap of a source size that is negative, not a number
    /// or above the largest bitmap side.
    BitmapPtr paint(BitmapPtr bmd = nullptr, const kit::geom::Point* point = nullptr, bool mergeAlpha = false,
                    bool disposeIfNotEqual = false);
    /// As paint, turned by rotation (0, 90 or -90; the target's sides swap with a turn) and mirrored, the
    /// flips combined with the frame's own by exclusive or.
    BitmapPtr paintRotatedAndFlipped(BitmapPtr bmd = nullptr, const kit::geom::Point* point = nullptr,
                                     int rotation = 0, bool flipX = false, bool flipY = false,
                                     bool mergeAlpha = false, bool disposeIfNotEqual = false);
    /// The bitmap to paint into: the given one cleared at the point, or a new transparent one of the
    /// source size. Refuses sizes that are negative, not numbers or above the largest bitmap side.
    BitmapPtr checkInputBitmap(BitmapPtr bmd = nullptr, const kit::geom::Point* point = nullptr,
                               int rotation = 0, bool mergeAlpha = false, bool disposeIfNotEqual = false);

    /// The axis-aligned bounds of the region mapped by the matrix, written into rect and answered: the clip
    /// rectangle of a turned paint.
    kit::geom::Rectangle& getDrawFrameRect(const kit::geom::Matrix& mat, kit::geom::Rectangle& rect);
    /// The bounds of the region mapped by the matrix, in a new rectangle.
    kit::geom::Rectangle getDrawFrameRect(const kit::geom::Matrix& mat);

    /// The rectangle is in the source-size area; only touching counts as no overlap.
    bool overlaps(math::QvRect* rect);
    /// True when the rectangle, in the source-size area, lies wholly inside the region (edges may meet);
    /// false without a region. A weak rectangle goes back to its pool.
    bool contains(math::QvRect* rect);
    /// True when the region lies wholly inside the rectangle, given in the source-size area; false without
    /// a region. The rectangle is kept.
    bool isContained(math::QvRect* rect);

    /// Cuts this frame in place to the rectangle, given in the source-size area: region and offset shrink,
    /// and nothing left makes it empty for good. Source size, name and flips stay. A weak rectangle goes
    /// back to its pool. Answers this frame.
    Ptr clip(math::QvRect* rect);
    /// A copy of this frame (into the given frame, or a new one) clipped to the rectangle; this frame is
    /// not changed.
    Ptr clipTo(math::QvRect* rect, Ptr frame = nullptr);
    /// The part of this frame inside the rectangle (in the source-size area) as a frame of the rectangle's
    /// size, written into the given frame (or a new one) and answered; empty when nothing overlaps. The
    /// target's name, flips and duration are left as they were. A weak rectangle goes back to its pool.
    Ptr subFrameTo(math::QvRect* rect, Ptr frame = nullptr);
    /// The frame inset by the border on every side, as a sub-frame keeping this frame's name: how tile
    /// grids drop the borders round their tiles. The border is kept.
    Ptr setBorderTo(math::QvPoint* border, Ptr frame = nullptr);
    /// Copies parent, angle, region, source size, offset, flips, kind, name and duration into the given
    /// frame (or a new one) and answers it; the target's old region goes back to its pool.
    Ptr copyTo(Ptr frame = nullptr);

    /// Refreshes uv from frame and the parent's size; nothing without a region.
    void updateUV();
    /// Stores the rectangle (the one before is not released) and refreshes `uv`.
    math::QvRect* set_frame(math::QvRect* value);

    /// Gives the pooled parts back and drops name, parent and matrices; angle, flips, duration and type
    /// keep their values.
    void destroy() override;
    std::string toString() const override;

    /// Ordering by the number in the names, a stable merge sort; names without a number sort as 0,
    /// negative ones by their magnitude. Warnings go to the log.
    static void sort(std::vector<Ptr>& frames, int prefixLength, int postfixLength, bool warn = true);
    /// Sorts by the number between the prefix and the postfix, as sort does with their lengths.
    static void sortFrames(std::vector<Ptr>& frames, const std::string& prefix,
                           const std::optional<std::string>& postfix = std::nullopt, bool warn = true);
    /// What sort and sortFrames run: with warn, checks every name first (checkValidName), then sorts.
    static void sortHelper(std::vector<Ptr>& frames, int prefixLength, int postfixLength, bool warn = true);
    /// Warns in the log when the name's number text holds no number or a negative one; changes nothing.
    static void checkValidName(const std::optional<std::string>& name, int prefixLength, int postfixLength);
    /// Negative when frame1 sorts first: the difference of the numbers' magnitudes, clamped to int. A
    /// null frame or a name without a number counts as 0.
    static int sortByName(const QvFrame* frame1, const QvFrame* frame2, int prefixLength, int postfixLength);

    /// Scratch objects of painting and clipping.
    static kit::geom::Point& _point();
    static kit::geom::Rectangle& _rect();
    static math::QvMatrix& _matrix();
};

}  // namespace quorvane::graphics::frames
