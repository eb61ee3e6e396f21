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

/// A tile map's render cache for one camera: the number of tile columns and rows the camera can
/// show and, in blit mode, a bitmap of exactly that window that is repainted only when the picture
/// moved or changed.
class QvTilemapBuffer : public util::IQvDestroyable {
public:
    /// No camera: the game's main camera.
    QvTilemapBuffer(int tileWidth, int tileHeight, int widthInTiles, int heightInTiles,
                    QvCamera* camera = nullptr, double scaleX = 1, double scaleY = 1);
    ~QvTilemapBuffer() override;

    void resize(int tileWidth, int tileHeight, int widthInTiles, int heightInTiles,
                QvCamera* camera = nullptr, double scaleX = 1, double scaleY = 1);
    void updateColumns(int tileWidth, int widthInTiles, double scaleX = 1, QvCamera* camera = nullptr);
    void updateRows(int tileHeight, int heightInTiles, double scaleY = 1, QvCamera* camera = nullptr);
    /// True when a tracked value changed since the last decision or the buffer is already dirty.
    bool isDirty(QvTypedTilemap& tilemap, QvCamera* camera = nullptr);
    void fill(std::uint32_t color = 0);
    void colorTransform(const kit::geom::ColorTransform& transform);
    /// Rounds the point in place when pixel-perfect; without a bitmap it draws nothing.
    void draw(QvCamera& camera, kit::geom::Point& point, double scaleX = 1, double scaleY = 1);
    bool isPixelPerfectRender(QvCamera* camera = nullptr) const;
    void destroy() override;

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool dirty = false;
    int rows = 0;
    int columns = 0;
    std::optional<bool> pixelPerfectRender;
    std::shared_ptr<kit::display::BitmapData> pixels;
    std::optional<kit::display::BlendMode> blend;
    bool antialiasing = false;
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
