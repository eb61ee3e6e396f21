#include "game/WorldMap.h"

#include "game/location/Location.h"
#include "quorvane/addons/editors/tiled/TiledLayer.h"
#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "quorvane/addons/editors/tiled/TiledObject.h"
#include "quorvane/addons/editors/tiled/TiledObjectLayer.h"
#include "runtime/Std.h"
#include "runtime/Trace.h"

namespace game {

namespace tiled = quorvane::addons::editors::tiled;

namespace {

std::string num(double v) { return runtime::Std::floatText(v); }

}  // namespace

WorldMap::WorldMap(quorvane::QvState&, const std::string& mapFile) {
    QV_TRACE("Loading Map...");
    locations.clear();
    ambienceZones.clear();
    tiled::TiledMap tiledMap(mapFile);
    mapWidth = tiledMap.width;
    mapHeight = tiledMap.height;
    for (const auto& layer : tiledMap.layers)
        if (layer) parseTiledLayer(*layer, TILE_SHEET);
}

void WorldMap::parseTiledLayer(const tiled::TiledLayer& layer, const std::string&) {
    if (layer.type == tiled::TiledLayerType::TILE) {
        if (layer.name == "terrain" || layer.name == "midlayer" || layer.name == "foreground" ||
            layer.name == "collision")
            return;
        QV_TRACE("Unknown tile layer: " + layer.name);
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
        locations.push_back(place);
        QV_TRACE("Loaded location: " + place->name + " (" + place->id + ") at " + num(place->x) + ", " +
                 num(place->y));
    }
}

void WorldMap::loadAmbienceLayer(const tiled::TiledObjectLayer& layer) {
    for (const auto& object : layer.objects) {
        if (!object) continue;
        ambienceZones.push_back({object->x, object->y, object->name});
        QV_TRACE("Loaded ambience zone: " + object->name + " at " + num(object->x) + ", " + num(object->y));
    }
}

}  // namespace game
