#pragma once

#include <memory>

#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/system/QvGraphicAsset.h"

namespace quorvane::graphics::frames {

/// A collection holding exactly one frame of a graphic: the whole graphic, a region, another
/// frame's rectangle or an empty frame of a size, possibly with a border cut away. The factories
/// share collections: each first answers an equal one the graphic already lists.
class QvImageFrame : public QvFramesCollection {
public:
    /// A shared one-frame collection.
    using Ptr = std::shared_ptr<QvImageFrame>;
    /// A shared graphic.
    using GraphicPtr = std::shared_ptr<QvGraphic>;

    /// A registered, empty collection of kind IMAGE; a missing border is a pooled (0, 0).
    static Ptr make(QvGraphic* parent, math::QvPoint* border = nullptr);

    /// The whole image of an asset (graphic, bitmap, bitmap class or id, through the bitmap cache) as one
    /// frame; null when the source gives no graphic.
    static Ptr fromImage(const system::QvGraphicAsset& source);
    /// A region of an asset's image (the whole image without one) as one frame, as fromGraphic cuts it;
    /// null when the source gives no graphic.
    static Ptr fromRectangle(const system::QvGraphicAsset& source, math::QvRect* region = nullptr);
    /// Null for a null or destroyed graphic. A region of width or height exactly 0 is widened in
    /// place to the graphic's edge, and such a call always makes a new collection.
    static Ptr fromGraphic(const GraphicPtr& graphic, math::QvRect* region = nullptr);
    /// Only the rectangle carries over: no name, turn, flips or offset.
    static Ptr fromFrame(const FramePtr& frame);
    /// Only the size counts, compared exactly.
    static Ptr fromEmptyFrame(const GraphicPtr& graphic, math::QvRect* size);
    /// A collection on a copy of the image (cached under a key of its own) with border pixels that
    /// repeat the edge, the border cut away again.
    static Ptr fromBitmapAddSpacesAndBorders(const system::QvGraphicAsset& source, math::QvPoint* border,
                                             math::QvRect* region = nullptr);
    /// fromBitmapAddSpacesAndBorders on a new bitmap the frame is painted into; null for a null frame.
    static Ptr fromFrameAddSpacesAndBorders(const FramePtr& frame, math::QvPoint* border);
    /// The first listed collection whose frame rectangle and border match within 1e-7 and whose
    /// frame is not empty; weak arguments go back to their pools when none matches.
    static Ptr findFrame(QvGraphic* graphic, math::QvRect* frameRect, math::QvPoint* frameBorder = nullptr);
    /// The listed collection whose empty frame's source size is exactly the rectangle's width × height, or
    /// null; the rectangle is not released.
    static Ptr findEmptyFrame(QvGraphic* graphic, math::QvRect* frameRect);

    /// Rectangle and border within 1e-7; neither argument is released.
    bool equals(math::QvRect* rect, math::QvPoint* border) const;
    std::shared_ptr<QvFramesCollection> addBorder(math::QvPoint* border) override;
    /// The one frame, or null when there is none.
    FramePtr get_frame() const { return frames.empty() ? nullptr : frames.front(); }

protected:
    friend class QvFramesCollection;
    /// An empty, unregistered collection of kind IMAGE; make registers it, hence protected.
    QvImageFrame(QvGraphic* parent, math::QvPoint* border);
};

}  // namespace quorvane::graphics::frames
