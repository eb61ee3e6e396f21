/*
 * Turns a Tiled map file into four tilemaps and lists of places and ambience zones. The
 * constructor makes the tilemaps before it walks the layers, because parseTiledLayer picks its
 * target by layer name and fills it in place. Object layers go to loaders of their own: two store
 * what they read, the other two write to the trace. Terrain and midground join the state in the
 * constructor, foreground and collision in addForeground, and the gap between the two calls is
 * where the player goes.
 */
#include "game/WorldMap.h"

#include "game/location/Location.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvState.h"
#include "quorvane/addons/editors/tiled/TiledLayer.h"
#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "quorvane/addons/editors/tiled/TiledObject.h"
#include "quorvane/addons/editors/tiled/TiledObjectLayer.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/tile/QvTilemap.h"
#include "quorvane/util/QvDirectionFlags.h"
#include "runtime/Error.h"
#include "runtime/Std.h"
#include "runtime/Trace.h"

namespace game {

namespace tiled = quorvane::addons::editors::tiled;

namespace {

std::string num(double v) { return runtime::Std::floatText(v); }

}  // namespace

WorldMap::WorldMap(quorvane::QvState& state, const std::string& mapFile) {
    QV_TRACE("Loading Map...");
    locations.clear();
    ambienceZones.clear();
    tiled::TiledMap tiledMap(mapFile);
    using quorvane::tile::QvTilemap;
    // Decorative layers never collide: set before loading so no tile inherits a direction.
    terrain = QvTilemap::make();
    terrain->set_allowCollisions(quorvane::util::QvDirectionFlags::NONE);
    midground = QvTilemap::make();
    midground->set_allowCollisions(quorvane::util::QvDirectionFlags::NONE);
    foreground = QvTilemap::make();
    foreground->set_allowCollisions(quorvane::util::QvDirectionFlags::NONE);
    // Unlike the three decorative tilemaps, this one keeps its default collision setting. It is
    // hidden because it serves as a grid, not as a picture.
    collision = QvTilemap::make();
    collision->set_visible(false);
    mapWidth = tiledMap.width;
    mapHeight = tiledMap.height;
    state.add(terrain);
    state.add(midground);
    // Every layer is drawn from the one sheet: without it the town would play on in the dark (the
    // assets have said why it could not be had).
    if (!quorvane::QvG::bitmap->add(std::string(TILE_SHEET)))
        throw runtime::Error(std::string("The tile sheet \"") + TILE_SHEET + "\" cannot be drawn");
    // Layers are taken in file order, but that order does not decide what draws over what: each
    // tilemap's place in the state does.
    for (const auto& layer : tiledMap.layers)
        if (layer) parseTiledLayer(*layer, TILE_SHEET);
}

WorldMap::~WorldMap() = default;

// Both tilemaps were filled by the constructor; this call just hands them to the state. Until then
// they are loaded but take no part in the state's drawing.
void WorldMap::addForeground(quorvane::QvState& state) {
    state.add(foreground);
    state.add(collision);
}

void WorldMap::parseTiledLayer(const tiled::TiledLayer& layer, const std::string& tileSheet) {
    if (layer.type == tiled::TiledLayerType::TILE) {
        quorvane::tile::QvTilemap* grid = nullptr;
        if (layer.name == "terrain")
            grid = terrain.get();
        else if (layer.name == "midlayer")
            grid = midground.get();
        else if (layer.name == "foreground")
            grid = foreground.get();
        else if (layer.name == "collision")
            grid = collision.get();
        // The name matched none of the four grids. Leaving here keeps the null pointer from being
        // used below.
        if (!grid) {
            QV_TRACE("Unknown tile layer: " + layer.name);
            return;
        }
        // The type check above is what makes the downcast valid, as static_cast checks nothing at
        // run time. The const is cast away so that get_tileArray can be called through a non-const
        // reference.
        auto& tiles = const_cast<tiled::TiledTileLayer&>(static_cast<const tiled::TiledTileLayer&>(layer));
        grid->loadMapFromArray(tiles.get_tileArray(), tiles.width, tiles.height, tileSheet, 8, 8,
                               quorvane::tile::QvTilemapAutoTiling::OFF, 1, 1, 1);
        grid->follow();
    } else if (layer.type == tiled::TiledLayerType::OBJECT) {
        const auto& objects = static_cast<const tiled::TiledObjectLayer&>(layer);
        if (layer.name == "objects")
            spawnObjects(objects);
        else if (layer.name == "nodes")
            loadNodes(objects);
        else if (layer.name == "locations")
            loadLocationLayer(objects);
        else if (layer.name == "ambience")
            loadAmbienceLayer(objects);
        else
            QV_TRACE("Unknown object layer: " + layer.name);
    }
}

void WorldMap::spawnObject(const tiled::TiledObject& object) {
    if (object.type == "player")
        QV_TRACE("Spawning player at " + num(object.x) + ", " + num(object.y));
    else
        QV_TRACE("Unknown map object type: " + object.type + " id:" + num(object.gid));
}

// Checks a patrol point and reports problems to the trace; nothing is stored. A missing enemy_name
// and an empty one are reported alike.
void WorldMap::loadNode(const tiled::TiledObject& object) {
    if (object.name != "location") {
        QV_TRACE("Could not load node " + num(object.gid));
        return;
    }
    const auto enemy = object.properties.get("enemy_name");
    if (!enemy || enemy->empty()) QV_TRACE("Patrol point " + num(object.gid) + " has no enemy_name");
}

void WorldMap::spawnObjects(const tiled::TiledObjectLayer& layer) {
    for (const auto& object : layer.objects)
        if (object) spawnObject(*object);
}

void WorldMap::loadNodes(const tiled::TiledObjectLayer& layer) {
    for (const auto& object : layer.objects)
        if (object) loadNode(*object);
}

void WorldMap::loadLocationLayer(const tiled::TiledObjectLayer& layer) {
    for (const auto& object : layer.objects) {
        if (!object) continue;
        const auto id = object->properties.get("id");
        // The id is what other code finds a place by, so an object without one is left out, even
        // if it has a name. A missing description does not stop a place from loading.
        if (!id || id->empty()) {
            QV_TRACE("Location \"" + object->name + "\" has no id property, skipping.");
            continue;
        }
        auto place = std::make_shared<location::Location>();
        place->id = *id;
        place->name = object->name;
        place->description = object->properties.get("description");
        place->x = object->x;
        place->y = object->y;
        // Places keep the order of the map's objects, and a repeated id is not filtered out here.
        locations.push_back(place);
        QV_TRACE("Loaded location: " + place->name + " (" + place->id + ") at " + num(place->x) + ", " +
                 num(place->y));
    }
}

void WorldMap::loadAmbienceLayer(const tiled::TiledObjectLayer& layer) {
    for (const auto& object : layer.objects) {
        if (!object) continue;
        // The zone's id is the object's name, not an "id" property as for locations. It has to
        // equal an id in the ambience table, since AmbienceManager looks the loop up by it.
        ambienceZones.push_back({object->name, object->x, object->y});
        QV_TRACE("Loaded ambience zone: " + object->name + " at " + num(object->x) + ", " + num(object->y));
    }
}

}  // namespace game
