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
    std::shared_ptr<graphics::frames::QvImageFrame> graphic;
    double x = 0;
    double y = 0;
    math::QvPoint* scale = nullptr;
    double alpha = 1;
    std::optional<kit::display::BlendMode> blend;
};

/// The renderable tile grid: a tile graphic cut into frames, one tile object per tile index,
/// scale, tint, blend and shader, drawn through every camera as quads (tile mode) or through a
/// per-camera bitmap buffer (blit mode). The concrete class makes the tile objects. Cells may be
/// drawn flipped or turned, as a map editor stores them; the flips change only the picture, never
/// what a cell holds, so collisions and tile queries see the plain tile index.
class QvTypedTilemap : public QvBaseTilemap {
    QV_OBJECT
    using FramesPtr = std::shared_ptr<graphics::frames::QvFramesCollection>;
    using GraphicPtr = std::shared_ptr<graphics::QvGraphic>;
    using SpriteConversion = runtime::Callback<std::shared_ptr<QvObject>(QvTileSpriteData&)>;

    static inline int defaultFramePadding = 2;
    /// Bits of `_cellFlips`, the map editor's gid bits 31, 30 and 29 in that order.
    static constexpr std::uint8_t FLIP_HORIZONTAL = 1;
    static constexpr std::uint8_t FLIP_VERTICAL = 2;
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
    std::shared_ptr<graphics::frames::QvTileFrames> padTileFrames(int tileWidth, int tileHeight,
                                                                  const GraphicPtr& graphic, int padding);
    const GraphicPtr& set_graphic(const GraphicPtr& value);
    const FramesPtr& set_frames(const FramesPtr& value);
    PointList getTileCoords(int tileIndex, bool midpoint = true) const;

    // --- settings
    int set_color(int value);
    double set_alpha(double value);
    void updateColorTransform();
    std::optional<kit::display::BlendMode> set_blend(std::optional<kit::display::BlendMode> value);
    bool set_antialiasing(bool value);
    void setScaleXCallback(math::QvBasePoint* point);
    void setScaleYCallback(math::QvBasePoint* point);
    void setScaleXYCallback(math::QvBasePoint* point);
    double get_scaledWidth() const { return widthInTiles * scaledTileWidth; }
    double get_scaledHeight() const { return heightInTiles * scaledTileHeight; }

    // --- services
    /// Bounds the camera's scroll (and with the flag the world) to the map less a border of tiles.
    void follow(QvCamera* camera = nullptr, int border = 0, bool updateWorld = true);
    std::shared_ptr<QvSprite> tileToSprite(int tileX, int tileY, int newTile = 0,
                                           const SpriteConversion& conversion = {});
    static std::shared_ptr<QvObject> defaultTileToSprite(QvTileSpriteData& data);

    // --- drawing
    void drawTilemap(QvTilemapBuffer& buffer, QvCamera& camera);
    std::shared_ptr<QvTilemapBuffer> createBuffer(QvCamera* camera);
    void refreshBuffers();
    void updateBuffers();
    void onGameResized(int width, int height);
    void onCameraChanged(QvCamera* camera);

    // --- data, in declaration order
    std::optional<int> framePadding;
    math::QvCallbackPoint* scale = nullptr;
    bool antialiasing = false;
    math::QvPoint* offset = nullptr;
    FramesPtr frames;
    GraphicPtr graphic;
    /// 0xFFFFFF is untinted; the whole integer is compared, so 0xFFFFFFFF counts as a tint.
    int color = 0xFFFFFF;
    double alpha = 1;
    std::shared_ptr<kit::geom::ColorTransform> colorTransform;
    std::optional<kit::display::BlendMode> blend;
    int tileWidth = 0;
    int tileHeight = 0;
    double scaledTileWidth = 0;
    double scaledTileHeight = 0;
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
