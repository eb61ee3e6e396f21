#include "quorvane/tile/QvTilemapPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kit/display/BitmapData.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/display/Window.h"
#include "kit/geom/Matrix.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"
#include "platform/system/Switch.h"
#include "quorvane/QvCamera.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFrameType.h"
#include "quorvane/graphics/frames/QvImageFrame.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/math/QvCallbackPoint.h"
#include "quorvane/math/QvMatrix.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/tile/QvTile.h"
#include "quorvane/tile/QvTypedTilemap.h"
#include "quorvane/util/QvColorTransformUtil.h"
#include "runtime/Numbers.h"

namespace quorvane::tile {

namespace {

const platform::system::Switch& pictures() {
    static const platform::system::Switch& on = platform::system::Switch::named("QV_TILE_PICTURES");
    return on;
}

bool whole(double v) { return std::isfinite(v) && v == std::floor(v); }

// The largest scale taken: a pixel's centre then lies at least 1/128 of a texel from a texel's
// edge, far beyond what the interpolation of a coordinate in a texture of the largest side moves.
constexpr double kMostScale = 64;

}  // namespace

bool QvTilemapPicture::onWholePixels(const QvCamera& camera, double x, double y) {
    const kit::display::DisplayObject* canvas = camera.canvas.get();
    if (!canvas) return false;
    const kit::geom::Matrix m = canvas->__concatenatedMatrix();
    // The stage is drawn into its window's drawable pixels; a display list off a window, into
    // pixels of its own space.
    const kit::display::Stage* stage = canvas->get_stage();
    const double ratio = stage && stage->get_window() ? stage->get_window()->pixelRatio() : 1.0;
    const double a = m.a * ratio, d = m.d * ratio;
    return m.b == 0 && m.c == 0 && whole(a) && whole(d) && a >= 1 && d >= 1 && a <= kMostScale &&
           d <= kMostScale && whole((m.a * x + m.tx) * ratio) && whole((m.d * y + m.ty) * ratio);
}

bool QvTilemapPicture::enabled() { return pictures().on(); }

QvTilemapPicture::QvTilemapPicture() = default;
QvTilemapPicture::~QvTilemapPicture() = default;

void QvTilemapPicture::clear() {
    graphic_.reset();
    frame_.reset();
    sheet_.reset();
    held_.clear();
    columns_ = rows_ = 0;
}

bool QvTilemapPicture::fits(const kit::display::BitmapData* sheet, int tileWidth, int tileHeight, int columns,
                            int rows) const {
    if (!sheet || tileWidth <= 0 || tileHeight <= 0 || columns <= 0 || rows <= 0) return false;
    if (static_cast<long long>(columns) * tileWidth > kit::display::BitmapData::MAX_SIDE ||
        static_cast<long long>(rows) * tileHeight > kit::display::BitmapData::MAX_SIDE)
        return false;
    if (next_.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) return false;
    const int w = sheet->get_width(), h = sheet->get_height();
    for (const Cell& c : next_)
        if (c.x >= 0 && (c.y < 0 || c.x > w - tileWidth || c.y > h - tileHeight)) return false;
    return true;
}

bool QvTilemapPicture::inSheet(const Cell& cell, const kit::display::BitmapData& sheet) const {
    return cell.x < 0 || (cell.y >= 0 && cell.x <= sheet.get_width() - tileWidth_ &&
                          cell.y <= sheet.get_height() - tileHeight_);
}

bool QvTilemapPicture::show(const std::shared_ptr<kit::display::BitmapData>& sheet, int tileWidth,
                            int tileHeight, int firstColumn, int firstRow, int columns, int rows) {
    return showAround(sheet, tileWidth, tileHeight, firstColumn, firstRow, columns, rows,
                      firstColumn + columns, firstRow + rows, 0, nullptr);
}

namespace {

// The held cells on one axis: the window's and up to margin more on each side, within the map and
// the largest bitmap.
int heldSpan(int count, int mapCount, int margin, int side) {
    const long long wanted =
        std::min<long long>(count + 2LL * std::max(margin, 0), std::max(count, mapCount));
    const long long most = kit::display::BitmapData::MAX_SIDE / side;
    return static_cast<int>(std::max<long long>(count, std::min(wanted, most)));
}

// Where the held cells start on one axis: centred on the window, within the map, holding the window.
int heldStart(int first, int count, int held, int mapCount) {
    int start = first - (held - count) / 2;
    start = std::max(std::min(start, mapCount - held), 0);
    return std::max(std::min(start, first), first + count - held);
}

}  // namespace

bool QvTilemapPicture::showAround(const std::shared_ptr<kit::display::BitmapData>& sheet, int tileWidth,
                                  int tileHeight, int firstColumn, int firstRow, int columns, int rows,
                                  int mapColumns, int mapRows, int margin, const CellAt& cellAt) {
    painted_ = 0;
    shifted_ = false;
    if (!fits(sheet.get(), tileWidth, tileHeight, columns, rows)) {
        clear();
        return false;
    }
    if (!cellAt) margin = 0;
    const int heldColumns = heldSpan(columns, mapColumns, margin, tileWidth);
    const int heldRows = heldSpan(rows, mapRows, margin, tileHeight);
    kit::display::BitmapData* bitmap = graphic_ ? graphic_->bitmap.get() : nullptr;
    const int width = heldColumns * tileWidth, height = heldRows * tileHeight;
    // The cells held stay valid only for the same sheet, unchanged, cut into the same cells, in a
    // bitmap of the same size.
    const bool kept = bitmap && !bitmap->isDisposed() && bitmap->get_width() == width &&
                      bitmap->get_height() == height && sheet_ == sheet &&
                      sheetVersion_ == sheet->get_version() && tileWidth_ == tileWidth &&
                      tileHeight_ == tileHeight && columns_ == heldColumns && rows_ == heldRows;
    const bool inside = kept && firstColumn >= firstColumn_ &&
                        firstColumn + columns <= firstColumn_ + columns_ && firstRow >= firstRow_ &&
                        firstRow + rows <= firstRow_ + rows_;
    if (inside) {
        // Only the window's cells that changed are painted where they are held.
        const int dc = firstColumn - firstColumn_, dr = firstRow - firstRow_;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const Cell& want = next_[static_cast<std::size_t>(r) * columns + c];
                Cell& held = held_[static_cast<std::size_t>(r + dr) * columns_ + c + dc];
                if (held == want) continue;
                if (painted_ == 0) bitmap->lock();
                paint(*bitmap, *sheet, want, c + dc, r + dr);
                held = want;
                ++painted_;
            }
        if (painted_) bitmap->unlock();
        return true;
    }

    if (!kept) {
        auto made = std::make_shared<kit::display::BitmapData>(width, height, true, 0);
        graphic_ = graphics::QvGraphic::fromBitmapData(made, false, std::nullopt, false);
        frame_ = graphic_ ? graphic_->get_imageFrame()->get_frame() : nullptr;
        if (!graphic_ || !frame_) {
            clear();
            return false;
        }
        bitmap = made.get();
    }
    tileWidth_ = tileWidth;
    tileHeight_ = tileHeight;
    const int column = heldStart(firstColumn, columns, heldColumns, mapColumns);
    const int row = heldStart(firstRow, rows, heldRows, mapRows);
    bitmap->lock();
    // The cells both hold move by whole cells in one block copy; every other cell is painted (or
    // cleared) from the sheet.
    const int dc = column - firstColumn_, dr = row - firstRow_;
    const bool overlap = kept && std::abs(dc) < heldColumns && std::abs(dr) < heldRows;
    if (overlap && (dc || dr)) {
        const int keepColumns = heldColumns - std::abs(dc), keepRows = heldRows - std::abs(dr);
        const kit::geom::Rectangle from(std::max(dc, 0) * tileWidth, std::max(dr, 0) * tileHeight,
                                        keepColumns * tileWidth, keepRows * tileHeight);
        const kit::geom::Point to(std::max(-dc, 0) * tileWidth, std::max(-dr, 0) * tileHeight);
        bitmap->copyPixels(*bitmap, from, to, nullptr, nullptr, false);
        shifted_ = true;
    }
    fresh_.assign(static_cast<std::size_t>(heldColumns) * static_cast<std::size_t>(heldRows), UNKNOWN);
    for (int r = 0; r < heldRows; ++r)
        for (int c = 0; c < heldColumns; ++c) {
            const int vc = column + c - firstColumn, vr = row + r - firstRow;
            Cell want = vc >= 0 && vc < columns && vr >= 0 && vr < rows
                            ? next_[static_cast<std::size_t>(vr) * columns + vc]
                            : cellAt(column + c, row + r);
            if (!inSheet(want, *sheet)) want = UNKNOWN;
            fresh_[static_cast<std::size_t>(r) * heldColumns + c] = want;
            const int oc = c + dc, orow = r + dr;
            if (overlap && oc >= 0 && oc < heldColumns && orow >= 0 && orow < heldRows &&
                held_[static_cast<std::size_t>(orow) * heldColumns + oc] == want)
                continue;
            paint(*bitmap, *sheet, want, c, r);
            ++painted_;
        }
    bitmap->unlock();

    sheet_ = sheet;
    sheetVersion_ = sheet->get_version();
    firstColumn_ = column;
    firstRow_ = row;
    columns_ = heldColumns;
    rows_ = heldRows;
    held_.swap(fresh_);
    return true;
}

bool QvTilemapPicture::admits(const QvTypedTilemap& map, const QvCamera& camera) {
    // Each cell must be its tile's rectangle of the sheet on whole pixels of the window: unscaled,
    // unsmoothed, drawn from a whole pixel at a whole scale, upright, with no shader of the map's
    // that might read where a pixel lies in the sheet, and blended normally, where the picture's
    // empty cells change nothing below them.
    const bool normalBlend = !map.blend || *map.blend == kit::display::BlendMode::NORMAL;
    return normalBlend && !map.shader && !map.antialiasing && !camera.antialiasing && map.graphic &&
           map.graphic->bitmap && map.graphic->shader && map.scale->x == 1 && map.scale->y == 1 &&
           map._helperPoint && onWholePixels(camera, map._helperPoint->x, map._helperPoint->y);
}

bool QvTilemapPicture::draw(const QvTypedTilemap& map, QvCamera& camera, int firstColumn, int firstRow,
                            int columns, int rows, bool tinted) {
    if (!admits(map, camera) || !readWindow(map, firstColumn, firstRow, columns, rows)) {
        clear();
        return false;
    }
    // The margin's cells, asked only when the picture moves: one it cannot hold is painted once shown.
    const auto cellAt = [&](int column, int row) {
        Cell cell;
        return cellOf(map, row * map.widthInTiles + column, cell) ? cell : UNKNOWN;
    };
    if (!showAround(map.graphic->bitmap, map.tileWidth, map.tileHeight, firstColumn, firstRow, columns, rows,
                    map.widthInTiles, map.heightInTiles, MARGIN, cellAt))
        return false;
    spanWindow(columns, rows);
    queue(map, camera, firstColumn, firstRow, tinted);
    return true;
}

bool QvTilemapPicture::readWindow(const QvTypedTilemap& map, int firstColumn, int firstRow, int columns,
                                  int rows) {
    next_.assign(static_cast<std::size_t>(std::max(0, rows)) * static_cast<std::size_t>(std::max(0, columns)),
                 {});
    // A tile index's part is worked out once a draw.
    if (++draw_ == 0) {
        known_.clear();
        draw_ = 1;
    }
    known_.resize(map._tileObjects.size());
    std::size_t at = 0;
    for (int r = 0; r < rows; ++r) {
        int cellIndex = (firstRow + r) * map.widthInTiles + firstColumn;
        for (int c = 0; c < columns; ++c, ++cellIndex, ++at)
            if (!cellOf(map, cellIndex, next_[at])) return false;
    }
    return true;
}

bool QvTilemapPicture::cellOf(const QvTypedTilemap& map, int cellIndex, Cell& cell) {
    cell = {};
    const int index = map.getTileByIndex(cellIndex);
    if (index < 0 || index >= static_cast<int>(known_.size())) return true;
    KnownTile& known = known_[static_cast<std::size_t>(index)];
    if (known.draw != draw_) {
        known = {draw_, true, -1, -1};
        const QvTile* tile = map._tileObjects[static_cast<std::size_t>(index)].get();
        const auto* frame = tile && tile->visible ? tile->frame.get() : nullptr;
        if (frame && frame->type != graphics::frames::QvFrameType::EMPTY_FRAME) {
            const math::QvRect* rect = frame->frame;
            if (frame->angle != 0 || !rect || rect->width != map.tileWidth || rect->height != map.tileHeight ||
                rect->x != std::floor(rect->x) || rect->y != std::floor(rect->y))
                known.holdable = false;
            else
                known.x = runtime::toInt(rect->x), known.y = runtime::toInt(rect->y);
        }
    }
    if (!known.holdable) return false;
    if (known.x < 0) return true;
    if (static_cast<std::size_t>(cellIndex) < map._cellFlips.size() && map._cellFlips[cellIndex] != 0)
        return false;
    cell = {known.x, known.y};
    return true;
}

void QvTilemapPicture::spanWindow(int columns, int rows) {
    // Rows of shown cells, a rectangle going on down while the rows below show the same columns.
    // Empty cells are not drawn, so a sparse layer costs the driver no more pixels than its quads a
    // cell.
    spans_.clear();
    auto close = [&](const OpenSpan& s, int endRow) { spans_.push_back({s.column, s.row, s.end, endRow}); };
    open_.clear();
    for (int r = 0; r <= rows; ++r) {
        nextOpen_.clear();
        std::size_t open = 0;
        int c = 0;
        while (r < rows && c < columns) {
            const std::size_t rowAt = static_cast<std::size_t>(r) * columns;
            if (next_[rowAt + c].x < 0) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns && next_[rowAt + end].x >= 0) ++end;
            // The rectangles above that start left of this run end here.
            while (open < open_.size() && open_[open].column < c) close(open_[open++], r);
            if (open < open_.size() && open_[open].column == c && open_[open].end == end)
                nextOpen_.push_back(open_[open++]);
            else
                nextOpen_.push_back({c, r, end});
            c = end;
        }
        while (open < open_.size()) close(open_[open++], r);
        open_.swap(nextOpen_);
    }
}

void QvTilemapPicture::queue(const QvTypedTilemap& map, QvCamera& camera, int firstColumn, int firstRow,
                             bool tinted) const {
    const bool hasColorOffsets =
        map.colorTransform && util::QvColorTransformUtil::hasRGBAOffsets(*map.colorTransform);
    auto* batch = camera.startQuadBatch(graphic_.get(), tinted, hasColorOffsets, map.blend, false, map.shader);
    math::QvRect rect;
    math::QvMatrix matrix;
    const int w = map.tileWidth, h = map.tileHeight;
    for (const Span& s : spans_) {
        rect.set((firstColumn - firstColumn_ + s.column) * w, (firstRow - firstRow_ + s.row) * h,
                 (s.end - s.column) * w, (s.endRow - s.row) * h);
        matrix.identity();
        matrix.translate(map._helperPoint->x + (firstColumn + s.column) * w,
                         map._helperPoint->y + (firstRow + s.row) * h);
        batch->addQuad(rect, matrix, map.colorTransform.get());
    }
}

void QvTilemapPicture::paint(kit::display::BitmapData& bitmap, const kit::display::BitmapData& sheet,
                             const Cell& cell, int column, int row) {
    const kit::geom::Point at(column * tileWidth_, row * tileHeight_);
    if (cell.x < 0) {
        bitmap.fillRect(kit::geom::Rectangle(at.x, at.y, tileWidth_, tileHeight_), 0);
    } else {
        bitmap.copyPixels(sheet, kit::geom::Rectangle(cell.x, cell.y, tileWidth_, tileHeight_), at, nullptr,
                          nullptr, false);
    }
}

}  // namespace quorvane::tile
