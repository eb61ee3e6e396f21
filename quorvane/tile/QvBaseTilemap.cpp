/*
 * Keeps a grid of tile numbers in one flat list, row after row, and does loading, auto-tiling,
 * cell lookup, tile writes, overlap tests and ray walks on it. The loaders set the grid's size and
 * list, then loadMapHelper rewrites the numbers and calls the drawing and tile-object steps that a
 * derived class supplies. A number read from the list picks a tile object, which cells with the
 * same number share, so a tile has to be oriented to a cell before its position is used. Line
 * searches and rays end in straightWalk, which visits cells in order until a predicate accepts
 * one.
 */
#include "quorvane/tile/QvBaseTilemap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "kit/display/BitmapData.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/path/QvPathSimplifier.h"
#include "quorvane/path/QvPathfinder.h"
#include "quorvane/system/QvAssets.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/tile/QvTile.h"
#include "quorvane/util/QvArrayUtil.h"
#include "quorvane/util/QvCollision.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "quorvane/util/QvPooled.h"
#include "quorvane/util/QvStringUtil.h"
#include "runtime/Class.h"
#include "runtime/Error.h"
#include "runtime/Std.h"

namespace quorvane::tile {

using math::QvPoint;
using math::QvRect;

namespace {

// One bit per hex digit, so sides combine by OR: 0x0101 is LEFT and UP together, and ANY is the
// four at once. They must agree with the bits in a tile's allowCollisions and in a ray edge's
// side, since both are tested against them.
constexpr int LEFT = 0x0001;
constexpr int RIGHT = 0x0010;
constexpr int UP = 0x0100;
constexpr int DOWN = 0x1000;
constexpr int ANY = 0x1111;

// A remainder by zero is undefined in C++, so a map without columns is reported as an error here.
// The sign follows a: mod(-1, 10) is -1, which leaves range checks on the index to the caller.
int mod(int a, int b) {
    if (b == 0) throw runtime::Error("Mod by 0 Error.");
    return a % b;
}

// Rounds toward zero, so divide(-1, 10) is 0 and a negative index would pass for row 0.
int divide(int a, int b) {
    if (b == 0) throw runtime::Error("Mod by 0 Error.");
    return a / b;
}

// Floored to an int; a value no int holds (a zero tile size, a point far away) lies off the grid.
int toCell(double value) {
    // Floored rather than cut: -0.25 becomes -1, off the grid, where a plain cast would make it
    // cell 0.
    const double cell = std::floor(value);
    // Written as a negated range test so that NaN, which fails both comparisons, also ends up as
    // -1.
    if (!(cell >= -2147483648.0 && cell <= 2147483647.0)) return -1;
    return static_cast<int>(cell);
}

// Unlike toCell, this pins values past the int range to its ends and turns NaN into 0, because
// casting such a double is undefined. Fractions are cut toward zero, so callers that need a floor
// or a ceiling apply it first.
int toIntClamped(double value) {
    if (std::isnan(value)) return 0;
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// The list holds the 47 neighbour sums autoTileFull can produce, in rising order, and the table
// stores how far each lies above its position. Sum 7 is at position 4, so its entry is 3; sum 255
// is at position 46, so its entry is 209. Reordering the list would renumber the tiles.
std::vector<int> makeOffsetTable() {
    static const int sums[] = {0,   1,   4,   5,   7,   16,  17,  20,  21,  23,  28,  29,  31,  64,  65,  68,
                               69,  71,  80,  81,  84,  85,  87,  92,  93,  95,  112, 113, 116, 117, 119, 124,
                               125, 127, 193, 197, 199, 209, 213, 215, 221, 223, 241, 245, 247, 253, 255};
    std::vector<int> table(256, 0);
    int position = 0;
    for (int sum : sums) table[static_cast<std::size_t>(sum)] = sum - position++;
    return table;
}

}  // namespace

QvRayEntry EDGE(int side) { return QvRayEdge{side}; }

QvRayResult STOPPED(int mapIndex, double x, double y, QvRayEntry entry) {
    return QvRayStopped{mapIndex, x, y, entry};
}

// Either frames or asset is filled: this constructor takes ready frames, those below take
// something an asset can be made from.
QvTileGraphic::QvTileGraphic(std::shared_ptr<graphics::frames::QvFramesCollection> frames)
    : frames(std::move(frames)) {}
QvTileGraphic::QvTileGraphic(system::QvGraphicAsset asset) : asset(std::move(asset)) {}
QvTileGraphic::QvTileGraphic(const char* id) : asset(id) {}
QvTileGraphic::QvTileGraphic(std::string id) : asset(std::move(id)) {}
QvTileGraphic::QvTileGraphic(const std::shared_ptr<graphics::QvGraphic>& graphic) : asset(graphic) {}
QvTileGraphic::QvTileGraphic(const std::shared_ptr<kit::display::BitmapData>& bitmap) : asset(bitmap) {}
QvTileGraphic::QvTileGraphic(const runtime::Class& bitmapClass) : asset(bitmapClass) {}

// Counts up or down depending on which end is larger. From 5 to 2 inclusive the step is -1 and the
// count is (2 - 5) * -1 + 1 = 4; equal ends give one step when inclusive and none otherwise. The
// difference is taken in 64 bits, as two ints far apart would overflow.
_QvBaseTilemap::AmbiIntIterator::AmbiIntIterator(int start, int end, bool inclusive)
    : start(start), step(start < end ? 1 : -1) {
    count = (static_cast<long long>(end) - start) * step + (inclusive ? 1 : 0);
}

const std::vector<int> QvBaseTilemap::offsetAutoTile = makeOffsetTable();
std::shared_ptr<path::QvDiagonalPathfinder> QvBaseTilemap::diagonalPathfinder =
    std::make_shared<path::QvDiagonalPathfinder>();

const runtime::Class& QvBaseTilemap::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<QvBaseTilemap>("quorvane.tile.QvBaseTilemap").parent<QvObject>().done();
    return c;
}
QV_REGISTER_CLASS(QvBaseTilemap)

QvBaseTilemap::QvBaseTilemap() = default;

QvBaseTilemap::~QvBaseTilemap() { util::QvDestroyUtil::put(_overlapsAtPoint); }

// The base init runs first, so the kind, immovable and moves values set here are the ones that
// stay. The overlap callbacks recognise a map by this kind.
void QvBaseTilemap::init(double x, double y, double width, double height) {
    QvObject::init(x, y, width, height);
    quorvaneType = TILEMAP_KIND;
    set_immovable(true);
    set_moves(false);
}

// Whatever put returns goes back into the field, because the destructor passes the field to put
// once more. The list is emptied too, so a lookup by index after this gives -1.
void QvBaseTilemap::destroy() {
    _data.clear();
    _overlapsAtPoint = static_cast<math::QvPoint*>(util::QvDestroyUtil::put(_overlapsAtPoint));
    QvObject::destroy();
}

// ---- abstract operations

void QvBaseTilemap::updateTile(int) { throw runtime::Error("updateTile must be implemented"); }
// These operations throw when they are reached. A load runs cacheGraphics, initTileObjects,
// computeDimensions and updateMap, so a map class needs those before it can load anything;
// updateTile and setDirty are needed once a cell is written with redraw.
void QvBaseTilemap::cacheGraphics(int, int, const QvTileGraphic&) {
    throw runtime::Error("cacheGraphics must be implemented");
}
void QvBaseTilemap::initTileObjects() { throw runtime::Error("initTileObjects must be implemented"); }
void QvBaseTilemap::updateMap() { throw runtime::Error("updateMap must be implemented"); }
void QvBaseTilemap::computeDimensions() { throw runtime::Error("computeDimensions must be implemented"); }
bool QvBaseTilemap::rayStep(QvPoint*, QvPoint*, QvPoint*, double) {
    throw runtime::Error("rayStep must be implemented?");
}
bool QvBaseTilemap::isOverlappingTile(QvObject*, const TileFilter&, QvPoint*) {
    throw runtime::Error("isOverlappingTile must be implemented");
}
bool QvBaseTilemap::forEachOverlappingTile(QvObject*, const TileFunction&, QvPoint*) {
    throw runtime::Error("forEachOverlappingTile must be implemented");
}
bool QvBaseTilemap::objectOverlapsTiles(QvObject*, const ProcessCallback&, QvPoint*, bool) {
    throw runtime::Error("objectOverlapsTiles must be implemented");
}
void QvBaseTilemap::setDirty(bool) { throw runtime::Error("setDirty must be implemented"); }
// The straight walks hand this result to their predicates, so with the base version a predicate
// sees null for each cell and tile tests find nothing.
QvTile* QvBaseTilemap::orientTile(QvTile*, int) { return nullptr; }

// With a null argument the rectangle is taken with QvRect::get, and the caller then holds it.
QvRect* QvBaseTilemap::getBounds(QvRect* bounds) {
    if (!bounds) bounds = QvRect::get();
    return bounds->set(x, y, get_width(), get_height());
}

// ---- loading

QvBaseTilemap* QvBaseTilemap::loadMapFromArray(const std::vector<int>& mapData, int width, int height,
                                               const QvTileGraphic& tileGraphic, int tileWidth,
                                               int tileHeight, std::optional<QvTilemapAutoTiling> autoTile,
                                               int startingIndex, int drawIndex, int collideIndex) {
    // The list may be shorter than the grid (cells past its end read as none), but cell arithmetic
    // (row × width + column) must stay inside 32 bits.
    const std::string size =
        "loadMapFromArray: a map of " + std::to_string(width) + " × " + std::to_string(height) + " tiles";
    // The checks come before the first assignment, so a refused size leaves the current map as it
    // is.
    if (width < 0 || height < 0) throw runtime::Error(size + " has a negative side");
    // The product is taken in 64 bits: 65536 × 65536 is 4294967296, which no 32-bit int holds.
    if (std::int64_t{width} * height > INT32_MAX)
        throw runtime::Error(size + " has more than " + std::to_string(INT32_MAX) + " cells");
    // totalTiles keeps the list's length as an int, so a longer list could not be counted.
    if (mapData.size() > static_cast<std::size_t>(INT32_MAX))
        throw runtime::Error("loadMapFromArray: a list of " + std::to_string(mapData.size()) +
                             " cells is longer than " + std::to_string(INT32_MAX));
    widthInTiles = width;
    heightInTiles = height;
    _data = mapData;
    loadMapHelper(tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
    return this;
}

// The first row's length becomes the width of the whole map. Cells are later found at row × width
// + column, so the other rows need the same length to line up.
QvBaseTilemap* QvBaseTilemap::loadMapFrom2DArray(const std::vector<std::vector<int>>& mapData,
                                                 const QvTileGraphic& tileGraphic, int tileWidth,
                                                 int tileHeight, std::optional<QvTilemapAutoTiling> autoTile,
                                                 int startingIndex, int drawIndex, int collideIndex) {
    // No rows: an empty map rather than a read of a missing first row.
    widthInTiles = mapData.empty() ? 0 : static_cast<int>(mapData.front().size());
    heightInTiles = static_cast<int>(mapData.size());
    _data = util::QvArrayUtil::flatten2DArray(mapData);
    loadMapHelper(tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
    return this;
}

QvBaseTilemap* QvBaseTilemap::loadMapFromCSV(const std::string& mapData, const QvTileGraphic& tileGraphic,
                                             int tileWidth, int tileHeight,
                                             std::optional<QvTilemapAutoTiling> autoTile, int startingIndex,
                                             int drawIndex, int collideIndex) {
    // The argument may be the map text itself or an asset's name. Where the asset front end knows
    // the name, that asset's text is used; if the read gives nothing, the argument is parsed as it
    // stands.
    std::string text = mapData;
    auto& assets = *QvG::assets;
    if (assets.exists && assets.exists(mapData, std::nullopt)) {
        if (auto found = assets.getTextUnsafe(mapData, true)) text = *found;
    }
    // Rows split at each line break, with the spaces and tabs around the break.
    std::vector<std::string> rows;
    {
        // Walks from break to break. Blank rows are not stored, so a line break at the end of the
        // text makes no extra row.
        std::size_t from = 0;
        bool afterBreak = false;
        const std::size_t n = text.size();
        while (from <= n) {
            std::size_t brk = text.find_first_of("\r\n", from);
            std::size_t stop = brk == std::string::npos ? n : brk;
            std::size_t first = from;
            // Space at the very start of the text is not next to a break, so it stays in the first
            // row; the same holds for space at the very end.
            if (afterBreak)
                while (first < stop && (text[first] == ' ' || text[first] == '\t')) ++first;
            std::size_t last = stop;
            if (brk != std::string::npos)
                while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
            if (last > first) rows.push_back(text.substr(first, last - first));
            if (brk == std::string::npos) break;
            // A carriage return followed by a line feed is stepped over as one break of two
            // characters.
            from = brk + ((text[brk] == '\r' && brk + 1 < n && text[brk + 1] == '\n') ? 2 : 1);
            afterBreak = true;
        }
    }
    // Parsed into a scratch list first: a bad cell leaves the loaded map as it was.
    std::vector<int> cells;
    int width = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string row = rows[r];
        // One comma at the end of a row is allowed: "1,2," has two columns, not a third, empty one
        // that would have to parse as a number.
        if (!row.empty() && row.back() == ',') row.pop_back();
        std::vector<std::string> columns;
        std::size_t from = 0;
        while (true) {
            const std::size_t comma = row.find(',', from);
            columns.push_back(
                row.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        // The first row settles the width. Splitting gives at least one column, so the width is no
        // longer 0 after it and later rows cannot change it.
        if (width == 0) width = static_cast<int>(columns.size());
        // Later rows are read to this width: extra columns are ignored, and a missing one is an
        // error just as a cell that is not a number is.
        for (int c = 0; c < width; ++c) {
            const bool present = static_cast<std::size_t>(c) < columns.size();
            const auto value =
                present ? runtime::Std::parseInt(columns[static_cast<std::size_t>(c)]) : std::optional<int>();
            if (!value) {
                // Row and column count from 0, and blank rows were dropped earlier, so the row
                // number can be lower than the line's place in the text.
                throw runtime::Error("String in row " + std::to_string(r) + ", column " + std::to_string(c) +
                                     " is not a valid integer: \"" +
                                     (present ? columns[static_cast<std::size_t>(c)] : std::string("null")) +
                                     "\"");
            }
            cells.push_back(*value);
        }
    }
    heightInTiles = static_cast<int>(rows.size());
    widthInTiles = width;
    _data = std::move(cells);
    loadMapHelper(tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
    return this;
}

QvBaseTilemap* QvBaseTilemap::loadMap32FromGraphic(const runtime::Dynamic& mapGraphic, int scale,
                                                   const std::vector<int>& colorMap,
                                                   const QvTileGraphic& tileGraphic, int tileWidth,
                                                   int tileHeight,
                                                   std::optional<QvTilemapAutoTiling> autoTile,
                                                   int startingIndex, int drawIndex, int collideIndex) {
    // The bitmap is turned into CSV text and takes the same way in as loadMapFromCSV, so the row
    // and cell rules there apply to it too.
    const auto bitmap = system::QvAssets::assertBitmapData(mapGraphic);
    const std::string csv = util::QvStringUtil::bitmapToCSVHelper(*bitmap, scale, colorMap, false);
    return loadMapFromCSV(csv, tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex,
                          collideIndex);
}

// The order matters. Auto-tiling needs the plain filled or empty cells; the custom remap takes the
// numbers auto-tiling produced; the random choice looks at the remapped numbers; graphics and tile
// objects come after the numbers have settled.
void QvBaseTilemap::loadMapHelper(const QvTileGraphic& tileGraphic, int tileWidth, int tileHeight,
                                  std::optional<QvTilemapAutoTiling> autoTile, int startingIndex,
                                  int drawIndex, int collideIndex) {
    // Negative numbers become 0, so the later steps can treat 0 as the one empty value.
    for (int& cell : _data)
        if (cell < 0) cell = 0;
    totalTiles = static_cast<int>(_data.size());
    if (!autoTile || *autoTile == QvTilemapAutoTiling::OFF) {
        auto_ = QvTilemapAutoTiling::OFF;
        _startingIndex = std::max(0, startingIndex);
        _drawIndex = drawIndex;
        _collideIndex = collideIndex;
    } else {
        auto_ = *autoTile;
        // Auto-tiled walls are numbered from 1 and 0 is empty, so the three indices passed in give
        // way to 1.
        _startingIndex = _drawIndex = _collideIndex = 1;
        // Cells can be renumbered in place: a filled cell gets at least 1 and an empty one stays
        // 0, so cells handled later still see the same filled pattern. The this-> is needed
        // because the parameter hides the method.
        for (int i = 0; i < totalTiles; ++i) this->autoTile(i);
    }
    if (customTileRemap) applyCustomRemap();
    randomizeIndices();
    cacheGraphics(tileWidth, tileHeight, tileGraphic);
    postGraphicLoad();
}

// Runs after cacheGraphics during a load. The tile objects are set up before the map is measured,
// and the map is refreshed last.
void QvBaseTilemap::postGraphicLoad() {
    initTileObjects();
    computeDimensions();
    updateMap();
}

// Stores the mappings without touching the current cells; loadMapHelper reads them, so they have
// to be set before the load they should affect. An empty argument clears what an earlier call
// stored.
void QvBaseTilemap::setCustomTileMappings(std::optional<std::vector<int>> mappings,
                                          std::optional<std::vector<int>> randomIndices,
                                          std::optional<std::vector<std::vector<int>>> randomChoices,
                                          RandomFunction randomLambda) {
    customTileRemap = std::move(mappings);
    _randomIndices = std::move(randomIndices);
    _randomChoices = std::move(randomChoices);
    _randomLambda = std::move(randomLambda);
    // Indices pair with choices by position, so random indices without choices would have nothing
    // to draw from.
    if (_randomIndices && (!_randomChoices || _randomChoices->empty())) {
        throw runtime::Error(
            "You must provide valid 'randomChoices' if you wish to randomize tilemap indices, please read "
            "documentation of 'setCustomTileMappings' function.");
    }
}

void QvBaseTilemap::applyCustomRemap() {
    if (!customTileRemap) return;
    const auto& remap = *customTileRemap;
    for (int i = 0; i < totalTiles && i < static_cast<int>(_data.size()); ++i) {
        const int v = _data[static_cast<std::size_t>(i)];
        // The cell's number is a position in the remap list. With a list of 0, 5, 9, a cell of 1
        // becomes 5 and a cell of 2 becomes 9, while a 3 lies past the list and keeps its value.
        if (v < static_cast<int>(remap.size())) _data[static_cast<std::size_t>(i)] = v < 0 ? 0 : remap[v];
    }
}

void QvBaseTilemap::randomizeIndices() {
    if (!_randomIndices) return;
    const auto& indices = *_randomIndices;
    for (int i = 0; i < totalTiles && i < static_cast<int>(_data.size()); ++i) {
        const int old = _data[static_cast<std::size_t>(i)];
        int value = old;
        for (std::size_t j = 0; j < indices.size(); ++j) {
            // Compared with the old value, not the one just drawn, so a drawn tile is not replaced
            // again in the same pass. If an index is listed twice, both listings draw and the last
            // one with choices wins.
            if (old != indices[j]) continue;
            // A listed index without its choices keeps its value.
            if (!_randomChoices || j >= _randomChoices->size()) continue;
            const auto& choices = (*_randomChoices)[j];
            const double r = _randomLambda ? _randomLambda() : QvG::random->float_();
            // With 3 choices and r = 0.7 the product is 2.1, so choice 2 is taken. An r of 1 gives
            // position 3, past the end, and the cell becomes 0, as it does when the list of
            // choices is empty.
            const int k = toIntClamped(static_cast<double>(choices.size()) * r);
            value =
                (k >= 0 && k < static_cast<int>(choices.size())) ? choices[static_cast<std::size_t>(k)] : 0;
        }
        _data[static_cast<std::size_t>(i)] = value;
    }
}

// ---- auto-tiling

void QvBaseTilemap::autoTile(int index) {
    // Empty cells and indices off the list are left alone, so callers can pass cells without
    // looking at them first.
    if (index < 0 || index >= static_cast<int>(_data.size()) || _data[static_cast<std::size_t>(index)] == 0)
        return;
    if (auto_ == QvTilemapAutoTiling::FULL) {
        autoTileFull(index);
        return;
    }
    // Neighbours are summed in 64 bits: a map one row of INT32_MAX tiles wide is within the tile
    // count's limit, and its index + width is not.
    const std::int64_t size = static_cast<std::int64_t>(_data.size());
    // An index off the list counts as empty here; the map's edges are handled by the tests next to
    // the calls.
    auto filled = [&](std::int64_t i) { return i >= 0 && i < size && _data[static_cast<std::size_t>(i)] > 0; };
    _data[static_cast<std::size_t>(index)] = 0;
    const std::int64_t at = index, w = widthInTiles, total = totalTiles;
    const int column = mod(index, widthInTiles);
    int value = 0;
    // Sides weigh 1, 2, 4 and 8 for up, right, down and left, and a side past the map's edge
    // counts as filled. An inner cell with walls above and to the right alone gets 1 + 2 = 3,
    // stored as tile 4.
    if (at - w < 0 || filled(at - w)) value += 1;
    if (column >= w - 1 || filled(at + 1)) value += 2;
    if (at + w >= total || filled(at + w)) value += 4;
    if (column <= 0 || filled(at - 1)) value += 8;
    // With its four sides filled, an ALT cell is checked for an open corner. The tests run in turn
    // and a later one overwrites an earlier one: with both the bottom-left and the top-right
    // corner open, value ends as 4, stored as 5.
    if (auto_ == QvTilemapAutoTiling::ALT && value == 15) {
        if (column > 0 && at + w < total && !filled(at + w - 1)) value = 1;
        if (column > 0 && at - w >= 0 && !filled(at - w - 1)) value = 2;
        if (column < w - 1 && at - w >= 0 && !filled(at - w + 1)) value = 4;
        if (column < w - 1 && at + w < total && !filled(at + w + 1)) value = 8;
    }
    // The sum runs from 0 to 15, so the stored number runs from 1 to 16 and a wall cannot turn
    // into the empty 0.
    _data[static_cast<std::size_t>(index)] = value + 1;
}

// The eight-neighbour form of autoTile, which calls it after checking that the index is in the
// list and the cell is filled. Neither is tested again here.
void QvBaseTilemap::autoTileFull(int index) {
    const std::int64_t size = static_cast<std::int64_t>(_data.size());
    auto filled = [&](std::int64_t i) { return i >= 0 && i < size && _data[static_cast<std::size_t>(i)] > 0; };
    _data[static_cast<std::size_t>(index)] = 0;
    const std::int64_t at = index, w = widthInTiles;
    const int column = mod(index, widthInTiles);
    const bool top = at - w < 0, bottom = at + w >= totalTiles;
    const bool leftEdge = column <= 0, rightEdge = column >= w - 1;
    const bool up = top || filled(at - w);
    const bool right = rightEdge || filled(at + 1);
    const bool down = bottom || filled(at + w);
    const bool left = leftEdge || filled(at - 1);
    // A corner past the map's edge counts as filled, like the sides, so a wall at the border is
    // numbered as if it went on outside.
    const bool upRight = top || rightEdge || filled(at - w + 1);
    const bool downRight = bottom || rightEdge || filled(at + w + 1);
    const bool downLeft = bottom || leftEdge || filled(at + w - 1);
    const bool upLeft = top || leftEdge || filled(at - w - 1);
    int sum = 0;
    if (up) sum += 1;
    // Weights double clockwise from the top. A corner counts only between two filled sides, which
    // brings the 256 combinations down to the 47 in the offset table.
    if (up && upRight && right) sum += 2;
    if (right) sum += 4;
    if (right && downRight && down) sum += 8;
    if (down) sum += 16;
    if (down && downLeft && left) sum += 32;
    if (left) sum += 64;
    if (left && upLeft && up) sum += 128;
    // The table turns the sparse sums into consecutive numbers. Up, upper right and right filled
    // give 1 + 2 + 4 = 7, and 7 - 3 + 1 = 5; a cell standing alone gets 1 and a fully surrounded
    // one 255 - 209 + 1 = 47.
    _data[static_cast<std::size_t>(index)] = sum - offsetAutoTile[static_cast<std::size_t>(sum)] + 1;
}

// With auto-tiling off the numbers are the map's own tiles, and autoTile would overwrite them with
// wall numbers.
void QvBaseTilemap::applyAutoTile() {
    if (auto_ == QvTilemapAutoTiling::OFF) return;
    for (int i = 0; i < totalTiles; ++i) autoTile(i);
}

// A wall's number depends on its neighbours, so a change in one cell means renumbering the block
// of 3 × 3 around it, the cell itself included.
void QvBaseTilemap::updateTileWithAutoTile(int index) {
    const int row = divide(index, widthInTiles);
    const int column = mod(index, widthInTiles);
    // 64 bits again: the column right of the last one of a row INT32_MAX wide is not an int.
    for (std::int64_t r = row - 1; r <= row + 1; ++r) {
        for (std::int64_t c = column - 1; c <= column + 1; ++c) {
            // Without the column test, the left neighbour of column 0 would turn out to be the
            // last cell of the row above.
            if (c < 0 || c >= widthInTiles || r < 0 || r >= heightInTiles) continue;
            const int j = static_cast<int>(c + r * widthInTiles);
            autoTile(j);
            // updateTile is given the tile number now in the cell, not the cell's index.
            updateTile(getTileByIndex(j));
        }
    }
}

// ---- locating cells

int QvBaseTilemap::getColumnAt(double worldX, bool bind) const {
    // With 16-wide tiles and the map at x 100, a worldX of 140 gives 40 / 16 = 2.5 and so column
    // 2. Without bind the result may lie off the map on either side.
    int result = toCell((worldX - x) / getTileWidth());
    if (bind) result = result < 0 ? 0 : (result >= widthInTiles ? widthInTiles - 1 : result);
    return result;
}

int QvBaseTilemap::getRowAt(double worldY, bool bind) const {
    int result = toCell((worldY - y) / getTileHeight());
    if (bind) result = result < 0 ? 0 : (result >= heightInTiles ? heightInTiles - 1 : result);
    return result;
}

bool QvBaseTilemap::columnExistsAt(double worldX) const {
    const int c = getColumnAt(worldX);
    return c >= 0 && c < widthInTiles;
}

bool QvBaseTilemap::rowExistsAt(double worldY) const {
    const int r = getRowAt(worldY);
    return r >= 0 && r < heightInTiles;
}

bool QvBaseTilemap::tileExistsAt(double worldX, double worldY) const {
    return columnExistsAt(worldX) && rowExistsAt(worldY);
}

// Gives -1 for a point off the map, which getTileByIndex and setTileHelper both recognise, so the
// result can be passed on untested.
int QvBaseTilemap::getMapIndexAt(double worldX, double worldY) const {
    const int c = getColumnAt(worldX), r = getRowAt(worldY);
    if (c < 0 || c >= widthInTiles || r < 0 || r >= heightInTiles) return -1;
    return r * widthInTiles + c;
}

int QvBaseTilemap::getTileIndexByCoords(QvPoint* point) const { return getMapIndexAt(point->x, point->y); }

int QvBaseTilemap::getColumn(int mapIndex) const { return mod(mapIndex, widthInTiles); }

int QvBaseTilemap::getRow(int mapIndex) const { return divide(mapIndex, widthInTiles); }

// Columns outside the map are accepted. The ray code relies on this: column + 1 gives the right
// edge of a column, even of the last one.
double QvBaseTilemap::getColumnPos(int column, bool midpoint) const {
    return x + column * getTileWidth() + (midpoint ? getTileWidth() * 0.5 : 0);
}

double QvBaseTilemap::getRowPos(int row, bool midpoint) const {
    return y + row * getTileHeight() + (midpoint ? getTileHeight() * 0.5 : 0);
}

double QvBaseTilemap::getColumnPosAt(double worldX, bool midpoint) const {
    return getColumnPos(getColumnAt(worldX), midpoint);
}

double QvBaseTilemap::getRowPosAt(double worldY, bool midpoint) const {
    return getRowPos(getRowAt(worldY), midpoint);
}

// Gives the corner or the middle of the cell under the point, including cells off the map. Without
// a result point one is taken with QvPoint::get for the caller to hold.
QvPoint* QvBaseTilemap::getTilePosAt(double worldX, double worldY, bool midpoint, QvPoint* result) const {
    if (!result) result = QvPoint::get();
    result->set(getColumnPos(getColumnAt(worldX), midpoint), getRowPos(getRowAt(worldY), midpoint));
    return result;
}

// Null for an index off the list. The column is computed before that test, so a map without
// columns throws whatever the index.
QvPoint* QvBaseTilemap::getTileCoordsByIndex(int mapIndex, bool midpoint) const {
    const int column = mod(mapIndex, widthInTiles);
    if (mapIndex < 0 || mapIndex >= static_cast<int>(_data.size())) return nullptr;
    return QvPoint::get(getColumnPos(column, midpoint), getRowPos(mapIndex / widthInTiles, midpoint));
}

// ---- reading cells

int QvBaseTilemap::getTileByIndex(int mapIndex) const {
    // -1 marks a place off the list, as opposed to 0, an empty cell. tileObject turns it into
    // null, so the two calls can be chained without a test between them.
    if (mapIndex < 0 || mapIndex >= static_cast<int>(_data.size())) return -1;
    return _data[static_cast<std::size_t>(mapIndex)];
}

int QvBaseTilemap::getTile(int column, int row) const {
    // Column and row are tested before the index is formed: in a map 10 wide, column 12 of row 0
    // would read cell 12, which is column 2 of row 1.
    if (column < 0 || column >= widthInTiles || row < 0 || row >= heightInTiles) return -1;
    return getTileByIndex(row * widthInTiles + column);
}

int QvBaseTilemap::getTileIndexAt(double worldX, double worldY) const {
    return getTileByIndex(getMapIndexAt(worldX, worldY));
}

std::vector<int> QvBaseTilemap::getAllMapIndices(int tileIndex) const {
    std::vector<int> found;
    for (std::size_t i = 0; i < _data.size(); ++i)
        if (_data[i] == tileIndex) found.push_back(static_cast<int>(i));
    return found;
}

// Differs from getAllMapIndices in the empty case alone: nullopt instead of an empty list.
std::optional<std::vector<int>> QvBaseTilemap::getTileInstances(int tileIndex) const {
    auto found = getAllMapIndices(tileIndex);
    if (found.empty()) return std::nullopt;
    return found;
}

// An empty function is reported at the first matching cell, so it goes unnoticed when the tile
// does not occur. The list is read as the walk goes, so cells further on that the function changes
// are seen with their new numbers.
void QvBaseTilemap::forEachMapIndex(int tileIndex, const runtime::Callback<void(int)>& function) const {
    for (std::size_t i = 0; i < _data.size(); ++i) {
        if (_data[i] != tileIndex) continue;
        if (!function) throw runtime::Error("Null Function Pointer");
        function(static_cast<int>(i));
    }
}

// The points come from QvPoint::get, one per matching cell, and pass to the caller.
QvBaseTilemap::PointList QvBaseTilemap::getAllTilePos(int tileIndex, bool midpoint) const {
    PointList points;
    for (int i : getAllMapIndices(tileIndex))
        points.push_back(QvPoint::get(getColumnPos(mod(i, widthInTiles), midpoint),
                                      getRowPos(i / widthInTiles, midpoint)));
    return points;
}

// Null for a number without an entry, and an entry may itself be null. The pointer is borrowed:
// _tileObjects goes on holding the tile.
QvTile* QvBaseTilemap::tileObject(int tileIndex) const {
    if (tileIndex < 0 || tileIndex >= static_cast<int>(_tileObjects.size())) return nullptr;
    return _tileObjects[static_cast<std::size_t>(tileIndex)].get();
}

int QvBaseTilemap::getTileCollisions(int mapIndex) const {
    // A value without a tile object collides nowhere.
    const QvTile* tile = tileObject(getTileByIndex(mapIndex));
    return tile ? tile->allowCollisions : 0;
}

std::vector<int> QvBaseTilemap::getData(bool simple) const {
    if (!simple) return _data;
    std::vector<int> result(_data.size(), 0);
    for (std::size_t i = 0; i < _data.size(); ++i) {
        const QvTile* tile = tileObject(_data[i]);
        // One solid side is enough for a 1, so a platform solid from above alone counts the same
        // as a full block; cells without a tile object give 0.
        result[i] = (tile && (tile->allowCollisions & ANY) != 0) ? 1 : 0;
    }
    return result;
}

// ---- writing cells

bool QvBaseTilemap::setTileHelper(int mapIndex, int tileIndex, bool redraw) {
    if (mapIndex < 0 || mapIndex >= static_cast<int>(_data.size())) return false;
    _data[static_cast<std::size_t>(mapIndex)] = tileIndex;
    // Without redraw the number is stored and nothing else happens, auto-tiling included, so a
    // caller changing many cells this way has to refresh the map afterwards.
    if (!redraw) return true;
    setDirty(true);
    if (auto_ != QvTilemapAutoTiling::OFF) {
        // Under auto-tiling the number just stored matters only as filled or empty: a 5 is
        // replaced at once by the wall number its neighbours call for, and filled neighbours are
        // renumbered too.
        updateTileWithAutoTile(mapIndex);
    } else {
        updateTile(_data[static_cast<std::size_t>(mapIndex)]);
    }
    return true;
}

bool QvBaseTilemap::setTileByIndex(int mapIndex, int tileIndex, bool redraw) {
    return setTileHelper(mapIndex, tileIndex, redraw);
}

bool QvBaseTilemap::setTile(int column, int row, int tileIndex, bool redraw) {
    const bool inside = column >= 0 && column < widthInTiles && row >= 0 && row < heightInTiles;
    // A cell outside is sent on as -1, which the helper refuses with false; the bare sum could
    // name a cell in another row.
    return setTileHelper(inside ? row * widthInTiles + column : -1, tileIndex, redraw);
}

bool QvBaseTilemap::setTileIndexAt(double worldX, double worldY, int tileIndex, bool redraw) {
    return setTileHelper(getMapIndexAt(worldX, worldY), tileIndex, redraw);
}

void QvBaseTilemap::setTileProperties(int tileIndex, int allowCollisions, const TileCallback& callback,
                                      const runtime::Class* filter, std::optional<int> range) {
    // A missing range or one below 1 means a single tile. Tile 3 with range 4 covers 3 to 6, so
    // end is 7 and at least 7 tile objects are required.
    const int count = (!range || *range < 1) ? 1 : *range;
    // In 64 bits: a range up to INT_MAX from any first index would wrap past every tile count.
    const long long end = static_cast<long long>(tileIndex) + count;
    const std::string rangeText = count == 1
                                      ? "tile " + std::to_string(tileIndex)
                                      : "tiles " + std::to_string(tileIndex) + "-" + std::to_string(end - 1);
    auto& log = *QvG::log;
    // The checks log and return before the first tile is touched, so a range that reaches too far
    // changes nothing, not even the tiles that do exist.
    if (_tileObjects.empty()) {
        log.error("Cannot setTileProperties of " + rangeText +
                  " when tilemap does not contain any tiles. This may be due to an invalid graphic.");
        return;
    }
    if (static_cast<long long>(_tileObjects.size()) < end) {
        log.error("Cannot setTileProperties of " + rangeText + " when there are only " +
                  std::to_string(_tileObjects.size()) + " tiles.");
        return;
    }
    // A negative first index would read tile objects that do not exist.
    if (tileIndex < 0) {
        log.error("Cannot setTileProperties of " + rangeText + ": tile indices start at 0.");
        return;
    }
    for (long long t = tileIndex; t < end; ++t) {
        QvTile* tile = _tileObjects[static_cast<std::size_t>(t)].get();
        if (!tile) continue;
        // The three settings are written together, so a call meant to change collisions alone also
        // replaces the tile's callback and filter.
        tile->set_allowCollisions(allowCollisions);
        tile->callbackFunction = callback;
        tile->filter = filter;
    }
}

// ---- path finding

path::QvDiagonalPathfinder* QvBaseTilemap::getDiagonalPathfinder(int diagonalPolicy) {
    // The pathfinder is a single static object and the policy is written into it on each call. The
    // returned pointer has this policy only until the next call, from this map or another, so it
    // should be used at once.
    diagonalPathfinder->diagonalPolicy = diagonalPolicy;
    return diagonalPathfinder.get();
}

std::shared_ptr<QvBaseTilemap::PointList> QvBaseTilemap::findPath(QvPoint* start, QvPoint* end) {
    return findPath(start, end, std::nullopt);
}

std::shared_ptr<QvBaseTilemap::PointList> QvBaseTilemap::findPath(
    QvPoint* start, QvPoint* end, const std::optional<path::QvPathSimplifier>& simplifier,
    int diagonalPolicy) {
    // An empty simplifier means LINE here, not an unsimplified path.
    return getDiagonalPathfinder(diagonalPolicy)
        ->findPath(this, start, end, simplifier ? simplifier : std::optional(path::QvPathSimplifier::LINE));
}

std::shared_ptr<QvBaseTilemap::PointList> QvBaseTilemap::findPathCustom(path::QvTypedPathfinder& pathfinder,
                                                                        QvPoint* start, QvPoint* end) {
    return findPathCustom(pathfinder, start, end, std::nullopt);
}

std::shared_ptr<QvBaseTilemap::PointList> QvBaseTilemap::findPathCustom(
    path::QvTypedPathfinder& pathfinder, QvPoint* start, QvPoint* end,
    const std::optional<path::QvPathSimplifier>& simplifier) {
    // The caller's pathfinder is used with whatever policy it holds; the shared diagonal one is
    // not involved.
    return pathfinder.findPath(this, start, end,
                               simplifier ? simplifier : std::optional(path::QvPathSimplifier::LINE));
}

std::shared_ptr<path::QvTypedPathfinderData> QvBaseTilemap::computePathData(int startIndex, int endIndex,
                                                                            int diagonalPolicy,
                                                                            bool stopAtEnd) {
    auto* finder = getDiagonalPathfinder(diagonalPolicy);
    // createData is a stored function that can be unset, so it is tested first. It builds the
    // record for this map and the two indices, and compute then works on that record and gives
    // back the finished data.
    if (!finder->createData) throw runtime::Error("Null Function Pointer");
    auto data = finder->createData(this, startIndex, endIndex);
    return finder->compute(data, stopAtEnd);
}

std::optional<std::vector<int>> QvBaseTilemap::computePathDistance(int startIndex, int endIndex,
                                                                   int diagonalPolicy, bool stopAtEnd) {
    auto data = computePathData(startIndex, endIndex, diagonalPolicy, stopAtEnd);
    // Null data is passed on as nullopt; otherwise the caller gets its own copy of the distances.
    if (!data) return std::nullopt;
    return data->distances;
}

// ---- overlap and collision

bool QvBaseTilemap::forEachOverlappingTileHelper(QvObject* object, const TileStep* filter, QvPoint* position,
                                                 bool stopAtFirstResult) {
    // A given position takes the place of the map's own, which tests the map as if it stood there.
    // The numbers are read out before putWeak, since a released point may be handed out and
    // overwritten.
    double px = x, py = y;
    if (position) {
        px = position->x;
        py = position->y;
        position->putWeak();
    }
    const double sw = getTileWidth(), sh = getTileHeight();
    // Limits a cell to 0..hi, where hi is the column or row count, because the end cells are
    // exclusive. An object wholly past the right edge gets W for both ends, so no column is
    // visited.
    auto clampTo = [](double v, int hi) {
        const int i = toIntClamped(v);
        return i < 0 ? 0 : (i > hi ? hi : i);
    };
    const int W = widthInTiles, H = heightInTiles;
    // Floor for the first cell and ceiling for the end take in partly covered cells. With 8-wide
    // tiles and the map at 0, an object at x 20 and 10 wide gives floor(2.5) = 2 and ceil(3.75) =
    // 4, so columns 2 and 3.
    const int firstColumn = clampTo(std::floor((object->x - px) / sw), W);
    const int firstRow = clampTo(std::floor((object->y - py) / sh), H);
    const int endColumn = clampTo(std::ceil((object->x + object->get_width() - px) / sw), W);
    const int endRow = clampTo(std::ceil((object->y + object->get_height() - py) / sh), H);
    bool result = false;
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            QvTile* tile = tileObject(getTileByIndex(row * W + column));
            if (!tile) continue;
            if (!tile->orientAt) throw runtime::Error("Null Function Pointer");
            // Must come before overlapsObject, which would otherwise test the tile where an
            // earlier cell with the same number left it.
            tile->orientAt(px, py, column, row);
            if (!tile->overlapsObject) throw runtime::Error("Null Function Pointer");
            // The filter runs after the overlap test, so its side effects are confined to tiles
            // the object overlaps. A null filter accepts the tile.
            if (tile->overlapsObject(object) && (!filter || (*filter)(tile))) {
                if (stopAtFirstResult) return true;
                result = true;
            }
        }
    }
    return result;
}

bool QvBaseTilemap::objectOverlapsTilesHelper(QvObject*, const PairStep*, QvPoint*, bool) {
    throw runtime::Error("objectOverlapsTiles must be implemented");
}

bool QvBaseTilemap::collideWithTiles(QvObject* object, const PairStep* callback, QvPoint* position,
                                     bool isCollision) {
    bool result = false;
    // Order for an overlapping tile: the collision test, the pair callback, which can refuse it,
    // the tile's own callback, then the onCollide signal. The return value does not end the walk,
    // as the helper is called with stopAtFirstResult false; result records whether a tile got
    // through.
    auto step = [&](QvTile* tile) {
        if (isCollision && (tile->allowCollisions & ANY) == 0) return true;
        if (callback && !(*callback)(tile, object)) return true;
        if (tile->callbackFunction) tile->callbackFunction(tile, object);
        // Tested again because the callbacks may have changed the tile's allowCollisions, and a
        // tile opened that way must not send the signal.
        if (isCollision && (tile->allowCollisions & ANY) == 0) return true;
        tile->onCollide->dispatch(tile, object);
        result = true;
        return true;
    };
    const TileStep filter(step);
    forEachOverlappingTileHelper(object, &filter, position, false);
    return result;
}

bool QvBaseTilemap::overlapsWithCallback(QvObject* object,
                                         const std::function<bool(QvObject*, QvObject*)>& callback,
                                         bool flipCallbackParams, QvPoint* position) {
    // Hands the callback the tile first, or the object first when flipped. It captures by
    // reference, so it is good for this call alone.
    auto wrapper = [&](QvTile* tile, QvObject* other) {
        if (!callback) throw runtime::Error("Null Function Pointer");
        return flipCallbackParams ? callback(other, tile) : callback(tile, other);
    };
    const PairStep step(wrapper);
    return objectOverlapsTilesHelper(object, &step, position, true);
}

bool QvBaseTilemap::overlaps(QvBasic* objectOrGroup, bool inScreenSpace, QvCamera* camera) {
    if (auto* group = group::QvTypedGroupBase::resolveGroup(objectOrGroup)) {
        // Members go through tilemapOverlapsCallback, which comes back here for a member that is
        // itself a group, so nested groups are searched down to their objects.
        return group->any(
            [&](QvBasic* member) { return tilemapOverlapsCallback(member, 0, 0, inScreenSpace, camera); });
    }
    return tilemapOverlapsCallback(objectOrGroup);
}

bool QvBaseTilemap::tilemapOverlapsCallback(QvBasic* objectOrGroup, double, double, bool inScreenSpace,
                                            QvCamera* camera) {
    if (!objectOrGroup) return false;
    // Another tilemap is tested as an object with a box. If the cast fails, the code goes on to
    // the group test below.
    if (objectOrGroup->quorvaneType == OBJECT_KIND || objectOrGroup->quorvaneType == TILEMAP_KIND) {
        if (auto* object = dynamic_cast<QvObject*>(objectOrGroup)) return objectOverlapsTiles(object);
    }
    // Only groups go further down; a plain basic object has no box to test.
    if (!group::QvTypedGroupBase::resolveGroup(objectOrGroup)) return false;
    return overlaps(objectOrGroup, inScreenSpace, camera);
}

bool QvBaseTilemap::overlapsAt(double atX, double atY, QvBasic* objectOrGroup, bool inScreenSpace,
                               QvCamera* camera) {
    if (auto* group = group::QvTypedGroupBase::resolveGroup(objectOrGroup)) {
        // The same descent through nested groups as in overlaps, with the position to test at
        // carried down to the members.
        return group->any([&](QvBasic* member) {
            return tilemapOverlapsAtCallback(member, atX, atY, inScreenSpace, camera);
        });
    }
    return tilemapOverlapsAtCallback(objectOrGroup, atX, atY, inScreenSpace, camera);
}

bool QvBaseTilemap::tilemapOverlapsAtCallback(QvBasic* objectOrGroup, double atX, double atY,
                                              bool inScreenSpace, QvCamera* camera) {
    if (!objectOrGroup) return false;
    if (objectOrGroup->quorvaneType == OBJECT_KIND || objectOrGroup->quorvaneType == TILEMAP_KIND) {
        if (auto* object = dynamic_cast<QvObject*>(objectOrGroup)) {
            // Taken on first use and kept, so repeated tests do not take a point each time. It is
            // rewritten before each test, and destroy and the destructor hand it back.
            if (!_overlapsAtPoint) _overlapsAtPoint = QvPoint::get();
            _overlapsAtPoint->set(atX, atY);
            return objectOverlapsTiles(object, {}, _overlapsAtPoint);
        }
    }
    if (!group::QvTypedGroupBase::resolveGroup(objectOrGroup)) return false;
    return overlapsAt(atX, atY, objectOrGroup, inScreenSpace, camera);
}

bool QvBaseTilemap::overlapsPoint(QvPoint* point, bool inScreenSpace, QvCamera* camera) {
    if (!inScreenSpace) return tileAtPointAllowsCollisions(point);
    // Keeps the default camera alive while the raw pointer is in use. There may be no such camera,
    // and then the point is tested unshifted.
    std::shared_ptr<QvCamera> holder;
    if (!camera) {
        holder = getDefaultCamera();
        camera = holder.get();
    }
    if (camera) point->set(point->x - camera->scroll->x, point->y - camera->scroll->y);
    const bool result = tileAtPointAllowsCollisions(point);
    point->putWeak();
    return result;
}

bool QvBaseTilemap::tileAtPointAllowsCollisions(QvPoint* point) const {
    const int column = getColumnAt(point->x), row = getRowAt(point->y);
    if (column < 0 || column >= widthInTiles || row < 0 || row >= heightInTiles) return false;
    const QvTile* tile = tileObject(getTileByIndex(row * widthInTiles + column));
    // One solid side is enough, since a point has no direction of travel to compare with the
    // sides.
    return tile && (tile->allowCollisions & ANY) != 0;
}

// ---- rays and line walks

double QvBaseTilemap::ambiClamp(double value, double a, double b) {
    // std::clamp needs its bounds in rising order, and a and b come either way round: for an
    // upward ray entryY is the larger of the two.
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

QvBaseTilemap::RayPredicate QvBaseTilemap::checkRayDirHelper(QvPoint* start, QvPoint* end,
                                                             bool checkDirection) {
    if (!checkDirection) {
        // With directions ignored, a tile with at least one solid side stops the ray; a null tile
        // lets it through.
        return RayPredicate(
            [](int, QvTile* tile, const QvRayEntry&) { return tile && (tile->allowCollisions & ANY) != 0; });
    }
    // The numbers are copied into the predicate because lineWalk releases weak start and end
    // points before it calls it.
    const double sx = start->x, sy = start->y, ex = end->x, ey = end->y;
    return RayPredicate([sx, sy, ex, ey](int, QvTile* tile, const QvRayEntry& entry) {
        if (!tile) return false;
        const int dirs = tile->allowCollisions;
        // The side the ray came in by has to be solid. A tile with UP alone stops a ray from above
        // and lets one from below through.
        if (const auto* edge = std::get_if<QvRayEdge>(&entry)) return (dirs & edge->side) == edge->side;
        // The ray began in this tile, so no edge was crossed. It is stopped if the tile is solid
        // on all four sides or has a solid side facing the travel: moving right (ex > sx) meets
        // LEFT.
        return dirs == ANY || ((dirs & LEFT) && ex > sx) || ((dirs & RIGHT) && sx > ex) ||
               ((dirs & UP) && ey > sy) || ((dirs & DOWN) && sy > ey);
    });
}

// True means that nothing stopped the ray. The result point is written only when something did, so
// after true it still holds what the caller put there.
bool QvBaseTilemap::ray(QvPoint* start, QvPoint* end, QvPoint* result) {
    const auto outcome = lineWalk(start, end, [](int, QvTile* tile, const QvRayEntry&) {
        return tile && (tile->allowCollisions & ANY) != 0;
    });
    if (const auto* stopped = std::get_if<QvRayStopped>(&outcome)) {
        if (result) result->set(stopped->x, stopped->y);
        return false;
    }
    return true;
}

QvRayResult QvBaseTilemap::rayAdvanced(QvPoint* start, QvPoint* end, bool checkDirection) {
    return findInRay(start, end, checkRayDirHelper(start, end, checkDirection));
}

// The test for an empty predicate sits inside the walk, so a ray that misses the map ends without
// an error.
QvRayResult QvBaseTilemap::findInRay(QvPoint* start, QvPoint* end, const RayPredicate& predicate) {
    return lineWalk(start, end, [&predicate](int index, QvTile* tile, const QvRayEntry& entry) {
        if (!predicate) throw runtime::Error("Null Function Pointer");
        return predicate(index, tile, entry);
    });
}

int QvBaseTilemap::findIndexInRay(QvPoint* start, QvPoint* end, const RayPredicate& predicate) {
    const auto outcome = findInRay(start, end, predicate);
    if (const auto* stopped = std::get_if<QvRayStopped>(&outcome)) return stopped->mapIndex;
    return -1;
}

void QvBaseTilemap::forEachInRay(QvPoint* start, QvPoint* end, const RayFunction& function) {
    lineWalk(start, end, [&function](int index, QvTile* tile, const QvRayEntry& entry) {
        if (!function) throw runtime::Error("Null Function Pointer");
        function(index, tile, entry);
        // Refusing the cell keeps the walk going to the end of the ray.
        return false;
    });
}

QvPoint* QvBaseTilemap::calcRayEntry(QvPoint* start, QvPoint* end, QvPoint* result) {
    // One unit is taken off width and height so that a point clipped to the far edge falls in the
    // last cell. With 10 columns of 8 from x 0, the edge at 80 would be column 10, which does not
    // exist, while 79 is in column 9.
    QvRect* bounds = getBounds(QvRect::weak());
    bounds->width -= 1;
    bounds->height -= 1;
    return util::QvCollision::calcRectEntry(bounds, start, end, result);
}

// The exit is the point where the reversed segment would enter.
QvPoint* QvBaseTilemap::calcRayExit(QvPoint* start, QvPoint* end, QvPoint* result) {
    return calcRayEntry(end, start, result);
}

std::optional<QvRayResult> QvBaseTilemap::calcRayResult(int mapIndex, const QvRayEntry& entry, double m,
                                                        double b, QvPoint* start) {
    // A walk that began inside the tile crossed no edge, so it stops at its own start.
    if (std::holds_alternative<QvRayStart>(entry)) return STOPPED(mapIndex, start->x, start->y, entry);
    const int side = std::get<QvRayEdge>(entry).side;
    double rx = 0, ry = 0;
    // On the line y = m * x + b, a left or right entry fixes x and solves for y, and a top or
    // bottom entry fixes y and solves for x. With m = 0.5, b = 4 and 8-wide tiles from x 0,
    // entering column 2 from the left gives x = 16 and y = 12.
    switch (side) {
        case LEFT:
            rx = getColumnPos(mod(mapIndex, widthInTiles));
            ry = m * rx + b;
            break;
        case RIGHT:
            rx = getColumnPos(mod(mapIndex, widthInTiles) + 1);
            ry = m * rx + b;
            break;
        case UP:
            ry = getRowPos(divide(mapIndex, widthInTiles));
            rx = (ry - b) / m;
            break;
        case DOWN:
            ry = getRowPos(divide(mapIndex, widthInTiles) + 1);
            rx = (ry - b) / m;
            break;
        default:
            // A side that is not exactly one of the four has no edge to compute; lineWalk turns
            // this into END.
            return std::nullopt;
    }
    return STOPPED(mapIndex, rx, ry, entry);
}

// Walks the cells under a segment and stops at the first one the predicate accepts. The segment is
// clipped to the map and then followed column by column, checking in each column the rows the line
// crosses there. The entry passed along tells whether a cell holds the start or which side it was
// entered by.
template <class P>
QvRayResult QvBaseTilemap::lineWalk(QvPoint* start, QvPoint* end, P&& predicate) {
    // Copied out first, because the two points may be reused once putWeak has released them.
    const double sx = start->x, sy = start->y, ex = end->x, ey = end->y;
    start->putWeak();
    end->putWeak();
    // A point no segment reaches, or a map without cells: nothing can stop the walk.
    if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(ex) || !std::isfinite(ey) ||
        widthInTiles <= 0 || heightInTiles <= 0)
        return END;
    // The clipping releases weak points, so it gets copies that outlive both calls; a predicate
    // may throw, so the start copy goes back however the walk ends.
    const auto from = util::pooled(QvPoint::get(sx, sy));
    double entryX, entryY, exitX, exitY;
    {
        const auto to = util::pooled(QvPoint::get(ex, ey));
        const auto entryPoint = util::pooled(calcRayEntry(from.get(), to.get()));
        const auto exitPoint = util::pooled(calcRayExit(from.get(), to.get()));
        // No entry or exit point means that the segment does not touch the map.
        if (!entryPoint || !exitPoint) return END;
        entryX = entryPoint->x, entryY = entryPoint->y, exitX = exitPoint->x, exitY = exitPoint->y;
    }
    // If clipping moved the start, the ray came from outside and its first cell is entered through
    // an edge; otherwise that cell is reported as START. The comparison is exact, so it relies on
    // a start inside coming back unchanged.
    const bool startOutside = entryX != sx || entryY != sy;
    const int W = widthInTiles;
    const int startIndex = getMapIndexAt(entryX, entryY);
    const int endIndex = getMapIndexAt(exitX, exitY);
    // Clipped points that fall on no cell (tiles of no size) leave nothing to walk.
    if (startIndex < 0 || endIndex < 0) return END;
    const int startColumn = mod(startIndex, W);
    const int startRow = startIndex / W;
    const int endRow = endIndex / W;
    // y grows downward, so a ray with ey > sy enters lower cells through their top.
    const int verticalSide = ey > sy ? UP : DOWN;
    auto rayPredicate = [&](int index, QvTile* tile, const QvRayEntry& e) {
        return predicate(index, tile, e);
    };

    // A vertical ray would divide by zero in the slope below, so it is handled as a walk along one
    // column.
    if (sx == ex) {
        QvRayEntry entry = startOutside ? EDGE(verticalSide) : QvRayEntry(START);
        const int hit = columnWalkWithEntry(startColumn, startRow, endRow, rayPredicate, entry);
        if (hit == -1) return END;
        const int hitRow = hit / W;
        // An upward ray meets the bottom edge of the hit row, which is the top of the row after
        // it.
        const double hitY = sy > ey ? getRowPos(hitRow + 1) : getRowPos(hitRow);
        // Past the first row the cell was reached from above or below, whatever the first entry
        // was.
        if (hitRow != startRow) entry = EDGE(verticalSide);
        return STOPPED(hit, sx, hitY, entry);
    }
    const double m = (sy - ey) / (sx - ex);
    const double b = sy - m * sx;
    const bool movesRight = ex > sx;
    // Picks the edge by which the ray leaves a column: the right one, column + 1, when moving
    // right, and the left one, column itself, when moving left.
    const int farEdge = movesRight ? 1 : 0;
    const int horizontalSide = movesRight ? LEFT : RIGHT;
    QvRayEntry entry = startOutside ? EDGE(horizontalSide) : QvRayEntry(START);
    const int endColumn = mod(endIndex, W);
    // When both ends share a column the sign does not matter, as the loop runs once.
    const int columnStep = endColumn > startColumn ? 1 : -1;
    const int further = std::abs(endColumn - startColumn);
    int column = startColumn, row = startRow;
    // Take 8-pixel tiles from (0, 0) and a ray from (0, 4) to (32, 20), so m is 0.5 and b is 4. It
    // leaves column 0 at y 8, so rows 0 to 1 are checked there; it leaves column 1 at y 12, which
    // is row 1; and it leaves column 2 at y 16, so rows 1 to 2 are checked.
    for (int i = 0; i <= further; ++i) {
        const double edgeX = getColumnPos(column + farEdge);
        // In the last column the far edge can lie past the ray's end. In the example column 4 ends
        // at x 40, where the line is at y 24 and row 3, but the ray stops at y 20; the clamp keeps
        // the walk in row 2.
        const double edgeY = ambiClamp(m * edgeX + b, entryY, exitY);
        const int lastRow = getRowAt(edgeY);
        const int hit = columnWalkWithEntry(column, row, lastRow, rayPredicate, entry);
        if (hit != -1) {
            // A hit in another row than the one where the ray came into the column was reached
            // through a top or bottom edge.
            if (hit / W != row) entry = EDGE(verticalSide);
            const auto result = calcRayResult(hit, entry, m, b, from.get());
            return result ? *result : QvRayResult(END);
        }
        // The next column is entered through its side, in the row where the ray left this one, so
        // the checked cells form an unbroken path.
        entry = EDGE(horizontalSide);
        column += columnStep;
        row = lastRow;
    }
    return END;
}

// The walk shared by columns and rows: line is the fixed column or row, and start and end run
// along it in either direction. A line off the map throws, while a start or end off the map is
// pulled to the edge. Gives the index of the first accepted cell, or -1.
template <class P>
int QvBaseTilemap::straightWalk(bool alongColumn, int line, int start, int end, P&& predicate) {
    const int lines = alongColumn ? widthInTiles : heightInTiles;
    if (line < 0 || line > lines - 1) {
        throw runtime::Error(alongColumn ? "Invalid column: " + std::to_string(line) +
                                               ", total column: " + std::to_string(widthInTiles)
                                         : "Invalid row: " + std::to_string(line) +
                                               ", total rows: " + std::to_string(heightInTiles));
    }
    const int last = (alongColumn ? heightInTiles : widthInTiles) - 1;
    start = std::max(0, std::min(start, last));
    end = std::max(0, std::min(end, last));
    for (auto it = _QvBaseTilemap::AmbiIntIterator(start, end); it.hasNext();) {
        const int step = it.next();
        const int column = alongColumn ? line : step, row = alongColumn ? step : line;
        // After the clamping this is reached only when there are no cells along the line: last is
        // then -1, start becomes 0, and the first step lands here.
        if (step < 0 || step > last) {
            throw runtime::Error("Unexpected -1 map index for column: " + std::to_string(column) +
                                 " row: " + std::to_string(row));
        }
        const int index = row * widthInTiles + column;
        // The tile is oriented to the cell before the predicate sees it. It can be null, so
        // predicates have to test for that.
        QvTile* tile = orientTile(tileObject(getTileByIndex(index)), index);
        if (predicate(index, tile)) return index;
    }
    return -1;
}

template <class P>
int QvBaseTilemap::columnWalk(int column, int startRow, int endRow, P&& predicate) {
    return straightWalk(true, column, startRow, endRow, predicate);
}

template <class P>
int QvBaseTilemap::columnWalkWithEntry(int column, int startRow, int endRow, P&& predicate,
                                       const QvRayEntry& entry) {
    // The start row is tested before straightWalk clamps it. If it lies off the map, firstIndex is
    // -1 and no visited cell gets the caller's entry.
    const bool inside = column >= 0 && column < widthInTiles && startRow >= 0 && startRow < heightInTiles;
    const int firstIndex = inside ? startRow * widthInTiles + column : -1;
    // For rows 2 to 5 the cell in row 2 gets the caller's entry and rows 3 to 5 get EDGE(UP). With
    // equal rows inside the map, the DOWN chosen here goes unused, as the one cell takes entry.
    const QvRayEntry along = startRow < endRow ? EDGE(UP) : EDGE(DOWN);
    return columnWalk(column, startRow, endRow, [&](int index, QvTile* tile) {
        return predicate(index, tile, index == firstIndex ? entry : along);
    });
}

template <class P>
int QvBaseTilemap::rowWalk(int row, int startColumn, int endColumn, P&& predicate) {
    return straightWalk(false, row, startColumn, endColumn, predicate);
}

int QvBaseTilemap::findIndexInColumn(int column, int startRow, int endRow, const LinePredicate& predicate) {
    return columnWalk(column, startRow, endRow, [&](int index, QvTile* tile) {
        // Tested at the first cell, so a column off the map is reported before an empty predicate
        // is.
        if (!predicate) throw runtime::Error("Null Function Pointer");
        return predicate(index, tile);
    });
}

int QvBaseTilemap::findIndexInColumnWithEntry(int column, int startRow, int endRow,
                                              const RayPredicate& predicate, const QvRayEntry& entry) {
    return columnWalkWithEntry(
        column, startRow, endRow,
        [&](int index, QvTile* tile, const QvRayEntry& e) {
            if (!predicate) throw runtime::Error("Null Function Pointer");
            return predicate(index, tile, e);
        },
        entry);
}

QvTile* QvBaseTilemap::findInColumn(int column, int startRow, int endRow, const LinePredicate& predicate) {
    const int index = findIndexInColumn(column, startRow, endRow, predicate);
    if (index == -1) return nullptr;
    // The walk gives an index alone, so the tile is looked up again and oriented to that cell.
    // Other cells share the object, so what is needed from it should be read before another walk
    // moves it.
    return orientTile(tileObject(getTileByIndex(index)), index);
}

void QvBaseTilemap::forEachInColumn(int column, int startRow, int endRow, const LineFunction& function) {
    // Returning false carries the walk through to endRow, and the -1 it ends with is dropped.
    columnWalk(column, startRow, endRow, [&](int index, QvTile* tile) {
        if (!function) throw runtime::Error("Null Function Pointer");
        function(index, tile);
        return false;
    });
}

int QvBaseTilemap::findIndexInRow(int row, int startColumn, int endColumn, const LinePredicate& predicate) {
    // With startColumn greater than endColumn the walk runs leftward, so the match nearest to
    // startColumn is the one returned.
    return rowWalk(row, startColumn, endColumn, [&](int index, QvTile* tile) {
        if (!predicate) throw runtime::Error("Null Function Pointer");
        return predicate(index, tile);
    });
}

QvTile* QvBaseTilemap::findInRow(int row, int startColumn, int endColumn, const LinePredicate& predicate) {
    const int index = findIndexInRow(row, startColumn, endColumn, predicate);
    if (index == -1) return nullptr;
    // orientTile can give null as well, so a null result does not prove that no cell was accepted;
    // findIndexInRow tells the two apart.
    return orientTile(tileObject(getTileByIndex(index)), index);
}

}  // namespace quorvane::tile
