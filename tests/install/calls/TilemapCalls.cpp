// The reference's calls of a tile map that name optional arguments, with the tile map's header alone.
#include "quorvane/tile/QvTilemap.h"

void tilemapCalls(quorvane::tile::QvTilemap& map, quorvane::math::QvPoint* start,
                  quorvane::math::QvPoint* end) {
    map.findPath(start, end);
    map.findPath(start, end, std::nullopt, 1);
    map.findPath(start, end, quorvane::path::QvPathSimplifier::RAY);
    map.findPath(start, end, quorvane::path::QvPathSimplifier::RAY_BOX(8, 8), 0);
    map.loadMapFromArray({0, 1}, 2, 1, std::string("assets/maps/tiles.png"), 8, 8, std::nullopt, 1, 1, 2);
    map.setTileProperties(2, 0x1111, {}, nullptr, std::nullopt);
}
