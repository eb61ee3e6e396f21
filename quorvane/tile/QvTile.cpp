/*
 * Places one tile object on a grid cell and tests other objects against it there. The orient
 * methods all end in the orientAt callback, whose default rewrites the tile's position, size,
 * mapIndex and last. The default overlap test reads that position, so the tile must be oriented
 * before it is asked. Both callbacks are bound to the instance on construction and can be swapped
 * per tile.
 */
#include "quorvane/tile/QvTile.h"

#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/tile/QvBaseTilemap.h"
#include "runtime/Class.h"
#include "runtime/Error.h"

namespace quorvane::tile {

const runtime::Class& QvTile::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<QvTile>("quorvane.tile.QvTile").parent<QvObject>().done();
    return c;
}
QV_REGISTER_CLASS(QvTile)

QvTile::QvTile() : onCollide(std::make_shared<util::QvSignal2<QvTile*, QvObject*>>()) {
    overlapsObject = OverlapsFunction::bind(this, &QvTile::defaultOverlapsObject);
    orientAt = OrientFunction::bind(this, &QvTile::defaultOrientAt);
}

std::shared_ptr<QvTile> QvTile::make(QvBaseTilemap* tilemap, int index, double width, double height,
                                     bool visible, int allowCollisions) {
    std::shared_ptr<QvTile> tile(new QvTile());
    tile->init(0, 0, width, height);
    tile->set_immovable(true);
    tile->set_moves(false);
    tile->tilemap = tilemap;
    tile->index = index;
    tile->set_visible(visible);
    tile->set_allowCollisions(allowCollisions);
    return tile;
}

void QvTile::destroy() {
    QvObject::destroy();
    callbackFunction = nullptr;
    tilemap = nullptr;
    frame = nullptr;
    onCollide->removeAll();
}

bool QvTile::defaultOverlapsObject(QvObject* object) {
    return object->x + object->get_width() > x && x + get_width() > object->x &&
           object->y + object->get_height() > y && y + get_height() > object->y &&
           (!filter || filter->isInstance(object));
}

void QvTile::defaultOrientAt(double xPos, double yPos, int column, int row) {
    const int w = tilemap->widthInTiles, h = tilemap->heightInTiles;
    // On a map 10 columns wide, column 3 of row 2 gives 23. Without the range check, column 10 of
    // row 0 would pass for cell 10, the start of row 1.
    mapIndex = (column >= 0 && column < w && row >= 0 && row < h) ? row * w + column : -1;
    set_width(tilemap->getTileWidth());
    set_height(tilemap->getTileHeight());
    // Uses the size set just above, so the order matters.
    set_x(xPos + column * get_width());
    set_y(yPos + row * get_height());
    // If the map moved from 100 to 104, a tile now at 136 gets a last x of 132.
    last->x = x - (xPos - tilemap->last->x);
    last->y = y - (yPos - tilemap->last->y);
}

namespace {
void split(const QvTile& tile, int mapIndex, int& column, int& row) {
    const int w = tile.tilemap->widthInTiles;
    if (w == 0) throw runtime::Error("Mod by 0 Error.");
    // Reverses row * w + column: with 10 columns, index 23 gives column 3, row 2.
    column = mapIndex % w;
    row = mapIndex / w;
}
}  // namespace

void QvTile::orient(int column, int row) {
    if (!orientAt) throw runtime::Error("Null Function Pointer");
    orientAt(tilemap->x, tilemap->y, column, row);
}

void QvTile::orientByIndex(int mapIndex) { orientAtByIndex(tilemap->x, tilemap->y, mapIndex); }

void QvTile::orientAtByIndex(double xPos, double yPos, int mapIndex) {
    int column = 0, row = 0;
    split(*this, mapIndex, column, row);
    if (!orientAt) throw runtime::Error("Null Function Pointer");
    orientAt(xPos, yPos, column, row);
}

}  // namespace quorvane::tile
