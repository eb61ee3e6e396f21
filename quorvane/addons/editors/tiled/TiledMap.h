#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "quorvane/addons/editors/tiled/TiledPropertySet.h"
#include "runtime/OrderedMap.h"

namespace quorvane::addons::editors::tiled {

class TiledLayer;
class TiledTileLayer;
class TiledTileSet;

/// An object template: its "object" element and what to add to its gids to reach the map's.
struct TiledTemplate {
    /// The template's "object" element.
    pugi::xml_node object;
    /// What the template's tile ids move by to match the map's numbering of that tile set.
    int gidShift = 0;
};

/// One map of the tile-map editor read into memory in the constructor: attributes, custom
/// properties, tile sets (embedded or from their files) and layers, groups included, from its XML
/// or its JSON form. Afterwards it is a plain data holder. Layers and objects point into the parsed
/// documents, so the map keeps its own document, every tile-set file's and every template's for its
/// whole life. An infinite map's tile layers are placed into one grid covering all their chunks,
/// which also gives the map its width and height. Only orthogonal maps are drawn as the editor
/// draws them: another orientation is kept and loads with a warning.
class TiledMap {
public:
    /// The most cells all tile layers of one map may hold together (4096 × 4096), so that a small
    /// file cannot claim gigabytes of cells.
    static constexpr std::int64_t MAX_CELLS = std::int64_t{1} << 24;

    /// The editor's format version.
    std::string version = "unknown";
    /// The map's orientation: "orthogonal", "isometric", "staggered" or "hexagonal".
    std::string orientation = "orthogonal";
    /// The map's background colour, ARGB.
    int backgroundColor = 0;
    /// The map's width in tiles.
    int width = 0;
    /// The map's height in tiles.
    int height = 0;
    /// A tile's width in pixels.
    int tileWidth = 0;
    /// A tile's height in pixels.
    int tileHeight = 0;
    /// The map's width in pixels.
    int fullWidth = 0;
    /// The map's height in pixels.
    int fullHeight = 0;
    /// The map's custom properties.
    TiledPropertySet properties;
    /// By name in first-insertion order; a later set of a name replaces the earlier one in place.
    runtime::OrderedMap<std::string, std::shared_ptr<TiledTileSet>> tilesets;
    /// The tile sets, in file order.
    std::vector<std::shared_ptr<TiledTileSet>> tilesetArray;
    /// The layers, in file order (groups' layers in place).
    std::vector<std::shared_ptr<TiledLayer>> layers;
    /// The names "noload" lists: tile sets and layers of these names are not read.
    runtime::OrderedMap<std::string, bool> noLoadHash;
    /// The layers by name.
    runtime::OrderedMap<std::string, std::shared_ptr<TiledLayer>> layerMap;
    /// Put before the "source" of every tile-set file.
    std::string rootPath;

    /// From the asset of that path; without a root path, tile-set files are looked up beside it.
    explicit TiledMap(const std::string& data, const std::optional<std::string>& rootPath = std::nullopt);
    /// From a parsed document (or an element holding "map"), which the map keeps.
    explicit TiledMap(std::shared_ptr<pugi::xml_document> data,
                      const std::optional<std::string>& rootPath = std::nullopt);
    /// From a node whose document the caller keeps alive as long as the map.
    explicit TiledMap(pugi::xml_node data, const std::optional<std::string>& rootPath = std::nullopt);

    TiledMap(const TiledMap&) = delete;
    TiledMap& operator=(const TiledMap&) = delete;
    /// Out of line, so that a file holding a map does not compile the destruction of its tables.
    ~TiledMap();

    /// The tile set of that name, or null.
    std::shared_ptr<TiledTileSet> getTileSet(const std::string& tileSetName) const;
    /// Top-level layers only.
    std::shared_ptr<TiledLayer> getLayer(const std::string& layerName) const;
    /// The first tile set of `tilesets` whose range holds the clean global id.
    std::shared_ptr<TiledTileSet> getGidOwner(int gid) const;

    /// Reads the map's size, orientation and colour.
    void loadAttributes(pugi::xml_node source);
    /// Reads the map's custom properties.
    void loadProperties(pugi::xml_node source);
    /// Reads the tile sets, with those of their own files.
    void loadTilesets(pugi::xml_node source);
    /// Reads the layers.
    void loadLayers(pugi::xml_node source);

    /// The template file at that path below the root path, read once.
    const TiledTemplate& getTemplate(const std::string& path);
    /// Every tile layer, those inside groups included, in document order.
    std::vector<TiledTileLayer*> tileLayers() const;

private:
    void read(pugi::xml_node data);
    void placeChunks();
    void checkCells() const;

    std::shared_ptr<pugi::xml_document> document_;
    std::vector<std::shared_ptr<pugi::xml_document>> templateDocuments_;
    runtime::OrderedMap<std::string, TiledTemplate> templates_;
};

}  // namespace quorvane::addons::editors::tiled
