/*
 * Draws a grid of tiles through one buffer per camera and answers overlap and ray queries against
 * it. A load stores per-cell flips, cuts the graphic into frames and builds tile objects, whose
 * frames drawing then looks up by cell value. In blit mode a dirty buffer is repainted and copied
 * to its camera; otherwise quads, or a ready-made picture, are drawn on each pass. Buffers and
 * cameras are paired by list position, so camera and size changes raise a flag that the next draw
 * settles. Several methods share the scratch point _point, so its content does not survive a call
 * to another of them.
 */
#include "quorvane/tile/QvTypedTilemap.h"

#include <algorithm>
#include <cmath>

#include "kit/display/BitmapData.h"
#include "kit/geom/ColorTransform.h"
#include "kit/utils/Assets.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/addons/editors/tiled/TiledImageTile.h"
#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "quorvane/addons/editors/tiled/TiledTileSet.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFrameType.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/graphics/frames/QvImageFrame.h"
#include "quorvane/graphics/frames/QvTileFrames.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/math/QvCallbackPoint.h"
#include "quorvane/math/QvMatrix.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/tile/QvTile.h"
#include "quorvane/tile/QvTilemapBuffer.h"
#include "quorvane/tile/QvTilemapPicture.h"
#include "quorvane/util/QvColorTransformUtil.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "quorvane/util/QvPooled.h"
#include "runtime/Class.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"

namespace quorvane::tile {

using math::QvPoint;
using math::QvRect;

namespace {
// A tile counts as solid for rays when its collision flags share at least one bit with this mask.
constexpr int kAnyDirection = 0x1111;

// The editor flips across the diagonal first, then horizontally, then vertically; the same
// picture as a quarter turn clockwise followed by mirroring.
struct Turn {
    // The turn is in degrees clockwise and comes first; the two mirrors act on the turned picture.
    int rotation;
    bool flipX;
    bool flipY;
};
// A diagonal flip equals a clockwise quarter turn plus a horizontal mirror, so a horizontal flip
// on top of it cancels that mirror, hence !h. Diagonal alone gives {90, true, false}; diagonal
// with horizontal gives {90, false, false}, a plain quarter turn. Without the diagonal bit both
// mirrors pass straight through.
Turn turnOf(std::uint8_t flips) {
    const bool h = flips & QvTypedTilemap::FLIP_HORIZONTAL, v = flips & QvTypedTilemap::FLIP_VERTICAL;
    if (flips & QvTypedTilemap::FLIP_DIAGONAL) return {90, !h, v};
    return {0, h, v};
}
}  // namespace

const runtime::Class& QvTypedTilemap::staticClass() {
    // The function-local static is built on the first call, so the class record does not depend on
    // the order in which other translation units initialise their globals.
    static const runtime::Class& c =
        runtime::ClassDef<QvTypedTilemap>("quorvane.tile.QvTypedTilemap").parent<QvBaseTilemap>().done();
    return c;
}
QV_REGISTER_CLASS(QvTypedTilemap)

QvTypedTilemap::QvTypedTilemap()
    : antialiasing(QvSprite::defaultAntialiasing),
      offset(QvPoint::get(0, 0)),
      colorTransform(std::make_shared<kit::geom::ColorTransform>()) {}

// Second construction step, needed before the map is used: the scale point and the signal
// subscriptions are made here and not in the constructor. Both bind the raw this pointer, so the
// object must stay at its address until it has unsubscribed.
void QvTypedTilemap::init(double x, double y, double width, double height) {
    QvBaseTilemap::init(x, y, width, height);
    if (QvG::renderTile) {
        _helperPoint = kit::geom::Point();
        _matrix = std::make_unique<math::QvMatrix>();
    }
    _scale = std::make_unique<math::QvCallbackPoint>(
        math::QvCallbackPoint::PointCallback::bind(this, &QvTypedTilemap::setScaleXCallback),
        math::QvCallbackPoint::PointCallback::bind(this, &QvTypedTilemap::setScaleYCallback),
        math::QvCallbackPoint::PointCallback::bind(this, &QvTypedTilemap::setScaleXYCallback));
    // scale is a plain pointer into the point owned by _scale, so it must not outlive or be freed
    // apart from it.
    scale = _scale.get();
    scale->set(1, 1);
    listen(true);
}

QvTypedTilemap::~QvTypedTilemap() {
    // A map dropped without destroy still leaves the signals and gives its point back.
    listen(false);
    util::QvDestroyUtil::put(offset);
}

// Subscribes or unsubscribes as a whole. The flag makes a repeated call in the same direction do
// nothing, which lets destroy and the destructor both ask to leave.
void QvTypedTilemap::listen(bool on) {
    if (on == _listening) return;
    _listening = on;
    // The listeners are built anew for both directions, so adding and removing must bind the same
    // methods to the same object for the removal to find its entry.
    auto resized = util::QvSignal2<int, int>::Listener::bind(this, &QvTypedTilemap::onGameResized);
    auto changed = system::frontEnds::CameraFrontEnd::CameraSignal::Listener::bind(
        this, &QvTypedTilemap::onCameraChanged);
    if (on) {
        if (QvG::signals) QvG::signals->gameResized->add(resized);
        if (QvG::cameras) {
            QvG::cameras->cameraAdded->add(changed);
            QvG::cameras->cameraRemoved->add(changed);
            QvG::cameras->cameraResized->add(changed);
        }
    } else {
        if (QvG::signals) QvG::signals->gameResized->remove(resized);
        if (QvG::cameras) {
            QvG::cameras->cameraAdded->remove(changed);
            QvG::cameras->cameraRemoved->remove(changed);
            QvG::cameras->cameraResized->remove(changed);
        }
    }
}

void QvTypedTilemap::destroy() {
    _flashPoint = kit::geom::Point();
    _flashRect = kit::geom::Rectangle();
    util::QvDestroyUtil::destroyArray(_tileObjects);
    util::QvDestroyUtil::destroyArray(_buffers);
    _helperPoint.reset();
    _matrix = nullptr;
    // A null collection makes set_frames return before it touches the graphic, so the graphic has
    // to be dropped by its own call; that call is what lowers its use count.
    set_frames(nullptr);
    set_graphic(nullptr);
    if (scale) scale->destroy();
    // offset takes what put returns, so the later put in the destructor works on that value and
    // not on the point already handed back.
    offset = static_cast<QvPoint*>(util::QvDestroyUtil::put(offset));
    colorTransform = nullptr;
    listen(false);
    shader = nullptr;
    QvBaseTilemap::destroy();
}

// ---- graphics

void QvTypedTilemap::loadMapHelper(const QvTileGraphic& tileGraphic, int tw, int th,
                                   std::optional<QvTilemapAutoTiling> autoTile, int startingIndex,
                                   int drawIndex, int collideIndex) {
    _checkBufferChanges = true;
    // Takes the flips that loadMapFromTiledLayer left behind. A map loaded from elsewhere finds
    // none pending, so the flips of the previous map are dropped here and do not leak onto the new
    // cells. The clear is needed because a moved-from vector has unspecified content.
    _cellFlips = std::move(_pendingFlips);
    _pendingFlips.clear();
    QvBaseTilemap::loadMapHelper(tileGraphic, tw, th, autoTile, startingIndex, drawIndex, collideIndex);
}

// Settles the frames from ready-made ones or by cutting a picture. Ready-made frames bring their
// own tile size through set_frames, so tw and th are ignored for them. If the picture can't be
// added, the frames and tile size stay as they were.
void QvTypedTilemap::cacheGraphics(int tw, int th, const QvTileGraphic& source) {
    if (source.frames) {
        set_frames(source.frames);
        return;
    }
    auto graph = QvG::bitmap->add(source.asset);
    if (!graph) return;
    // The order matters, since the height falls back to the width already resolved. A strip 128
    // wide and 16 high with both sizes 0 is cut into 16 by 16 tiles.
    if (tw <= 0) tw = graph->height;
    if (th <= 0) th = tw;
    tileWidth = tw;
    tileHeight = th;
    // A padding set on this map wins over the default, even when it is 0, which turns padding off.
    const int padding = framePadding ? *framePadding : defaultFramePadding;
    // Padding needs pixels to copy, so a graphic with no bitmap or an empty one takes the plain
    // grid.
    const bool loaded = graph->bitmap && !graph->bitmap->get_rect().isEmpty();
    if (padding > 0 && loaded) {
        set_frames(padTileFrames(tileWidth, tileHeight, graph, padding));
    } else {
        auto size = util::pooled(QvPoint::get(tileWidth, tileHeight));
        auto grid = graphics::frames::QvTileFrames::fromGraphic(graph, size.get());
        // If the grid kept this very point as its tile size, ownership passes to it; returning the
        // point to the pool as well would let another user overwrite the grid's size.
        if (grid && grid->tileSize == size.get()) size.release();
        set_frames(grid);
    }
}

namespace {

using addons::editors::tiled::TiledTileSet;

// Image names are relative to the tile set's directory. A missing picture throws with the set and
// the path named, so callers can use the result without a null check.
std::shared_ptr<kit::display::BitmapData> picture(const TiledTileSet& set, const std::string& source) {
    const std::string path = TiledTileSet::normalizePath(set.directory + source);
    auto bitmap = kit::utils::Assets::getBitmapData(path, false);
    if (!bitmap) throw runtime::Error("Tile set \"" + set.name + "\" has no picture at " + path);
    return bitmap;
}

// Rejects tiles whose size differs from the cell in either direction, since the sheet is later cut
// with the cell size and a mismatch would slice across tiles.
void checkSize(const TiledTileSet& set, int width, int height, int cellWidth, int cellHeight) {
    if (width == cellWidth && height == cellHeight) return;
    throw runtime::Error("Tile set \"" + set.name + "\" has " + std::to_string(width) + " × " +
                         std::to_string(height) + " tiles, the map's cells are " + std::to_string(cellWidth) +
                         " × " + std::to_string(cellHeight) +
                         ": a tilemap draws tiles the size of its cells");
}

// The set's tiles side by side in id order, without margin or spacing and with the colour key
// made transparent, so the usual cutting (and padding) applies. Cached under the cut it made.
std::shared_ptr<graphics::QvGraphic> tileSheet(const TiledTileSet& set, int cellWidth, int cellHeight) {
    const int tw = set.tileWidth, th = set.tileHeight;
    // The key carries the tile size, margin and spacing, so one picture cut in two ways gets two
    // sheets. A set made of single pictures has no common source and is keyed by its name after an
    // asterisk.
    std::string key = "tiled:" + set.directory + (set.tileImagesSources ? "*" + set.name : set.imageSource) +
                      "?" + std::to_string(tw) + "x" + std::to_string(th) + "+" + std::to_string(set.margin) +
                      "+" + std::to_string(set.spacing) + "#" +
                      std::to_string(set.transparentColor.value_or(0));
    if (auto cached = QvG::bitmap->get(key)) return cached;

    std::shared_ptr<kit::display::BitmapData> sheet;
    if (set.tileImagesSources) {
        // One picture per tile: each must be one cell.
        const int count = set.numTiles;
        // The product is taken in 64 bits, because a large count times the cell width could
        // overflow int and slip under the limit.
        if (count <= 0 || std::int64_t{count} * cellWidth > kit::display::BitmapData::MAX_SIDE)
            throw runtime::Error("Tile set \"" + set.name + "\" has " + std::to_string(count) +
                                 " tiles, too many to draw from one sheet");
        // The sheet starts fully transparent, so an id without a picture leaves a blank cell and
        // the tiles after it keep their places.
        sheet = std::make_shared<kit::display::BitmapData>(count * cellWidth, cellHeight, true, 0);
        for (const auto& [id, image] : set.tileImagesSources->entries()) {
            if (!image || !image->source) continue;
            auto bitmap = picture(set, *image->source);
            checkSize(set, bitmap->get_width(), bitmap->get_height(), cellWidth, cellHeight);
            // The id gives the column, so with 16-pixel cells tile 3 lands at x 48 and becomes
            // frame 3 when the strip is cut.
            sheet->copyPixels(*bitmap, kit::geom::Rectangle(0, 0, cellWidth, cellHeight),
                              kit::geom::Point(id * cellWidth, 0));
        }
    } else {
        checkSize(set, tw, th, cellWidth, cellHeight);
        auto image = picture(set, set.imageSource);
        // Negative margins and spacings count as 0. The divisors below stay positive because
        // checkSize has matched the tile size to cells that the caller found to be above 0.
        const int m = std::max(0, set.margin), gap = std::max(0, set.spacing);
        // The last tile has no spacing after it, so one gap is added before dividing. With width
        // 72, margin 1, spacing 2 and 16-pixel tiles, (72 - 2 + 2) / 18 gives 4 columns; width 70
        // gives 3, as a partial tile is dropped.
        const int columns = std::max(0, (image->get_width() - 2 * m + gap) / (tw + gap));
        const int rows = std::max(0, (image->get_height() - 2 * m + gap) / (th + gap));
        if (columns == 0 || rows == 0)
            throw runtime::Error("Tile set \"" + set.name + "\" has no whole tile in its picture");
        sheet = std::make_shared<kit::display::BitmapData>(columns * tw, rows * th, true, 0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                sheet->copyPixels(*image,
                                  kit::geom::Rectangle(m + c * (tw + gap), m + r * (th + gap), tw, th),
                                  kit::geom::Point(c * tw, r * th));
    }
    if (set.transparentColor) {
        // The key is cut to its 24 colour bits and compared under the same mask, so a pixel's
        // alpha has no say in the match.
        const auto rgb = static_cast<std::uint32_t>(*set.transparentColor) & 0xFFFFFF;
        sheet->threshold(*sheet, sheet->get_rect(), kit::geom::Point(0, 0), "==", rgb, 0, 0xFFFFFF);
    }
    return QvG::bitmap->add(sheet, false, key);
}

}  // namespace

// Loads one layer as seen through one tile set: global ids are turned into cell values and flip
// flags, then the usual array loading takes over. Cells that belong to another set stay 0, so a
// layer mixing sets needs a map for each. Opacity, visibility and position are applied once the
// load is done.
QvTypedTilemap* QvTypedTilemap::loadMapFromTiledLayer(addons::editors::tiled::TiledTileLayer& layer,
                                                      const TiledTileSet& tileSet, int drawIndex,
                                                      int collideIndex) {
    // The map's cell size wins over the set's own, and checkSize later insists that the two agree.
    // A layer without a map falls back to the set.
    const int cellWidth = layer.map ? layer.map->tileWidth : tileSet.tileWidth;
    const int cellHeight = layer.map ? layer.map->tileHeight : tileSet.tileHeight;
    if (cellWidth <= 0 || cellHeight <= 0)
        throw runtime::Error("layer \"" + layer.name + "\" has cells of " + std::to_string(cellWidth) +
                             " × " + std::to_string(cellHeight) + " pixels");
    auto sheet = tileSheet(tileSet, cellWidth, cellHeight);
    const std::vector<int>& gids = layer.get_tileArray();
    std::vector<int> cells(gids.size(), 0);
    std::vector<std::uint8_t> flips(gids.size(), 0);
    bool flipped = false;
    for (std::size_t i = 0; i < gids.size(); ++i) {
        if (!tileSet.hasGid(gids[i])) continue;
        // Cell 0 means no tile, so ids shift by one: with firstGID 17, gid 19 becomes cell 3. The
        // start index of 1 passed to the loader undoes this, leading to frame 2.
        cells[i] = gids[i] - tileSet.firstGID + 1;
        if (i < layer.tiles.size() && layer.tiles[i]) {
            const auto raw = static_cast<std::uint32_t>(layer.tiles[i]->tileID);
            // Moves bits 31, 30 and 29 of the raw id to 1, 2 and 4, for horizontal, vertical and
            // diagonal. 0xA0000003 has bits 31 and 29 set and yields 5, which turnOf reads as a
            // plain quarter turn. The id is made unsigned first so the shifts bring in zeros and
            // not copies of the sign bit.
            flips[i] = static_cast<std::uint8_t>(raw >> 31 | (raw >> 29 & 2) | (raw >> 27 & 4));
            flipped = flipped || flips[i] != 0;
        }
    }
    // Must be set before the load, because loadMapHelper picks the flips up from there. A layer
    // without flips passes none, so drawing skips the lookup of turns.
    if (flipped) _pendingFlips = std::move(flips);
    loadMapFromArray(cells, layer.width, layer.height, sheet, cellWidth, cellHeight, QvTilemapAutoTiling::OFF,
                     1, drawIndex, collideIndex);
    // If the load returned without reaching loadMapHelper, the flips would otherwise wait and be
    // applied to the next map.
    _pendingFlips.clear();
    // Unreadable numbers in the file read NaN: they count as the defaults.
    const auto or_ = [](double v, double fallback) { return std::isfinite(v) ? v : fallback; };
    set_alpha(or_(layer.opacity, 1));
    set_visible(layer.visible);
    // The layer's x and y count cells while its offsets are pixels: x 2 with 16-pixel cells and an
    // offset of 4 gives 36.
    setPosition(double(layer.x) * cellWidth + or_(layer.offsetX, 0),
                double(layer.y) * cellHeight + or_(layer.offsetY, 0));
    return this;
}

std::shared_ptr<graphics::frames::QvTileFrames> QvTypedTilemap::padTileFrames(int tw, int th,
                                                                              const GraphicPtr& graph,
                                                                              int padding) {
    return graphics::frames::QvTileFrames::fromBitmapAddSpacesAndBorders(
        graph, QvPoint::weak(tw, th), nullptr, QvPoint::weak(padding, padding));
}

const QvTypedTilemap::GraphicPtr& QvTypedTilemap::set_graphic(const GraphicPtr& value) {
    // The early return keeps the use count right when the same graphic is set twice. Null is a
    // valid value and just releases the graphic held so far.
    if (value == graphic) return graphic;
    if (value) value->incrementUseCount();
    if (graphic) graphic->decrementUseCount();
    graphic = value;
    return graphic;
}

// Swaps the frame collection and derives the tile size and graphic from it. Null clears the frames
// but leaves the tile size and graphic alone.
const QvTypedTilemap::FramesPtr& QvTypedTilemap::set_frames(const FramesPtr& value) {
    // A collection without frames has no tile size to give: nothing changes.
    if (value && value->frames.empty()) return frames;
    frames = value;
    if (!value) return frames;
    const auto& first = value->frames.front();
    // The first frame's source size stands for the whole collection, so frames of mixed sizes
    // would be drawn on a grid that fits the first.
    tileWidth = first->sourceSize ? runtime::toInt(first->sourceSize->x) : 0;
    tileHeight = first->sourceSize ? runtime::toInt(first->sourceSize->y) : 0;
    _flashRect = kit::geom::Rectangle(0, 0, tileWidth, tileHeight);
    set_graphic(value->parent ? value->parent->shared_from_this() : nullptr);
    // Runs last, when frames, tile size and graphic already agree with each other.
    postGraphicLoad();
    return frames;
}

// Makes one tile object per possible cell value, including those below the start index that have
// no frame. With start index 1 and 8 frames there are 9 objects, 0 to 8, and object 0 stays
// without a picture.
void QvTypedTilemap::initTileObjects() {
    if (!frames) return;
    util::QvDestroyUtil::destroyArray(_tileObjects);
    const int n = _startingIndex + static_cast<int>(frames->frames.size());
    // A negative start index can push n below 0, which as an unsigned size would ask for a huge
    // reservation.
    _tileObjects.reserve(static_cast<std::size_t>(std::max(0, n)));
    for (int i = 0; i < n; ++i) _tileObjects.push_back(createTile(i, tileWidth, tileHeight));
}

// A subclass must override this; initTileObjects calls it for each index, so loading a map through
// this version throws.
std::shared_ptr<QvTile> QvTypedTilemap::createTile(int, double, double) {
    throw runtime::Error("createTile not implemented");
}

// Points a tile at the frame for its index, less the start index. An index outside the collection
// gets a null frame, which drawing skips. Invisible tiles are left as they are, so one that is
// made visible later needs another update.
void QvTypedTilemap::updateTile(int index) {
    QvTile* tile = tileObject(index);
    if (!tile || !tile->visible) return;
    const int k = index - _startingIndex;
    tile->frame = (frames && k >= 0 && k < static_cast<int>(frames->frames.size()))
                      ? frames->frames[static_cast<std::size_t>(k)]
                      : nullptr;
}

void QvTypedTilemap::updateMap() {
    for (int i = 0; i < static_cast<int>(_tileObjects.size()); ++i) updateTile(i);
}

void QvTypedTilemap::computeDimensions() {
    scaledTileWidth = tileWidth * scale->x;
    scaledTileHeight = tileHeight * scale->y;
    set_width(widthInTiles * scaledTileWidth);
    set_height(heightInTiles * scaledTileHeight);
}

// Tells a shared tile object which cell it currently stands for, as one object serves all cells of
// the same value. Index 23 in a map 10 wide becomes column 3, row 2. The tile's own tilemap
// supplies the origin when it has one.
QvTile* QvTypedTilemap::orientTile(QvTile* tile, int mapIndex) {
    if (!tile) return nullptr;
    // Integer division by zero is undefined in C++, so an empty map is turned into an exception
    // before the divisions below.
    if (widthInTiles == 0) throw runtime::Error("Mod by 0 Error.");
    if (!tile->orientAt) throw runtime::Error("Null Function Pointer");
    QvBaseTilemap* map = tile->tilemap ? tile->tilemap : this;
    tile->orientAt(map->x, map->y, mapIndex % widthInTiles, mapIndex / widthInTiles);
    return tile;
}

QvBaseTilemap::PointList QvTypedTilemap::getTileCoords(int tileIndex, bool midpoint) const {
    return getAllTilePos(tileIndex, midpoint);
}

// ---- settings

int QvTypedTilemap::set_color(int value) {
    if (value == color) return color;
    color = value;
    updateColorTransform();
    return color;
}

double QvTypedTilemap::set_alpha(double value) {
    // Clamps to 0 to 1. NaN fails both comparisons and would be stored, which is why the Tiled
    // loader replaces it beforehand.
    alpha = value < 0 ? 0 : (value > 1 ? 1 : value);
    updateColorTransform();
    return alpha;
}

// Turns colour and alpha into multipliers: 0xFF8000 gives red 1, green about 0.502 and blue 0. The
// offsets in the transform are not touched. Blit buffers have the tint baked into their pixels,
// hence the repaint at the end.
void QvTypedTilemap::updateColorTransform() {
    if (!colorTransform) colorTransform = std::make_shared<kit::geom::ColorTransform>();
    auto& ct = *colorTransform;
    if (alpha != 1 || color != 0xFFFFFF) {
        ct.redMultiplier = ((color >> 16) & 0xFF) / 255.0;
        ct.greenMultiplier = ((color >> 8) & 0xFF) / 255.0;
        ct.blueMultiplier = (color & 0xFF) / 255.0;
        ct.alphaMultiplier = alpha;
    } else {
        ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = ct.alphaMultiplier = 1;
    }
    setDirty();
}

std::optional<kit::display::BlendMode> QvTypedTilemap::set_blend(
    std::optional<kit::display::BlendMode> value) {
    setDirty();
    return blend = value;
}

// The value is pushed to buffers that exist; later ones read it in createBuffer. List entries may
// be null where a camera has not been drawn yet.
bool QvTypedTilemap::set_antialiasing(bool value) {
    for (auto& buffer : _buffers)
        if (buffer) buffer->antialiasing = value;
    return antialiasing = value;
}

bool QvTypedTilemap::set_pixelPerfectRender(bool value) {
    for (auto& buffer : _buffers)
        if (buffer) buffer->pixelPerfectRender = value;
    return QvBaseTilemap::set_pixelPerfectRender(value);
}

int QvTypedTilemap::set_allowCollisions(int value) {
    for (auto& tile : _tileObjects)
        if (tile && tile->index >= _collideIndex) tile->set_allowCollisions(value);
    return QvBaseTilemap::set_allowCollisions(value);
}

// Keeps the scaled tile width, the map width and the buffers' column counts in step with a new x
// scale. The loop stops at the shorter list, because a camera may not have a buffer yet.
void QvTypedTilemap::setScaleXCallback(math::QvBasePoint* point) {
    scaledTileWidth = tileWidth * point->x;
    set_width(widthInTiles * scaledTileWidth);
    const auto cameras = getCameras();
    if (!cameras) return;
    for (std::size_t i = 0; i < cameras->size() && i < _buffers.size(); ++i)
        if (_buffers[i]) _buffers[i]->updateColumns(tileWidth, widthInTiles, point->x, (*cameras)[i].get());
}

void QvTypedTilemap::setScaleYCallback(math::QvBasePoint* point) {
    scaledTileHeight = tileHeight * point->y;
    set_height(heightInTiles * scaledTileHeight);
    const auto cameras = getCameras();
    if (!cameras) return;
    for (std::size_t i = 0; i < cameras->size() && i < _buffers.size(); ++i)
        if (_buffers[i]) _buffers[i]->updateRows(tileHeight, heightInTiles, point->y, (*cameras)[i].get());
}

void QvTypedTilemap::setScaleXYCallback(math::QvBasePoint* point) {
    setScaleXCallback(point);
    setScaleYCallback(point);
}

// ---- services

void QvTypedTilemap::follow(QvCamera* camera, int border, bool updateWorld) {
    // Keeps the default camera alive while the raw pointer to it is in use.
    std::shared_ptr<QvCamera> holder;
    if (!camera) {
        holder = getDefaultCamera();
        camera = holder.get();
    }
    if (!camera) return;
    const double w = scaledTileWidth, h = scaledTileHeight;
    camera->setScrollBoundsRect(x + border * w, y + border * h, widthInTiles * w - 2 * border * w,
                                heightInTiles * h - 2 * border * h, updateWorld);
}

// Builds a sprite that matches a cell in picture, place, scale, alpha and blend, then optionally
// replaces the tile. A cell without a visible tile and frame yields an empty frame of tile size.
std::shared_ptr<QvSprite> QvTypedTilemap::tileToSprite(int tileX, int tileY, int newTile,
                                                       const SpriteConversion& conversion) {
    const bool inside = tileX >= 0 && tileX < widthInTiles && tileY >= 0 && tileY < heightInTiles;
    const int mapIndex = inside ? tileX + tileY * widthInTiles : -1;
    const int value = inside ? getTileByIndex(mapIndex) : -1;
    QvTileSpriteData data;
    QvTile* tile = tileObject(value);
    if (tile && tile->visible && tile->frame) {
        data.graphic = graphics::frames::QvImageFrame::fromFrame(tile->frame);
    } else {
        // The collection reads the size and keeps none of it.
        const auto size = util::pooled(QvRect::get(0, 0, tileWidth, tileHeight));
        data.graphic = graphics::frames::QvImageFrame::fromEmptyFrame(graphic, size.get());
    }
    // The cell's pixel offset is a 32-bit product that wraps; cells far outside the map overflow it.
    data.x = runtime::wrapMul(tileX, tileWidth) * scale->x + x;
    data.y = runtime::wrapMul(tileY, tileHeight) * scale->y + y;
    auto record = util::pooled(QvPoint::get(scale->x, scale->y));
    data.scale = record.get();
    data.alpha = alpha;
    data.blend = blend;
    auto made = conversion ? conversion(data) : defaultTileToSprite(data);
    // The scale point goes back with the record, unless the conversion took it from the record.
    if (data.scale != record.get()) record.release();
    // The cell changes after the conversion has run, so the sprite shows the old tile. A negative
    // newTile leaves the map as it is.
    if (newTile >= 0) setTileHelper(mapIndex, newTile, true);
    // A conversion may return another kind of object, in which case the caller gets null.
    return std::dynamic_pointer_cast<QvSprite>(made);
}

std::shared_ptr<QvObject> QvTypedTilemap::defaultTileToSprite(QvTileSpriteData& data) {
    auto sprite = QvSprite::make(data.x, data.y);
    sprite->set_frames(data.graphic);
    if (data.scale) sprite->scale->set(data.scale->x, data.scale->y);
    util::QvDestroyUtil::put(data.scale);
    // Clearing the pointer tells tileToSprite that the point has already gone back to the pool, so
    // it is not returned twice.
    data.scale = nullptr;
    sprite->set_alpha(data.alpha);
    sprite->set_blend(data.blend);
    return sprite;
}

// ---- overlap and rays

bool QvTypedTilemap::objectOverlapsTilesHelper(QvObject* object, const PairStep* callback, QvPoint* position,
                                               bool isCollision) {
    // Written as a negated comparison so that NaN is refused along with 0 and negative sizes. A
    // weak position must still be given back on this way out, since the call that would use it is
    // skipped.
    if (!(scaledTileWidth > 0) || !(scaledTileHeight > 0)) {
        if (position) position->putWeak();
        return false;
    }
    return collideWithTiles(object, callback, position, isCollision);
}

bool QvTypedTilemap::objectOverlapsTiles(QvObject* object, const ProcessCallback& callback, QvPoint* position,
                                         bool isCollision) {
    auto wrapper = [&](QvTile* tile, QvObject* other) { return callback(tile, other); };
    const PairStep step(wrapper);
    // An empty callback becomes a null step, so the wrapper is not run without a target. The step
    // refers to locals of this call and must not be kept by the callee.
    return objectOverlapsTilesHelper(object, callback ? &step : nullptr, position, isCollision);
}

bool QvTypedTilemap::isOverlappingTile(QvObject* object, const TileFilter& filter, QvPoint* position) {
    if (!(scaledTileWidth > 0) || !(scaledTileHeight > 0)) return false;
    auto wrapper = [&](QvTile* tile) { return filter(tile); };
    const TileStep step(wrapper);
    return forEachOverlappingTileHelper(object, filter ? &step : nullptr, position, true);
}

bool QvTypedTilemap::forEachOverlappingTile(QvObject* object, const TileFunction& function,
                                            QvPoint* position) {
    if (!(scaledTileWidth > 0) || !(scaledTileHeight > 0)) return false;
    auto wrapper = [&](QvTile* tile) {
        // The check sits inside the wrapper, so an empty function throws when a tile is visited
        // and goes unnoticed when there is none.
        if (!function) throw runtime::Error("Null Function Pointer");
        function(tile);
        return true;
    };
    const TileStep step(wrapper);
    return forEachOverlappingTileHelper(object, &step, position, false);
}

// Walks the segment in equal steps and returns true if no hit was found, false with the hit in
// result otherwise. A higher resolution means shorter steps: over 100 pixels with 16-pixel tiles,
// resolution 1 takes ceil(6.25) = 7 steps and resolution 2 takes 13. The end point itself is not
// sampled, as k stops one short.
bool QvTypedTilemap::rayStep(QvPoint* start, QvPoint* end, QvPoint* result, double resolution) {
    const double step = std::min(scaledTileHeight, scaledTileWidth) / resolution;
    // The coordinates are copied before putWeak, because a point back in the pool may be reused.
    const double sx = start->x, sy = start->y;
    const double dx = end->x - sx, dy = end->y - sy;
    start->putWeak();
    end->putWeak();
    // An endless segment would be sampled two billion times, all but the first off the map.
    if (!(step > 0) || !std::isfinite(dx) || !std::isfinite(dy)) return true;
    const double stepsF = std::ceil(std::sqrt(dx * dx + dy * dy) / step);
    // A segment of zero length has no steps and counts as clear; returning here also avoids
    // dividing by 0 below.
    if (!(stepsF >= 1)) return true;
    const int steps = runtime::toInt(std::min(stepsF, 2147483647.0));
    const double stepX = dx / steps, stepY = dy / steps;
    const double mapW = widthInTiles * scaledTileWidth, mapH = heightInTiles * scaledTileHeight;
    for (int k = 0; k < steps; ++k) {
        const double px = sx + k * stepX - x, py = sy + k * stepY - y;
        // Positions are relative to the map, and samples off it are skipped rather than ending the
        // walk, so a ray may start outside and enter later.
        if (px < 0 || px > mapW || py < 0 || py > mapH) continue;
        const int column = runtime::toInt(std::floor(px / scaledTileWidth));
        const int row = runtime::toInt(std::floor(py / scaledTileHeight));
        QvTile* tile = tileObject(getTile(column, row));
        if (!tile || (tile->allowCollisions & kAnyDirection) == 0) continue;
        // The previous sample and this one span the stretch on which the ray entered the tile.
        const double lx = px - stepX, ly = py - stepY;
        const double left = column * std::trunc(scaledTileWidth);
        const double top = row * std::trunc(scaledTileHeight);
        // Tests the vertical side facing the ray: the right one when moving left, else the left
        // one. From (28, 10) with step (8, 4) towards a side at 32, ry is 10 + 4 * 4 / 8 = 12, a
        // hit if the tile spans that height. For a vertical ray stepX is 0 and the quotient is
        // infinite or NaN, which fails the range test and leaves the decision to the horizontal
        // side.
        const double qx = dx < 0 ? left + scaledTileWidth : left;
        const double ry = ly + stepY * (qx - lx) / stepX;
        if (ry >= top && ry <= top + scaledTileHeight) {
            if (result) result->set(qx + x, ry + y);
            return false;
        }
        const double qy = dy < 0 ? top + scaledTileHeight : top;
        const double rx = lx + stepX * (qy - ly) / stepY;
        if (rx >= left && rx <= left + scaledTileWidth) {
            if (result) result->set(rx + x, qy + y);
            return false;
        }
        return true;
    }
    return true;
}

// ---- drawing

QvRect* QvTypedTilemap::getBounds(QvRect* bounds) {
    if (!bounds) bounds = QvRect::get();
    return bounds->set(x, y, get_scaledWidth(), get_scaledHeight());
}

bool QvTypedTilemap::isOnScreen(QvCamera* camera) {
    std::shared_ptr<QvCamera> holder;
    if (!camera) {
        holder = getDefaultCamera();
        camera = holder.get();
    }
    if (!camera) return false;
    // Overwrites the shared scratch point with the map's place on screen, moved by offset and by
    // the scroll scaled with scrollFactor.
    _point->set(x - offset->x - camera->scroll->x * scrollFactor->x,
                y - offset->y - camera->scroll->y * scrollFactor->y);
    return camera->containsPoint(_point, get_scaledWidth(), get_scaledHeight());
}

void QvTypedTilemap::setDirty(bool dirty) {
    // Tile rendering submits its quads on each draw and has no pixels to go stale, so the flag
    // matters for blitting alone.
    if (QvG::renderTile) return;
    for (auto& buffer : _buffers)
        if (buffer) buffer->dirty = dirty;
}

std::shared_ptr<QvTilemapBuffer> QvTypedTilemap::createBuffer(QvCamera* camera) {
    auto buffer = std::make_shared<QvTilemapBuffer>(tileWidth, tileHeight, widthInTiles, heightInTiles,
                                                    camera, scale->x, scale->y);
    buffer->pixelPerfectRender = pixelPerfectRender;
    buffer->antialiasing = antialiasing;
    return buffer;
}

// Fits buffer i to camera i, resizing or creating as needed. The list grows but is not cut here,
// so entries past the camera count stay and draw does not visit them.
void QvTypedTilemap::refreshBuffers() {
    const auto cameras = getCamerasLegacy();
    if (!cameras) return;
    if (_buffers.size() < cameras->size()) _buffers.resize(cameras->size());
    for (std::size_t i = 0; i < cameras->size(); ++i) {
        QvCamera* camera = (*cameras)[i].get();
        if (_buffers[i]) {
            _buffers[i]->resize(tileWidth, tileHeight, widthInTiles, heightInTiles, camera, scale->x,
                                scale->y);
        } else {
            _buffers[i] = createBuffer(camera);
        }
    }
}

void QvTypedTilemap::updateBuffers() { util::QvDestroyUtil::destroyArray(_buffers); }

// Raises a flag and leaves the work to the next draw, so several resize and camera signals in
// between cost one refresh.
void QvTypedTilemap::onGameResized(int, int) { _checkBufferChanges = true; }

void QvTypedTilemap::onCameraChanged(QvCamera*) { _checkBufferChanges = true; }

// Refreshes buffers if flagged, then serves the cameras in turn, skipping those hidden, gone or
// not showing the map.
void QvTypedTilemap::draw() {
    if (!graphic) return;
    if (_checkBufferChanges) {
        refreshBuffers();
        _checkBufferChanges = false;
    }
    const auto cameras = getCamerasLegacy();
    if (!cameras) return;
    for (std::size_t i = 0; i < cameras->size(); ++i) {
        QvCamera* camera = (*cameras)[i].get();
        if (!camera || !camera->visible || !camera->exists) continue;
        if (!isOnScreen(camera)) continue;
        // Buffers may have been dropped by updateBuffers since the last refresh, so a missing one
        // is made on the spot.
        if (_buffers.size() <= i) _buffers.resize(i + 1);
        if (!_buffers[i]) _buffers[i] = createBuffer(camera);
        QvTilemapBuffer& buffer = *_buffers[i];
        if (QvG::renderBlit) {
            if (buffer.isDirty(*this, camera)) drawTilemap(buffer, *camera);
            getScreenPosition(_point, camera);
            // buffer.x and buffer.y hold the scaled offset of the first painted cell, so a buffer
            // that is still clean lines up after small scrolls without a repaint.
            _flashPoint.x = _point->x - offset->x + buffer.x;
            _flashPoint.y = _point->y - offset->y + buffer.y;
            buffer.draw(*camera, _flashPoint, scale->x, scale->y);
        } else {
            drawTilemap(buffer, *camera);
        }
    }
}

// Returns true when the picture has drawn the visible window; on false the caller has to submit
// the quads itself.
bool QvTypedTilemap::drawPicture(QvTilemapBuffer& buffer, QvCamera& camera, int firstColumn, int firstRow,
                                 bool tinted) {
    // Switched off, the picture and what it last showed are kept for when the switch is back.
    if (!QvTilemapPicture::enabled()) return false;
    if (!buffer.picture) buffer.picture = std::make_unique<QvTilemapPicture>();
    return buffer.picture->draw(*this, camera, firstColumn, firstRow, buffer.columns, buffer.rows, tinted);
}

// Paints the cells visible to one camera, either into the buffer's pixels or as quads, and records
// in the buffer which cell the window starts at.
void QvTypedTilemap::drawTilemap(QvTilemapBuffer& buffer, QvCamera& camera) {
    const bool tinted = alpha != 1 || color != 0xFFFFFF;
    graphics::tile::QvDrawQuadsItem* batch = nullptr;
    if (QvG::renderBlit) {
        buffer.fill();
    } else {
        // The screen position has to be saved in _helperPoint now, because _point is reused below
        // for the scroll position inside the map.
        getScreenPosition(_point, &camera);
        if (!_helperPoint) _helperPoint = kit::geom::Point();
        if (!_matrix) _matrix = std::make_unique<math::QvMatrix>();
        _helperPoint->x = _point->x - offset->x;
        _helperPoint->y = _point->y - offset->y;
        if (isPixelPerfectRender(&camera)) {
            // Adding a half before floor rounds halves upwards on both sides of zero, so -2.5
            // becomes -2 and the map does not jump as it crosses the origin.
            _helperPoint->x = std::floor(_helperPoint->x + 0.5);
            _helperPoint->y = std::floor(_helperPoint->y + 0.5);
        }
    }
    // A tile size of 0 covers no cell and must not divide.
    if (!(scaledTileWidth > 0) || !(scaledTileHeight > 0) || widthInTiles <= 0) {
        buffer.dirty = false;
        return;
    }
    _point->x = camera.scroll->x * scrollFactor->x - (x - offset->x) + camera.viewMarginX;
    _point->y = camera.scroll->y * scrollFactor->y - (y - offset->y) + camera.viewMarginY;
    // The cell under the view's top left corner: a position of 100 with 16-pixel tiles gives
    // column 6.
    int firstColumn = runtime::toInt(std::floor(_point->x / scaledTileWidth));
    int firstRow = runtime::toInt(std::floor(_point->y / scaledTileHeight));
    const int rows = buffer.rows, columns = buffer.columns;
    // Keeps the window inside the map as long as the buffer has no more columns and rows than the
    // map. With 40 columns and a buffer of 21, the window starts at column 19 at the latest.
    if (firstColumn < 0) firstColumn = 0;
    if (firstColumn > widthInTiles - columns) firstColumn = widthInTiles - columns;
    if (firstRow < 0) firstRow = 0;
    if (firstRow > heightInTiles - rows) firstRow = heightInTiles - rows;
    if (!QvG::renderBlit) {
        if (drawPicture(buffer, camera, firstColumn, firstRow, tinted)) {
            buffer.x = firstColumn * scaledTileWidth;
            buffer.y = firstRow * scaledTileHeight;
            buffer.dirty = false;
            return;
        }
        const bool hasColorOffsets =
            colorTransform && util::QvColorTransformUtil::hasRGBAOffsets(*colorTransform);
        batch = camera.startQuadBatch(graphic.get(), tinted, hasColorOffsets, blend, antialiasing, shader);
    }
    _flashPoint.y = 0;
    int rowStart = firstRow * widthInTiles + firstColumn;
    for (int r = 0; r < rows; ++r) {
        _flashPoint.x = 0;
        int cellIndex = rowStart;
        for (int c = 0; c < columns; ++c) {
            QvTile* tile = tileObject(getTileByIndex(cellIndex));
            const auto* frame = tile && tile->visible ? tile->frame.get() : nullptr;
            // Maps without flips have an empty list, so the bounds test gives 0 for their cells.
            const std::uint8_t flips =
                static_cast<std::size_t>(cellIndex) < _cellFlips.size() ? _cellFlips[cellIndex] : 0;
            if (frame && frame->type != graphics::frames::QvFrameType::EMPTY_FRAME) {
                if (QvG::renderBlit) {
                    if (buffer.pixels && flips) {
                        const Turn t = turnOf(flips);
                        tile->frame->paintRotatedAndFlipped(buffer.pixels, &_flashPoint, t.rotation, t.flipX,
                                                            t.flipY, true);
                    } else if (buffer.pixels) {
                        tile->frame->paint(buffer.pixels, &_flashPoint, true);
                    }
                } else if (batch) {
                    const double drawX = _helperPoint->x + (cellIndex % widthInTiles) * scaledTileWidth;
                    const double drawY =
                        _helperPoint->y + std::floor(cellIndex / widthInTiles) * scaledTileHeight;
                    // Order matters here: the frame is turned first, then scaled, then moved.
                    // Scaling after the move would scale the screen position too. Without flips,
                    // prepareMatrix is needed just for frames stored at an angle.
                    _matrix->identity();
                    if (flips) {
                        const Turn t = turnOf(flips);
                        tile->frame->prepareMatrix(*_matrix, t.rotation, t.flipX, t.flipY);
                    } else if (frame->angle != 0) {
                        tile->frame->prepareMatrix(*_matrix);
                    }
                    _matrix->scale(scale->x, scale->y);
                    _matrix->translate(drawX, drawY);
                    batch->addQuad(*frame, *_matrix, colorTransform.get());
                }
            }
            // Steps are unscaled, because the buffer holds tiles at their natural size and the
            // scale is applied when it is drawn to the camera.
            if (QvG::renderBlit) _flashPoint.x += tileWidth;
            ++cellIndex;
        }
        if (QvG::renderBlit) _flashPoint.y += tileHeight;
        rowStart += widthInTiles;
    }
    buffer.x = firstColumn * scaledTileWidth;
    buffer.y = firstRow * scaledTileHeight;
    if (QvG::renderBlit) {
        // Blitting tints the finished buffer once, while the quads above carry the transform one
        // by one.
        if (tinted && colorTransform) buffer.colorTransform(*colorTransform);
        buffer.blend = blend;
    }
    buffer.dirty = false;
}

}  // namespace quorvane::tile
