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
#include "quorvane/graphics/frames/QvImageFrame.h"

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
