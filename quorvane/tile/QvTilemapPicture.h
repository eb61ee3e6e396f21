#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kit::display {
class BitmapData;
}

namespace quorvane {
class QvCamera;
}
namespace quorvane::graphics {
class QvGraphic;
}
namespace quorvane::graphics::frames {
class QvFrame;
}

namespace quorvane::tile {

class QvTypedTilemap;

/// A tile-mode map's picture of the cells one camera shows: the window of cells painted once into a
/// bitmap of its own and drawn as a few quads (a rectangle of shown cells each), so a camera
/// scrolling over unchanged tiles sends a few quads a layer instead of one a cell, and the texture
/// is uploaded again only when the window's cells change. When the window moves by whole cells, the
/// cells it keeps are copied across in one block and only the new edge is painted.
///
/// The picture is told the window's cells each frame (the corner of each cell's tile in the sheet,
/// or none) and compares them with what it holds, so any change of tiles, of their visibility or
/// of the sheet's pixels (its version) repaints exactly the cells concerned.
///
/// With showAround the picture holds a margin of cells round the window as well, so a camera that
/// scrolls less than the margin repaints and uploads nothing; only the window's own cells are
/// compared each frame, and a cell of the margin is checked again once it is in the window.
///
/// A map draws through its picture with draw, which reads the map and never changes it.
class QvTilemapPicture {
public:
    /// A cell's tile: the corner of its pixels in the sheet; x below 0 for a cell that shows nothing.
    struct Cell {
        std::int32_t x = -1;  ///< The tile's left column of pixels in the sheet; below 0 for none.
        std::int32_t y = -1;  ///< The tile's top row of pixels in the sheet.
        /// The same tile.
        bool operator==(const Cell&) const = default;
    };

    /// Whether maps draw their pictures (the switch QV_TILE_PICTURES); while off, they draw a quad
    /// for every cell.
    static bool enabled();

    /// Whether a point of the camera's drawing space (where its batches' quads are placed) lands on a
    /// whole pixel of the window, and the camera's drawing space on the window's pixels at a whole
    /// scale, upright: then the edges of cells of whole pixels drawn from that point fall between
    /// the window's pixels and no texel's edge on a pixel's centre, and the picture's one quad takes
    /// each pixel's texel where the cells' quads take it. Anywhere else a pixel at a cell's edge
    /// may go to the cell beside in one and not in the other.
    static bool onWholePixels(const QvCamera& camera, double x, double y);

    QvTilemapPicture();
    ~QvTilemapPicture();
    QvTilemapPicture(const QvTilemapPicture&) = delete;
    QvTilemapPicture& operator=(const QvTilemapPicture&) = delete;

    /// Tile mode: the map's window of columns × rows cells from (firstColumn, firstRow), its first
    /// cell drawn at the map's `_helperPoint` of the camera's drawing space, is drawn from the
    /// picture: the picture brought to the window's cells (with the margin round it), the shown
    /// cells queued in the camera's batch as rectangles of the picture. False, with nothing queued
    /// and nothing held, where the picture cannot draw what the cells' quads draw, pixel for pixel
    /// (the map then draws them): a map scaled, smoothed, with a shader or a blend of its own, off the
    /// window's whole pixels, a cell flipped or a tile turned or cut otherwise than the map's cells.
    bool draw(const QvTypedTilemap& map, QvCamera& camera, int firstColumn, int firstRow, int columns, int rows,
              bool tinted);

    /// The cells of the next window, row by row, for the map to fill before show.
    std::vector<Cell>& cells() { return next_; }

    /// Brings the picture to the window of columns × rows cells of tileWidth × tileHeight pixels whose
    /// first cell is (firstColumn, firstRow), painted from sheet as cells() says. False, with nothing
    /// drawable, when the sizes are not positive, cells() does not hold columns × rows entries, a
    /// cell's tile lies outside the sheet or no bitmap can hold the window.
    bool show(const std::shared_ptr<kit::display::BitmapData>& sheet, int tileWidth, int tileHeight,
              int firstColumn, int firstRow, int columns, int rows);

    /// What a cell of the map shows, for the margin's cells; a cell whose tile the picture cannot
    /// hold answers UNKNOWN, and is painted once it is in the window (or the map draws its quads).
    using CellAt = std::function<Cell(int column, int row)>;
    /// A cell painted as nothing that no window's cell equals.
    static constexpr Cell UNKNOWN{-2, -2};
    /// The cells held on each side of the window by the map's pictures.
    static constexpr int MARGIN = 8;

    /// As show, the picture holding up to margin cells more on each side of the window, within a
    /// map of mapColumns × mapRows cells, the margin's cells asked of cellAt when they are painted.
    /// While the window stays inside what is held, only its own cells that changed are painted; when
    /// it leaves, the picture is centred on it again, what both hold copied across.
    bool showAround(const std::shared_ptr<kit::display::BitmapData>& sheet, int tileWidth, int tileHeight,
                    int firstColumn, int firstRow, int columns, int rows, int mapColumns, int mapRows,
                    int margin, const CellAt& cellAt);

    /// The first column and row of the cells the picture holds: where its frame goes.
    int heldColumn() const { return firstColumn_; }
    /// The first row of the cells the picture holds.
    int heldRow() const { return firstRow_; }

    /// The picture's graphic and its one frame (the whole bitmap); null before a successful show.
    graphics::QvGraphic* graphic() const { return graphic_.get(); }
    /// The picture's one frame, the whole bitmap.
    graphics::frames::QvFrame* frame() const { return frame_.get(); }

    /// A rectangle of the window's shown cells, in the window's columns and rows: [column, end) ×
    /// [row, endRow).
    struct Span {
        int column = 0;  ///< The first column.
        int row = 0;     ///< The first row.
        int end = 0;     ///< The column after the last.
        int endRow = 0;  ///< The row after the last.
    };
    /// The rectangles of the last window drawn from the picture, in order.
    const std::vector<Span>& spans() const { return spans_; }

    /// What the last show did: cells painted and whether the cells kept were copied across.
    int painted() const { return painted_; }
    /// Whether the last show copied the cells it kept across instead of painting them.
    bool shifted() const { return shifted_; }

    /// Lets go of the bitmap and the sheet.
    void clear();

private:
    /// Whether the map's settings and the camera let the picture stand for the cells' quads.
    static bool admits(const QvTypedTilemap& map, const QvCamera& camera);
    /// Fills cells() with the window's cells as the map shows them; false at a cell the picture
    /// cannot hold.
    bool readWindow(const QvTypedTilemap& map, int firstColumn, int firstRow, int columns, int rows);
    /// A map cell's tile as the picture holds it; false for one it cannot hold.
    bool cellOf(const QvTypedTilemap& map, int cellIndex, Cell& cell);
    /// The window's shown cells as rectangles, into the spans.
    void spanWindow(int columns, int rows);
    /// Queues the spans in the camera's batch for the picture, where the cells' quads would go.
    void queue(const QvTypedTilemap& map, QvCamera& camera, int firstColumn, int firstRow, bool tinted) const;
    bool fits(const kit::display::BitmapData* sheet, int tileWidth, int tileHeight, int columns,
              int rows) const;
    bool inSheet(const Cell& cell, const kit::display::BitmapData& sheet) const;
    void paint(kit::display::BitmapData& bitmap, const kit::display::BitmapData& sheet, const Cell& cell,
               int column, int row);

    std::shared_ptr<kit::display::BitmapData> sheet_;
    std::uint64_t sheetVersion_ = 0;
    std::shared_ptr<graphics::QvGraphic> graphic_;
    std::shared_ptr<graphics::frames::QvFrame> frame_;
    std::vector<Cell> held_;
    std::vector<Cell> next_;
    std::vector<Cell> fresh_;
    /// What a tile index shows in the picture, worked out once a draw for every cell holding it.
    struct KnownTile {
        std::uint32_t draw = 0;  ///< The draw it was worked out in; 0: never.
        bool holdable = true;    ///< False for a tile the picture cannot hold (turned, cut otherwise).
        std::int32_t x = -1, y = -1;
    };
    std::vector<KnownTile> known_;
    std::uint32_t draw_ = 0;
    /// The rectangles still open at a row while spanWindow goes down the window: first column,
    /// first row, end column.
    struct OpenSpan {
        int column, row, end;
    };
    std::vector<OpenSpan> open_, nextOpen_;
    std::vector<Span> spans_;
    int tileWidth_ = 0, tileHeight_ = 0, firstColumn_ = 0, firstRow_ = 0, columns_ = 0, rows_ = 0;
    int painted_ = 0;
    bool shifted_ = false;
};

}  // namespace quorvane::tile
