#pragma once

#include <memory>
#include <vector>

#include "quorvane/graphics/frames/QvFramesCollection.h"

namespace quorvane::system {
class QvGraphicAsset;
}

namespace quorvane::graphics::frames {

/// A grid of equal tiles cut from a graphic, row by row, left to right. Cutting the same graphic
/// with the same tile size, region and spacing again answers the grid already cut. The grid owns
/// its region, tile size and spacing.
class QvTileFrames : public QvFramesCollection {
public:
    /// A shared tile grid.
    using Ptr = std::shared_ptr<QvTileFrames>;
    /// A shared graphic.
    using GraphicPtr = std::shared_ptr<QvGraphic>;

    /// The tile size, region and spacing of a new grid become its own; a cached grid keeps none.
    static Ptr fromGraphic(const GraphicPtr& graphic, math::QvPoint* tileSize, math::QvRect* region = nullptr,
                           math::QvPoint* spacing = nullptr);
    /// Null when the source gives no graphic.
    static Ptr fromRectangle(const system::QvGraphicAsset& source, math::QvPoint* tileSize,
                             math::QvRect* region = nullptr, math::QvPoint* spacing = nullptr);
    /// Tiles of the frame's untrimmed, unturned picture.
    static Ptr fromFrame(const FramePtr& frame, math::QvPoint* tileSize, math::QvPoint* spacing = nullptr);
    /// Tiles taken from a cached copy of the bitmap with spaces between tiles and a ring of edge
    /// pixels round each, so sampling at a tile's edge never meets its neighbour.
    static Ptr fromBitmapAddSpacesAndBorders(const system::QvGraphicAsset& source, math::QvPoint* tileSize,
                                             math::QvPoint* spacing, math::QvPoint* border = nullptr,
                                             math::QvRect* region = nullptr);
    /// fromBitmapAddSpacesAndBorders on a new bitmap the frame is painted into; null for a null frame.
    static Ptr fromFrameAddSpacesAndBorders(const FramePtr& frame, math::QvPoint* tileSize,
                                            math::QvPoint* spacing, math::QvPoint* border = nullptr);
    /// One row sharing the given frames, which stay owned by the collection that made them. Null for
    /// an empty list or frames of different graphics or source sizes; never found by findFrame.
    static Ptr fromFrames(const std::vector<FramePtr>& frames);
    /// The frames named prefix + number (+ the first name's postfix), by number; null when none.
    static Ptr fromAtlasByPrefix(const QvFramesCollection& atlas, const std::string& prefix);
    /// Every tile of the grids repacked into one near-square new bitmap; null for an empty list, a
    /// null grid or an empty first grid.
    static Ptr combineTileFrames(const std::vector<Ptr>& tileFrames, math::QvPoint* spacing = nullptr,
                                 math::QvPoint* border = nullptr);
    /// Cuts every source into tiles of tileSize (the caller keeps its point) and combines the grids as
    /// combineTileFrames does; null without a tile size or when a source gives no graphic.
    static Ptr combineTileSets(const std::vector<system::QvGraphicAsset>& sources, math::QvPoint* tileSize,
                               math::QvPoint* spacing = nullptr, math::QvPoint* border = nullptr);

    /// The graphic's grid that equals reports as cut with these arguments, or null; null for no graphic or
    /// no tile size. No argument is released.
    static Ptr findFrame(QvGraphic* graphic, math::QvPoint* tileSize, math::QvRect* region = nullptr,
                         const FramePtr& atlasFrame = nullptr, math::QvPoint* spacing = nullptr,
                         math::QvPoint* border = nullptr);

    /// Whether the grid was cut with these arguments: the same atlas frame (whose rectangle then stands
    /// for the region), region (the whole graphic when none), tile size, spacing and border, each within
    /// 1e-7. A grid of fromFrames matches nothing.
    bool equals(math::QvPoint* tileSize, math::QvRect* region = nullptr, const FramePtr& atlasFrame = nullptr,
                math::QvPoint* spacing = nullptr, math::QvPoint* border = nullptr);
    /// The tile at the column and row, both from 0, or null past the last tile. The column is not checked
    /// against numCols: one past the row's end reaches into the next row.
    FramePtr getByTilePosition(int column, int row) const;
    std::shared_ptr<QvFramesCollection> addBorder(math::QvPoint* border) override;
    /// Destroys the tiles it made (frames shared by fromFrames stay their owner's) and gives back region,
    /// tile size and spacing.
    void destroy() override;

    /// The frame the grid was cut from (fromFrame), else null; shared with its collection, not owned.
    std::shared_ptr<QvFrame> atlasFrame;
    /// The area cut into tiles in whole pixels (for fromFrame the frame's rectangle); owned. Null for a
    /// grid of fromFrames.
    math::QvRect* region = nullptr;
    /// The size of one tile in whole pixels; owned.
    math::QvPoint* tileSize = nullptr;
    /// The gap between neighbouring tiles in whole pixels on each axis; owned.
    math::QvPoint* tileSpacing = nullptr;
    /// Rows of tiles; 0 when nothing could be cut.
    int numRows = 0;
    /// Tiles per row; 0 when nothing could be cut.
    int numCols = 0;

protected:
    /// An empty, unregistered grid of kind TILES; the factories register it, hence protected.
    explicit QvTileFrames(QvGraphic* parent, math::QvPoint* border = nullptr);
    friend class QvFramesCollection;

private:
    /// Set by fromFrames: the frames belong to another collection, which destroys them.
    bool sharesFrames_ = false;
};

}  // namespace quorvane::graphics::frames
