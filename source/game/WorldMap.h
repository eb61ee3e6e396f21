#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ambience/AmbienceManager.h"

namespace quorvane {
class QvState;
}
namespace quorvane::addons::editors::tiled {
class TiledLayer;
class TiledObject;
class TiledObjectLayer;
}  // namespace quorvane::addons::editors::tiled
namespace quorvane::tile {
class QvTilemap;
}
namespace game::location {
class Location;
}

namespace game {

// What the play screen reads of the town's map file: the named places, the ambience zones and the
// size in tiles. Layers and objects the game does not read are traced and skipped; a missing layer
// leaves its part empty. The parsed file is dropped once the constructor is done.
class WorldMap {
public:
    static constexpr const char* MAP_FILE = "assets/maps/level_1.tmx";
    static constexpr const char* TILE_SHEET = "assets/maps/tilemap_packed.png";

    // The ambience mixer reads the zones as the map gives them.
    using AmbienceZone = ambience::AmbienceZone;

    // The map reader's error when the file is missing or broken. Adds the ground and middle layers.
    explicit WorldMap(quorvane::QvState& state, const std::string& mapFile = MAP_FILE);
    ~WorldMap();

    // Called right after the player is added, so the foreground draws over it; the collision grid
    // is a member of the state but never drawn.
    void addForeground(quorvane::QvState& state);

    void parseTiledLayer(const quorvane::addons::editors::tiled::TiledLayer& layer,
                         const std::string& tileSheet);
    void spawnObject(const quorvane::addons::editors::tiled::TiledObject& object);
    void loadNode(const quorvane::addons::editors::tiled::TiledObject& object);
    void spawnObjects(const quorvane::addons::editors::tiled::TiledObjectLayer& layer);
    void loadNodes(const quorvane::addons::editors::tiled::TiledObjectLayer& layer);
    void loadLocationLayer(const quorvane::addons::editors::tiled::TiledObjectLayer& layer);
    void loadAmbienceLayer(const quorvane::addons::editors::tiled::TiledObjectLayer& layer);

    std::shared_ptr<quorvane::tile::QvTilemap> terrain;
    std::shared_ptr<quorvane::tile::QvTilemap> midground;
    std::shared_ptr<quorvane::tile::QvTilemap> foreground;
    std::shared_ptr<quorvane::tile::QvTilemap> collision;
    std::vector<std::shared_ptr<location::Location>> locations;
    std::vector<AmbienceZone> ambienceZones;
    int mapWidth = 0;
    int mapHeight = 0;
};

}  // namespace game
