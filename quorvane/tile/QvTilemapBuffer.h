#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "kit/display/BlendMode.h"
#include "kit/geom/Rectangle.h"
#include "quorvane/math/QvMatrix.h"
#include "quorvane/util/IQvDestroyable.h"

namespace kit::display {
class BitmapData;
}
namespace kit::geom {
class ColorTransform;
class Point;
}  // namespace kit::geom

namespace quorvane {
class QvCamera;
}
namespace quorvane::tile {

class QvTypedTilemap;
class QvTilemapPicture;

/// A tile map's render cache for one camera: the number of tile columns and rows the camera can
/// show and, in blit mode, a bitmap of exactly that window that is repainted only when the picture
/// moved or changed.
class QvTilemapBuffer : public util::IQvDestroyable {
public:
    /// No camera: the game's main camera.
    QvTilemapBuffer(int tileWidth, int tileHeight, int widthInTiles, int heightInTiles,
                    QvCamera* camera = nullptr, double scaleX = 1, double scaleY = 1);
    ~QvTilemapBuffer() override;

    /// Recounts the columns and rows the camera shows of a map at that scale and, in blit mode, makes a
    /// bitmap of that window when the size changed (none when it would be empty or too big to hold).
    void resize(int tileWidth, int tileHeight, int widthInTiles, int heightInTiles,
                QvCamera* camera = nullptr, double scaleX = 1, double scaleY = 1);
    /// The columns the camera's view holds at that scale, plus one for a partly shown column, at most
    /// the map's; sets width and marks the buffer dirty.
    void updateColumns(int tileWidth, int widthInTiles, double scaleX = 1, QvCamera* camera = nullptr);
    /// The same as updateColumns for rows; sets height.
    void updateRows(int tileHeight, int heightInTiles, double scaleY = 1, QvCamera* camera = nullptr);
    /// True when a tracked value changed since the last decision or the buffer is already dirty.
    bool isDirty(QvTypedTilemap& tilemap, QvCamera* camera = nullptr);
    /// Clears the whole bitmap to an ARGB colour before a repaint; blit mode only.
    void fill(std::uint32_t color = 0);
    /// Tints the painted bitmap, as the map's colour and alpha ask.
    void colorTransform(const kit::geom::ColorTransform& transform);
    /// Rounds the point in place when pixel-perfect; without a bitmap it draws nothing.
    void draw(QvCamera& camera, kit::geom::Point& point, double scaleX = 1, double scaleY = 1);
    /// pixelPerfectRender when set, else the camera's (null: the main camera's); false without a camera.
    bool isPixelPerfectRender(QvCamera* camera = nullptr) const;
    /// Drops the picture, the bitmap and the blend.
    void destroy() override;

    /// Where the painted window starts in the map, in scaled pixels (its first column's left edge).
    double x = 0;
    /// Where the painted window starts in the map, in scaled pixels (its first row's top edge).
    double y = 0;
    /// The window's width in screen pixels: columns × scaled tile width, truncated.
    double width = 0;
    /// The window's height in screen pixels: rows × scaled tile height, truncated.
    double height = 0;
    /// The bitmap must be repainted at the next draw; the map sets it when tiles change.
    bool dirty = false;
    /// How many tile rows the window holds.
    int rows = 0;
    /// How many tile columns the window holds.
    int columns = 0;
    /// The map's pixel-perfect setting; none follows the camera.
    std::optional<bool> pixelPerfectRender;
    /// The painted window, blit mode only; null in tile mode and when the window cannot be held.
    std::shared_ptr<kit::display::BitmapData> pixels;
    /// The map's blend mode, taken at each repaint.
    std::optional<kit::display::BlendMode> blend;
    /// Smooth the bitmap when it is drawn scaled; follows the map's antialiasing.
    bool antialiasing = false;
    /// Tile mode: the picture of the cells shown, made at the first draw with the pictures on.
    std::unique_ptr<QvTilemapPicture> picture;
    kit::geom::Rectangle _flashRect;
    std::unique_ptr<math::QvMatrix> _matrix;
    double _prevTilemapX = 0;
    double _prevTilemapY = 0;
    double _prevTilemapScaleX = 0;
    double _prevTilemapScaleY = 0;
    double _prevTilemapScrollX = 0;
    double _prevTilemapScrollY = 0;
    double _prevCameraScrollX = 0;
    double _prevCameraScrollY = 0;
    double _prevCameraScaleX = 0;
    double _prevCameraScaleY = 0;
    int _prevCameraWidth = 0;
    int _prevCameraHeight = 0;
};

}  // namespace quorvane::tile
