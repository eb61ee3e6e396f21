#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "kit/display/BlendMode.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"
#include "quorvane/tile/QvBaseTilemap.h"

namespace kit::geom {
class ColorTransform;
}
namespace quorvane::addons::editors::tiled {
class TiledTileLayer;
class TiledTileSet;
}  // namespace quorvane::addons::editors::tiled
namespace quorvane {
class QvSprite;
}
namespace quorvane::graphics::frames {
class QvImageFrame;
class QvTileFrames;
}  // namespace quorvane::graphics::frames
namespace quorvane::graphics::tile {
class QvGraphicsShader;
}
namespace quorvane::math {
class QvCallbackPoint;
class QvMatrix;
}  // namespace quorvane::math

namespace quorvane::tile {

class QvTilemapBuffer;

/// What a tile-to-sprite conversion gets: the tile's one-frame collection and where and how the
/// map shows it. The scale point is the record's own.
struct QvTileSpriteData {
    /// The tile's picture.
    std::shared_ptr<graphics::frames::QvImageFrame> graphic;
    /// The tile's world position.
    double x = 0;
    /// The tile's world position.
    double y = 0;
    /// The map's scale.
    math::QvPoint* scale = nullptr;
    /// The map's opacity.
    double alpha = 1;
    /// The map's blend.
    std::optional<kit::display::BlendMode> blend;
};

/// The renderable tile grid: a tile graphic cut into frames, one tile object per tile index,
/// scale, tint, blend and shader, drawn through every camera as quads (tile mode) or through a
/// per-camera bitmap buffer (blit mode). The concrete class makes the tile objects. Cells may be
/// drawn flipped or turned, as a map editor stores them; the flips change only the picture, never
/// what a cell holds, so collisions and tile queries see the plain tile index.
class QvTypedTilemap : public QvBaseTilemap {
    QV_OBJECT
    /// A shared frames collection: the tiles.
    using FramesPtr = std::shared_ptr<graphics::frames::QvFramesCollection>;
    /// A shared cached graphic: the tile sheet.
    using GraphicPtr = std::shared_ptr<graphics::QvGraphic>;
    /// Makes the object that replaces a tile in tileToSprite.
    using SpriteConversion = runtime::Callback<std::shared_ptr<QvObject>(QvTileSpriteData&)>;

    /// Pixels of each tile's edge repeated around it, so scaled maps show no seams.
    static inline int defaultFramePadding = 2;
    /// Bits of `_cellFlips`, the map editor's gid bits 31, 30 and 29 in that order.
    static constexpr std::uint8_t FLIP_HORIZONTAL = 1;
    /// A cell drawn upside down.
    static constexpr std::uint8_t FLIP_VERTICAL = 2;
    /// A cell drawn mirrored across its diagonal.
    static constexpr std::uint8_t FLIP_DIAGONAL = 4;

    ~QvTypedTilemap() override;

    // --- object slots
    void destroy() override;
    void draw() override;
    bool isOnScreen(QvCamera* camera = nullptr) override;
    bool set_pixelPerfectRender(bool value) override;
    int set_allowCollisions(int value) override;

    // --- the grid's operations
    void updateTile(int index) override;
    void cacheGraphics(int tileWidth, int tileHeight, const QvTileGraphic& graphic) override;
    void initTileObjects() override;
    void updateMap() override;
    void computeDimensions() override;
    double getTileWidth() const override { return scaledTileWidth; }
    double getTileHeight() const override { return scaledTileHeight; }
    bool rayStep(math::QvPoint* start, math::QvPoint* end, math::QvPoint* result = nullptr,
                 double resolution = 1) override;
    bool isOverlappingTile(QvObject* object, const TileFilter& filter = {},
                           math::QvPoint* position = nullptr) override;
    bool forEachOverlappingTile(QvObject* object, const TileFunction& function,
                                math::QvPoint* position = nullptr) override;
    bool objectOverlapsTiles(QvObject* object, const ProcessCallback& callback = {},
                             math::QvPoint* position = nullptr, bool isCollision = true) override;
    void setDirty(bool dirty = true) override;
    void loadMapHelper(const QvTileGraphic& tileGraphic, int tileWidth = 0, int tileHeight = 0,
                       std::optional<QvTilemapAutoTiling> autoTile = std::nullopt, int startingIndex = 0,
                       int drawIndex = 1, int collideIndex = 1) override;
    QvTile* orientTile(QvTile* tile, int mapIndex) override;
    math::QvRect* getBounds(math::QvRect* bounds = nullptr) override;

    /// One tile layer of a map editor's map with one of the map's tile sets: the sheet (or the
    /// collection's pictures) is cut by the set's margin and spacing with its colour key applied, the
    /// cells of that set become tile indices from 1 (local id + 1), every other cell 0, and each
    /// cell keeps its flips. The layer's opacity, visibility and position (its corner in tiles plus
    /// its offset) are taken too. Throws when the set's tiles are not the size of the map's cells or
    /// its picture cannot be read.
    QvTypedTilemap* loadMapFromTiledLayer(addons::editors::tiled::TiledTileLayer& layer,
                                          const addons::editors::tiled::TiledTileSet& tileSet, int drawIndex = 1,
                                          int collideIndex = 1);

    /// The tile object of one tile index at the unscaled tile size; the concrete class makes it.
    virtual std::shared_ptr<QvTile> createTile(int index, double width, double height);

    // --- graphics
    /// The tiles of a graphic with framePadding pixels repeated around each.
    std::shared_ptr<graphics::frames::QvTileFrames> padTileFrames(int tileWidth, int tileHeight,
                                                                  const GraphicPtr& graphic, int padding);
    /// The tile sheet the map draws from.
    const GraphicPtr& set_graphic(const GraphicPtr& value);
    /// The tiles the map draws.
    const FramesPtr& set_frames(const FramesPtr& value);
    /// The world positions of every cell holding a tile index.
    PointList getTileCoords(int tileIndex, bool midpoint = true) const;

    // --- settings
    /// Tints the map (RGB).
    int set_color(int value);
    /// The map's opacity, 0 to 1.
    double set_alpha(double value);
    /// Makes the colour transform from color and alpha.
    void updateColorTransform();
    /// How the map is blended into the camera (none: normal).
    std::optional<kit::display::BlendMode> set_blend(std::optional<kit::display::BlendMode> value);
    /// Smooths the tiles when drawn scaled.
    bool set_antialiasing(bool value);
    /// Called when scale.x changes: sizes follow.
    void setScaleXCallback(math::QvBasePoint* point);
    /// Called when scale.y changes: sizes follow.
    void setScaleYCallback(math::QvBasePoint* point);
    /// Called when the scale changes: sizes follow.
    void setScaleXYCallback(math::QvBasePoint* point);
    /// The map's width in world pixels, scale included.
    double get_scaledWidth() const { return widthInTiles * scaledTileWidth; }
    /// The map's height in world pixels, scale included.
    double get_scaledHeight() const { return heightInTiles * scaledTileHeight; }

    // --- services
    /// Bounds the camera's scroll (and with the flag the world) to the map less a border of tiles.
    void follow(QvCamera* camera = nullptr, int border = 0, bool updateWorld = true);
    /// Replaces a cell's tile by an object (a sprite by default) showing it, and puts newTile in the cell.
    std::shared_ptr<QvSprite> tileToSprite(int tileX, int tileY, int newTile = 0,
                                           const SpriteConversion& conversion = {});
    /// The sprite tileToSprite makes when no conversion is given.
    static std::shared_ptr<QvObject> defaultTileToSprite(QvTileSpriteData& data);

    // --- drawing
    /// Draws the visible cells into a camera's buffer.
    void drawTilemap(QvTilemapBuffer& buffer, QvCamera& camera);
    /// Tile mode: queues the window's shown cells from the buffer's picture (QvTilemapPicture::draw);
    /// false, with nothing queued, where the pictures are off or the picture cannot stand for the
    /// cells' quads (the map then draws a quad a cell).
    bool drawPicture(QvTilemapBuffer& buffer, QvCamera& camera, int firstColumn, int firstRow, bool tinted);
    /// The drawing buffer of a camera.
    std::shared_ptr<QvTilemapBuffer> createBuffer(QvCamera* camera);
    /// Makes every camera's buffer again.
    void refreshBuffers();
    /// Fits the buffers to the cameras.
    void updateBuffers();
    /// Fits the buffers to a new game size.
    void onGameResized(int width, int height);
    /// Fits the buffers to a camera added, removed or resized.
    void onCameraChanged(QvCamera* camera);

    // --- data, in declaration order
    /// Pixels repeated around each tile (none: defaultFramePadding).
    std::optional<int> framePadding;
    /// The map's scale; sizes follow it.
    math::QvCallbackPoint* scale = nullptr;
    /// Set it with set_antialiasing.
    bool antialiasing = false;
    /// Where the tiles are drawn from the map's corner.
    math::QvPoint* offset = nullptr;
    /// The tiles drawn: set them with set_frames.
    FramesPtr frames;
    /// The tile sheet: set it with set_graphic.
    GraphicPtr graphic;
    /// 0xFFFFFF is untinted; the whole integer is compared, so 0xFFFFFFFF counts as a tint.
    int color = 0xFFFFFF;
    /// Set it with set_alpha.
    double alpha = 1;
    /// Made from color and alpha; none: plain.
    std::shared_ptr<kit::geom::ColorTransform> colorTransform;
    /// Set it with set_blend.
    std::optional<kit::display::BlendMode> blend;
    /// A tile's width before scale.
    int tileWidth = 0;
    /// A tile's height before scale.
    int tileHeight = 0;
    /// A tile's width with the scale.
    double scaledTileWidth = 0;
    /// A tile's height with the scale.
    double scaledTileHeight = 0;
    /// A shader the map is drawn with in tile mode.
    std::shared_ptr<graphics::tile::QvGraphicsShader> shader;
    kit::geom::Point _flashPoint;
    kit::geom::Rectangle _flashRect;
    /// Indexed like the drawing camera list; entries may be missing.
    std::vector<std::shared_ptr<QvTilemapBuffer>> _buffers;
    /// Tile mode only.
    std::optional<kit::geom::Point> _helperPoint;
    std::unique_ptr<math::QvMatrix> _matrix;
    bool _checkBufferChanges = false;
    /// Per cell, FLIP_ bits; empty when no cell is flipped. Set by loadMapFromTiledLayer, cleared by
    /// every other load.
    std::vector<std::uint8_t> _cellFlips;

protected:
    QvTypedTilemap();
    void init(double x, double y, double width, double height) override;
    bool objectOverlapsTilesHelper(QvObject* object, const PairStep* callback, math::QvPoint* position,
                                   bool isCollision) override;

private:
    void listen(bool on);
    /// The flips the next load keeps.
    std::vector<std::uint8_t> _pendingFlips;
    std::unique_ptr<math::QvCallbackPoint> _scale;
    bool _listening = false;
};

}  // namespace quorvane::tile
