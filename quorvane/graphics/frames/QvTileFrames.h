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
    using Ptr = std::shared_ptr<QvTileFrames>;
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
    static Ptr combineTileSets(const std::vector<system::QvGraphicAsset>& sources, math::QvPoint* tileSize,
                               math::QvPoint* spacing = nullptr, math::QvPoint* border = nullptr);

    static Ptr findFrame(QvGraphic* graphic, math::QvPoint* tileSize, math::QvRect* region = nullptr,
                         const FramePtr& atlasFrame = nullptr, math::QvPoint* spacing = nullptr,
                         math::QvPoint* border = nullptr);

    bool equals(math::QvPoint* tileSize, math::QvRect* region = nullptr, const FramePtr& atlasFrame = nullptr,
                math::QvPoint* spacing = nullptr, math::QvPoint* border = nullptr);
    FramePtr getByTilePosition(int column, int row) const;
    std::shared_ptr<QvFramesCollection> addBorder(math::QvPoint* border) override;
    void destroy() override;

    std::shared_ptr<QvFrame> atlasFrame;
    math::QvRect* region = nullptr;
    math::QvPoint* tileSize = nullptr;
    math::QvPoint* tileSpacing = nullptr;
    int numRows = 0;
    int numCols = 0;

protected:
    explicit QvTileFrames(QvGraphic* parent, math::QvPoint* border = nullptr);
    friend class QvFramesCollection;

private:
    /// Set by fromFrames: the frames belong to another collection, which destroys them.
    bool sharesFrames_ = false;
};

}  // namespace quorvane::graphics::frames
