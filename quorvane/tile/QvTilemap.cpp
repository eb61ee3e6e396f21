/*
 * Supplies the map whose tile objects are QvTile instances, turning its index thresholds into
 * per-tile settings.
 */
#include "quorvane/tile/QvTilemap.h"

#include "quorvane/tile/QvTile.h"
#include "runtime/Class.h"

namespace quorvane::tile {

const runtime::Class& QvTilemap::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<QvTilemap>("quorvane.tile.QvTilemap").parent<QvTypedTilemap>().done();
    return c;
}
QV_REGISTER_CLASS(QvTilemap)

std::shared_ptr<QvTilemap> QvTilemap::make() {
    std::shared_ptr<QvTilemap> map(new QvTilemap());
    map->init(0, 0, 0, 0);
    return map;
}

std::shared_ptr<QvTile> QvTilemap::createTile(int index, double width, double height) {
    // With _drawIndex 1 and _collideIndex 2, index 0 is invisible, index 1 is visible without
    // collisions, and index 2 has both.
    return QvTile::make(this, index, width, height, index >= _drawIndex,
                        index >= _collideIndex ? allowCollisions : 0);
}

}  // namespace quorvane::tile
