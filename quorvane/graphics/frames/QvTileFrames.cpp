/*
 * Cuts a graphic, or one frame of it, into a grid of equal tiles listed row by row, so a tile's
 * index is its row times numCols plus its column. A grid is identified by tile size, region,
 * source frame, spacing and border; the cutting factories and addBorder first look for an equal
 * grid on the graphic and register a new one when there is none. A new grid adopts the pooled
 * size, spacing and area it is given, while a found one adopts nothing, and callers tell the two
 * apart by comparing pointers. Other factories wrap existing frames in a grid or paint several
 * grids into one new sheet.
 */
#include "quorvane/graphics/frames/QvTileFrames.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/display/BitmapData.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/util/QvBitmapDataUtil.h"
#include "quorvane/util/QvPooled.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"

namespace quorvane::graphics::frames {

using math::QvPoint;
using math::QvRect;

namespace {

// A NaN on either side makes this false, so such a value matches no grid.
bool near(double a, double b) { return std::abs(a - b) <= 1e-7; }

void putWeak(QvPoint* p) {
    if (p) p->putWeak();
}

// Rows (or columns) of tiles of size `tile` with gaps `gap` across `extent`. A tile side of 0
// gives one; a spaced side of 0 (a negative gap cancelling the tile) cuts nothing rather than
// dividing by zero.
int tileCount(double extent, double tile, double gap) {
    // The last tile needs no gap after it, so one gap is added to the extent before dividing: 100
    // pixels with tiles of 32 and gaps of 2 give 102 / 34, or 3 tiles.
    if (tile == 0) return 1;
    const double spaced = tile + gap;
    if (spaced == 0) return 0;
    return runtime::toInt((extent + gap) / spaced);
}

}  // namespace

QvTileFrames::QvTileFrames(QvGraphic* parent, QvPoint* border)
    : QvFramesCollection(parent, QvFrameCollectionType::TILES, border) {}

// Answers the first equal grid in the graphic's order. Unlike the search for single frames, it
// releases none of its arguments, whether or not it finds one.
QvTileFrames::Ptr QvTileFrames::findFrame(QvGraphic* graphic, QvPoint* size, QvRect* area,
                                          const FramePtr& atlasFrame, QvPoint* spacing, QvPoint* border) {
    if (!graphic || !size) return nullptr;
    auto list = graphic->getFramesCollections(QvFrameCollectionType::TILES);
    for (const auto& collection : *list) {
        auto grid = std::dynamic_pointer_cast<QvTileFrames>(collection);
        if (grid && grid->equals(size, area, atlasFrame, spacing, border)) return grid;
    }
    return nullptr;
}

bool QvTileFrames::equals(QvPoint* size, QvRect* area, const FramePtr& frame, QvPoint* spacing,
                          QvPoint* borderArg) {
    // Grids from fromFrames have neither a region nor a source frame, and destroyed grids have
    // lost both, so neither kind is handed out as a match.
    if (!region && !atlasFrame) return false;
    if (!parent || !size || !tileSize || !tileSpacing) return false;
    // A source frame overrides the area, because fromFrame stores a copy of that frame's rectangle
    // as the grid's region.
    if (frame) area = frame->frame;
    const double rx = area ? area->x : 0;
    const double ry = area ? area->y : 0;
    const double rw = area ? area->width : parent->width;
    const double rh = area ? area->height : parent->height;
    // The very same frame is required, not one with an equal rectangle. A grid cut from a frame
    // therefore differs from one cut from the same area of the graphic.
    if (frame != atlasFrame) return false;
    const double mine[] = {region ? region->x : 0, region ? region->y : 0, region ? region->width : 0,
                           region ? region->height : 0};
    const double given[] = {rx, ry, rw, rh};
    for (int i = 0; i < 4; ++i)
        if (!near(given[i], mine[i])) return false;
    if (!near(size->x, tileSize->x) || !near(size->y, tileSize->y)) return false;
    // Missing spacing counts as (0, 0), which is what the factories store when given none.
    if (!near(spacing ? spacing->x : 0, tileSpacing->x) || !near(spacing ? spacing->y : 0, tileSpacing->y))
        return false;
    const double bx = border ? border->x : 0, by = border ? border->y : 0;
    return near(borderArg ? borderArg->x : 0, bx) && near(borderArg ? borderArg->y : 0, by);
}

QvTileFrames::Ptr QvTileFrames::fromGraphic(const GraphicPtr& graphic, QvPoint* size, QvRect* area,
                                            QvPoint* spacing) {
    if (!graphic || !size) return nullptr;
    // On a hit the three pooled arguments stay with the caller; past this point the new grid takes
    // them over and gives them back in destroy.
    if (auto found = findFrame(graphic.get(), size, area, nullptr, spacing)) return found;
    if (area) {
        // A side of 0 reaches to the graphic's edge: at x 32 on a graphic 128 wide the width
        // becomes 96. The caller's rectangle is changed in place.
        if (area->width == 0) area->width = graphic->width - area->x;
        if (area->height == 0) area->height = graphic->height - area->y;
    } else {
        area = QvRect::get(0, 0, graphic->width, graphic->height);
    }
    if (!spacing) spacing = QvPoint::get();
    auto grid = makeRegistered<QvTileFrames>(graphic.get(), QvPoint::get());
    grid->tileSize = size;
    grid->region = area;
    grid->tileSpacing = spacing;
    // Rounding down comes before the steps and counts are worked out, so tiles start on whole
    // pixels. It acts on the adopted objects, so a caller that still holds them sees the rounded
    // values.
    area->floor();
    spacing->floor();
    size->floor();
    // The step from one tile to the next is the tile plus its gap. With tiles of 16, gaps of 2 and
    // an area at x 4, column 3 starts at 4 + 3 * 18, or 58.
    const double sw = size->x + spacing->x;
    const double sh = size->y + spacing->y;
    const int rows = tileCount(area->height, size->y, spacing->y);
    const int cols = tileCount(area->width, size->x, spacing->x);
    if (rows > 0 && cols > 0) {
        // Rows form the outer loop because getByTilePosition relies on this order.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid->addSpriteSheetFrame(QvRect::weak(area->x + c * sw, area->y + r * sh, size->x, size->y));
    }
    grid->numRows = rows;
    grid->numCols = cols;
    return grid;
}

QvTileFrames::Ptr QvTileFrames::fromRectangle(const system::QvGraphicAsset& source, QvPoint* size,
                                              QvRect* area, QvPoint* spacing) {
    auto graphic = QvG::bitmap->add(source);
    if (!graphic) return nullptr;
    return fromGraphic(graphic, size, area, spacing);
}

QvTileFrames::Ptr QvTileFrames::fromFrame(const FramePtr& frame, QvPoint* size, QvPoint* spacing) {
    if (!frame || !size || !frame->parent || !frame->frame || !frame->sourceSize) return nullptr;
    // No area is passed, since equals reads it from the frame.
    if (auto found = findFrame(frame->parent, size, nullptr, frame, spacing)) return found;
    if (!spacing) spacing = QvPoint::get();
    auto grid = makeRegistered<QvTileFrames>(frame->parent, QvPoint::get());
    grid->atlasFrame = frame;
    const QvRect* f = frame->frame;
    // The grid needs a rectangle of its own because destroy puts it back; the frame keeps the one
    // it has.
    grid->region = QvRect::get(f->x, f->y, f->width, f->height);
    grid->tileSize = size;
    grid->tileSpacing = spacing;
    spacing->floor();
    size->floor();
    const double sw = size->x + spacing->x;
    const double sh = size->y + spacing->y;
    // Counts come from the source size, not the packed rectangle, so the grid covers the frame's
    // full size even where the sheet stores less of it.
    const int rows = tileCount(frame->sourceSize->y, size->y, spacing->y);
    const int cols = tileCount(frame->sourceSize->x, size->x, spacing->x);
    const auto scratch = util::pooled(QvRect::get(0, 0, size->x, size->y));
    if (rows > 0 && cols > 0) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // subFrameTo moves the rectangle it is given, so every tile sets all four sides.
                scratch->set(c * sw, r * sh, size->x, size->y);
                // The tile rectangle is relative to the frame, so it starts at 0 and leaves out
                // the frame's place on the graphic.
                grid->pushFrame(frame->subFrameTo(scratch.get()));
            }
    }
    grid->numRows = rows;
    grid->numCols = cols;
    return grid;
}

QvTileFrames::Ptr QvTileFrames::fromBitmapAddSpacesAndBorders(const system::QvGraphicAsset& source,
                                                              QvPoint* size, QvPoint* spacing,
                                                              QvPoint* border, QvRect* area) {
    auto graphic = QvG::bitmap->add(source);
    if (!graphic || !size) return nullptr;
    // The key covers the size, spacing, border and area, so a call with the same values reuses the
    // copy made earlier.
    const std::string key = system::frontEnds::BitmapFrontEnd::getKeyWithSpacesAndBorders(
        graphic->key, size, spacing, border, area);
    auto spaced = QvG::bitmap->get(key);
    if (!spaced) {
        if (!graphic->bitmap) return nullptr;
        auto copy =
            util::QvBitmapDataUtil::addSpacesAndBorders(*graphic->bitmap, size, spacing, border, area);
        if (!copy) return nullptr;
        spaced = QvG::bitmap->add(copy, false, key);
        if (!spaced) return nullptr;
    }
    // A border lies on both sides of a tile, hence the doubling. Tiles of 16 with a border of 1
    // are first cut as cells of 18, and addBorder below brings them back to 16.
    const double bx = border ? 2.0 * runtime::toInt(border->x) : 0;
    const double by = border ? 2.0 * runtime::toInt(border->y) : 0;
    auto cut = util::pooled(QvPoint::get(size->x + bx, size->y + by));
    // The size was last read on the line above, so a weak one can go back now.
    putWeak(size);
    // The caller keeps its spacing: a new grid adopts a copy, a cached one adopts nothing.
    auto gap = util::pooled(spacing ? QvPoint::get(spacing->x, spacing->y) : nullptr);
    putWeak(spacing);
    auto grid = fromGraphic(spaced, cut.get(), nullptr, gap.get());
    // If the grid took the point over, the holder must let go of it, or it would return to the
    // pool while the grid still uses it. If a cached grid was found, the pointers differ and the
    // holder gives the point back.
    if (grid->tileSize == cut.get()) cut.release();
    if (grid->tileSpacing == gap.get()) gap.release();
    if (!border) return grid;
    // The static cast holds because this class's addBorder answers a QvTileFrames on both of its
    // paths.
    return std::static_pointer_cast<QvTileFrames>(grid->addBorder(border));
}

QvTileFrames::Ptr QvTileFrames::fromFrameAddSpacesAndBorders(const FramePtr& frame, QvPoint* size,
                                                             QvPoint* spacing, QvPoint* border) {
    if (!frame) return nullptr;
    auto bitmap = frame->paint();
    return fromBitmapAddSpacesAndBorders(bitmap, size, spacing, border, nullptr);
}

std::shared_ptr<QvFramesCollection> QvTileFrames::addBorder(QvPoint* given) {
    // The values are read once up front, because a weak point is released before either return.
    const double gx = given->x, gy = given->y;
    auto resultBorder =
        util::pooled(QvPoint::get((border ? border->x : 0) + gx, (border ? border->y : 0) + gy));
    // A border is taken from both sides of the tile, so 1 pixel on a tile of 16 leaves 14.
    auto resultSize = util::pooled(QvPoint::get(tileSize->x - 2 * gx, tileSize->y - 2 * gy));
    if (auto found =
            findFrame(parent, resultSize.get(), region, atlasFrame, tileSpacing, resultBorder.get())) {
        given->putWeak();
        return found;
    }
    // Releasing the holder passes the point to the new grid. When an equal grid was found, the
    // holders instead give both points back on return.
    auto grid = makeRegistered<QvTileFrames>(parent, resultBorder.release());
    // Region and spacing are copied because each grid puts its own back in destroy; sharing one
    // object would return it twice.
    if (region) grid->region = QvRect::get(region->x, region->y, region->width, region->height);
    grid->atlasFrame = atlasFrame;
    grid->tileSize = resultSize.release();
    grid->tileSpacing = QvPoint::get(tileSpacing->x, tileSpacing->y);
    // The number of tiles does not change, since each tile shrinks within its own cell.
    grid->numRows = numRows;
    grid->numCols = numCols;
    // Holds just the added border, while the grid records the total: adding 1 to a grid that has 2
    // stores 3 and passes 1 to the frames.
    const auto inset = util::pooled(QvPoint::get(gx, gy));
    for (const auto& frame : frames) grid->pushFrame(frame->setBorderTo(inset.get()));
    given->putWeak();
    return grid;
}

QvTileFrames::Ptr QvTileFrames::fromFrames(const std::vector<FramePtr>& list) {
    if (list.empty() || !list.front() || !list.front()->sourceSize) return nullptr;
    const auto& f0 = list.front();
    // The whole list is checked before a grid is registered, so a refused list leaves nothing
    // behind on the graphic. The frames must share one graphic and one source size.
    for (const auto& f : list) {
        if (!f || f->parent != f0->parent || !f->sourceSize) return nullptr;
        if (!near(f->sourceSize->x, f0->sourceSize->x) || !near(f->sourceSize->y, f0->sourceSize->y))
            return nullptr;
    }
    auto grid = makeRegistered<QvTileFrames>(f0->parent, QvPoint::get());
    // Tells destroy that these frames belong to another collection and must outlive this grid.
    grid->sharesFrames_ = true;
    grid->tileSize = QvPoint::get(f0->sourceSize->x, f0->sourceSize->y);
    grid->tileSpacing = QvPoint::get();
    grid->numCols = static_cast<int>(list.size());
    grid->numRows = 1;
    for (const auto& f : list) {
        // Appends directly because pushFrame would drop a frame whose name is already present, and
        // the list would then be shorter than numCols.
        grid->frames.push_back(f);
        if (f->name) grid->framesByName[*f->name] = f;
    }
    return grid;
}

QvTileFrames::Ptr QvTileFrames::fromAtlasByPrefix(const QvFramesCollection& atlas,
                                                  const std::string& prefix) {
    std::vector<FramePtr> found;
    // Goes through the ordered list and not the name map, so frames that repeat a name are
    // included and the order found does not depend on hashing.
    for (const auto& f : atlas.frames)
        if (f && f->name && f->name->rfind(prefix, 0) == 0) found.push_back(f);
    if (found.empty()) return nullptr;
    // The postfix runs from the first dot after the prefix in the first match: with prefix
    // "walk_", the name "walk_01.png" gives ".png". Without a dot it stays empty.
    std::string postfix;
    if (const auto dot = found.front()->name->find('.', prefix.size()); dot != std::string::npos)
        postfix = found.front()->name->substr(dot);
    QvFrame::sortFrames(found, prefix, postfix);
    return fromFrames(found);
}

QvTileFrames::Ptr QvTileFrames::combineTileFrames(const std::vector<Ptr>& grids, QvPoint* spacing,
                                                  QvPoint* border) {
    if (grids.empty()) return nullptr;
    // One missing grid refuses the whole combination instead of leaving its tiles out.
    for (const auto& g : grids)
        if (!g) return nullptr;
    const auto& first = grids.front();
    if (first->frames.empty() || !first->frames.front() || !first->frames.front()->sourceSize) return nullptr;
    // The first tile of the first grid sets the size used for all cells, so the grids should hold
    // tiles of that size.
    const int tw = runtime::toInt(first->frames.front()->sourceSize->x);
    const int th = runtime::toInt(first->frames.front()->sourceSize->y);
    const int sx = spacing ? runtime::toInt(spacing->x) : 0;
    const int sy = spacing ? runtime::toInt(spacing->y) : 0;
    const int bx = border ? runtime::toInt(border->x) : 0;
    const int by = border ? runtime::toInt(border->y) : 0;
    // Sizes in 64 bits (a border of 2^30, or a NaN one, overflows 32), checked against the
    // largest bitmap before they are used as ints.
    const long long bw = tw + 2LL * bx;
    const long long bh = th + 2LL * by;
    if (bw <= 0 || bh <= 0) return nullptr;
    // Sums the area of the bordered cells to shape a roughly square sheet. Two grids of 4 by 2
    // tiles of 16 without a border give 4096, whose root 64 makes 4 columns and then 4 rows.
    double area = 0;
    for (const auto& g : grids) area += static_cast<double>(bw) * g->numCols * g->numRows * bh;
    // Written as a negated test so that NaN is refused along with zero and negative areas.
    if (!(area > 0)) return nullptr;
    // A tile wider than the square root of the total area would give no column: keep one.
    const long long columns = std::max(1LL, static_cast<long long>(std::sqrt(area) / bw));
    // Rounds up so that a part-filled last row gets its place: 5 tiles of 16 give 2 columns, and
    // 1280 / 512 is 2.5, so 3 rows.
    const auto rows = static_cast<long long>(std::ceil(area / (static_cast<double>(bh) * columns * bw)));
    // Gaps lie between cells and not after the last: 4 columns of 16 with gaps of 2 make 64 + 6,
    // or 70.
    const long long width = bw * columns + sx * (columns - 1);
    const long long height = bh * rows + sy * (rows - 1);
    // Checked by the guarded bitmap constructor's limits before any allocation.
    if (width <= 0 || height <= 0 || width > kit::display::BitmapData::MAX_SIDE ||
        height > kit::display::BitmapData::MAX_SIDE)
        throw runtime::Error("Combined tile sheet of " + std::to_string(width) + " x " +
                             std::to_string(height) + " is too large");
    auto bitmap = std::make_shared<kit::display::BitmapData>(static_cast<int>(width),
                                                             static_cast<int>(height), true, 0);
    auto graphic = QvG::bitmap->add(bitmap);
    auto result = makeRegistered<QvTileFrames>(graphic.get(), QvPoint::get());
    result->region = QvRect::get(0, 0, width, height);
    result->tileSize = QvPoint::get(tw, th);
    result->tileSpacing = QvPoint::get(sx, sy);
    result->numCols = static_cast<int>(columns);
    result->numRows = static_cast<int>(rows);
    // Starts inside the first cell's border, so the cursor marks the tile itself and not its cell.
    kit::geom::Point cursor(bx, by);
    for (const auto& g : grids)
        for (const auto& frame : g->frames) {
            frame->paint(bitmap, &cursor, true);
            // Tiles are added without names, so equal names in different grids cannot make
            // addAtlasFrame skip one. The rectangle goes to the frame and the two points return to
            // their pools.
            result->addAtlasFrame(QvRect::get(cursor.x, cursor.y, tw, th), QvPoint::get(tw, th),
                                  QvPoint::get());
            cursor.x += bw + sx;
            // With a width of 70, tiles of 16 and gaps of 2, the cursor visits 0, 18, 36 and 54;
            // the next step, 72, is past the width and starts a new row.
            if (cursor.x >= width) {
                cursor.x = bx;
                cursor.y += bh + sy;
            }
        }
    // Has to follow the painting, because the edge pixels it repeats are not on the sheet before
    // then.
    util::QvBitmapDataUtil::copyBorderPixels(*bitmap, tw, th, sx, sy, bx, by, result->numCols,
                                             result->numRows);
    return result;
}

QvTileFrames::Ptr QvTileFrames::combineTileSets(const std::vector<system::QvGraphicAsset>& sources,
                                                QvPoint* size, QvPoint* spacing, QvPoint* border) {
    if (!size) return nullptr;
    std::vector<Ptr> grids;
    for (const auto& source : sources) {
        // Each source gets its own copy of the size, because a new grid adopts and rounds the
        // point it is given. The caller's size is left as it was.
        auto own = util::pooled(QvPoint::get(size->x, size->y));
        auto grid = fromRectangle(source, own.get());
        if (grid && grid->tileSize == own.get()) own.release();
        // A source that gives no grid is added as null on purpose: combineTileFrames then answers
        // null for the whole set.
        grids.push_back(grid);
    }
    return combineTileFrames(grids, spacing, border);
}

QvTileFrames::FramePtr QvTileFrames::getByTilePosition(int column, int row) const {
    // In a grid of 4 columns, column 1 of row 2 is index 9. The range check applies to the index
    // alone, so column 5 of row 0 answers the tile at column 1 of row 1.
    const long index = static_cast<long>(row) * numCols + column;
    if (index < 0 || index >= static_cast<long>(frames.size())) return nullptr;
    return frames[static_cast<std::size_t>(index)];
}

void QvTileFrames::destroy() {
    // Shared frames are the other collection's to destroy.
    if (sharesFrames_) frames.clear();
    // Must run after the list is emptied for shared frames, since the base destroys whatever
    // frames are still listed.
    QvFramesCollection::destroy();
    // The source frame is let go but not destroyed, as it belongs to the collection it came from.
    atlasFrame = nullptr;
    // Each pointer is nulled once its point is back in the pool, so a second destroy does not
    // return it again.
    for (QvPoint** p : {&tileSize, &tileSpacing}) {
        if (*p) (*p)->put();
        *p = nullptr;
    }
    if (region) region->put();
    region = nullptr;
}

}  // namespace quorvane::graphics::frames
