#pragma once

#include <memory>

#include "quorvane/graphics/frames/QvFramesCollection.h"

namespace quorvane::graphics::frames {

// A grid of equal tiles cut from a graphic, row by row, left to right. Cutting the same graphic
// with the same tile size, region and spacing again answers the grid already cut. The grid owns
// its region, tile size and spacing.
class QvTileFrames : public QvFramesCollection {
public:
    using Ptr = std::shared_ptr<QvTileFrames>;

    // The tile size, region and spacing of a new grid become its own; a cached grid keeps none.
    static Ptr fromGraphic(const std::shared_ptr<QvGraphic>& graphic, math::QvPoint* tileSize,
                           math::QvRect* region = nullptr, math::QvPoint* spacing = nullptr);
    static Ptr findFrame(QvGraphic* graphic, math::QvPoint* tileSize, math::QvRect* region = nullptr,
                         math::QvPoint* spacing = nullptr);

    bool equals(math::QvPoint* tileSize, math::QvRect* region = nullptr, math::QvPoint* spacing = nullptr);
    FramePtr getByTilePosition(int column, int row) const;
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
};

}  // namespace quorvane::graphics::frames
