#include "quorvane/tile/QvTilemapPicture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kit/display/BitmapData.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvImageFrame.h"

namespace quorvane::tile {

namespace {

bool& switchState() {
    static bool on = [] {
        // Off by default: in a real window the whole process measured no cheaper with it.
        const char* v = std::getenv("QV_TILE_PICTURES");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return on;
}

}  // namespace

bool QvTilemapPicture::enabled() { return switchState(); }
void QvTilemapPicture::setEnabled(bool on) { switchState() = on; }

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

bool QvTilemapPicture::show(const std::shared_ptr<kit::display::BitmapData>& sheet, int tileWidth,
                            int tileHeight, int firstColumn, int firstRow, int columns, int rows) {
    painted_ = 0;
    shifted_ = false;
    if (!fits(sheet.get(), tileWidth, tileHeight, columns, rows)) {
        clear();
        return false;
    }
    kit::display::BitmapData* bitmap = graphic_ ? graphic_->bitmap.get() : nullptr;
    const int width = columns * tileWidth, height = rows * tileHeight;
    // The cells held stay valid only for the same sheet, unchanged, cut into the same cells, in a
    // bitmap of the same size.
    const bool kept = bitmap && !bitmap->isDisposed() && bitmap->get_width() == width &&
                      bitmap->get_height() == height && sheet_ == sheet &&
                      sheetVersion_ == sheet->get_version() && tileWidth_ == tileWidth &&
                      tileHeight_ == tileHeight && columns_ == columns && rows_ == rows;
    if (kept && firstColumn == firstColumn_ && firstRow == firstRow_ && held_ == next_) return true;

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
    bitmap->lock();
    // The cells both windows hold move by whole cells in one block copy; every other cell of the
    // new window is painted (or cleared) from the sheet.
    const int dc = firstColumn - firstColumn_, dr = firstRow - firstRow_;
    const bool overlap = kept && std::abs(dc) < columns && std::abs(dr) < rows;
    if (overlap && (dc || dr)) {
        const int keepColumns = columns - std::abs(dc), keepRows = rows - std::abs(dr);
        const kit::geom::Rectangle from(std::max(dc, 0) * tileWidth, std::max(dr, 0) * tileHeight,
                                        keepColumns * tileWidth, keepRows * tileHeight);
        const kit::geom::Point to(std::max(-dc, 0) * tileWidth, std::max(-dr, 0) * tileHeight);
        bitmap->copyPixels(*bitmap, from, to, nullptr, nullptr, false);
        shifted_ = true;
    }
    kit::geom::Rectangle source(0, 0, tileWidth, tileHeight), cell(0, 0, tileWidth, tileHeight);
    kit::geom::Point at;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const Cell& want = next_[static_cast<std::size_t>(r) * columns + c];
            const int oc = c + dc, orow = r + dr;
            if (overlap && oc >= 0 && oc < columns && orow >= 0 && orow < rows &&
                held_[static_cast<std::size_t>(orow) * columns + oc] == want)
                continue;
            at.setTo(c * tileWidth, r * tileHeight);
            if (want.x < 0) {
                cell.setTo(at.x, at.y, tileWidth, tileHeight);
                bitmap->fillRect(cell, 0);
            } else {
                source.setTo(want.x, want.y, tileWidth, tileHeight);
                bitmap->copyPixels(*sheet, source, at, nullptr, nullptr, false);
            }
            ++painted_;
        }
    bitmap->unlock();

    sheet_ = sheet;
    sheetVersion_ = sheet->get_version();
    tileWidth_ = tileWidth;
    tileHeight_ = tileHeight;
    firstColumn_ = firstColumn;
    firstRow_ = firstRow;
    columns_ = columns;
    rows_ = rows;
    held_.swap(next_);
    return true;
}

}  // namespace quorvane::tile
