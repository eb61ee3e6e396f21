#pragma once

#include <memory>

#include "quorvane/QvSprite.h"

namespace quorvane::graphics::frames {
class QvTileFrames;
}

namespace quorvane::tile {

/// A static solid rectangle drawn as one sprite covered with tiles picked at random from a sheet,
/// some cells left blank. It collides as one immovable object.
class QvTileblock : public QvSprite {
    QV_OBJECT

    /// Inactive, immovable, with a transparent graphic of its own.
    static std::shared_ptr<QvTileblock> make(int x, int y, int width, int height);

    void destroy() override;

    /// No size: the smaller side of the sheet. Blanks weigh like frames in the random choice.
    QvTileblock* loadTiles(const Asset& tileGraphic, int tileWidth = 0, int tileHeight = 0, int empties = 0);
    /// Covers the block with random frames of a cut sheet, growing it to whole tiles; of the frames
    /// plus empties, each blank weighs like a frame. Frames without a size change nothing.
    QvTileblock* loadFrames(const std::shared_ptr<graphics::frames::QvTileFrames>& tileFrames,
                            int empties = 0);
    /// Stamps frame `index` over the cell; before any tile load there is nothing to stamp with.
    void setTile(int x, int y, int index);

    /// The brush holding the tile frames; made by the first load.
    std::shared_ptr<QvSprite> tileSprite;

protected:
    QvTileblock() = default;
};

}  // namespace quorvane::tile
