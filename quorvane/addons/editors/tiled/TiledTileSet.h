#pragma once

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "kit/geom/Rectangle.h"
#include "quorvane/addons/editors/tiled/TiledIdList.h"
#include "quorvane/addons/editors/tiled/TiledPropertySet.h"

namespace kit::utils {
class ByteArray;
}

namespace quorvane::addons::editors::tiled {

class TiledImageTile;
class TiledTilePropertySet;

/// One tile set of a map, embedded in the map or read from its own file (XML, or the editor's JSON
/// form): first global id, name, tile size, image (or one image per tile for an image collection),
/// tile count, custom properties and per-tile types, probabilities and property sets. An image
/// written without its size is measured, as the editor does; an image collection covers the ids up
/// to its highest tile. A set read from a file keeps that file's document, which its collision
/// objects point into.
class TiledTileSet {
public:
    int firstGID = 1;
    std::string name;
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    std::string imageSource;
    /// The image's colour key ("trans"), opaque ARGB; pixels of that colour are not drawn.
    std::optional<int> transparentColor;
    /// Where image paths start: the folder of the tile-set file, else the map's root path.
    std::string directory;
    /// The normalised asset path of the tile-set file; empty for a set embedded in its map.
    std::string filePath;
    /// 0xFFFFFF while either tile size is below 1.
    int numTiles = 0xFFFFFF;
    int numRows = 1;
    int numCols = 1;
    TiledPropertySet properties;
    TiledIdList<std::string> tileTypes;
    /// Gaps read 0.
    TiledIdList<double> tileProbabilities;
    TiledIdList<std::shared_ptr<TiledTilePropertySet>> tileProps;
    /// Image collections only.
    std::optional<TiledIdList<std::shared_ptr<TiledImageTile>>> tileImagesSources;

    /// From a map's "tileset" element; a "source" on it names the file of the definition, looked up
    /// as an asset below rootPath.
    explicit TiledTileSet(pugi::xml_node data, const std::string& rootPath = "");
    /// From the text of a tile-set document.
    explicit TiledTileSet(const kit::utils::ByteArray& data, const std::string& rootPath = "");

    bool hasGid(int gid) const;
    /// One more than the local id: the two are not inverses (toGid(fromGid(g)) is g + 1).
    int fromGid(int gid) const;
    int toGid(int tileId) const;
    std::shared_ptr<TiledTilePropertySet> getPropertiesByGid(int gid) const;
    std::shared_ptr<TiledTilePropertySet> getProperties(int tileId) const;
    std::shared_ptr<TiledImageTile> getImageSourceByGid(int gid) const;
    std::shared_ptr<TiledImageTile> getImageSource(int tileId) const;
    /// The tile's corner in the image (width and height 0); throws "Mod by 0 Error." without columns.
    kit::geom::Rectangle getRect(int tileId) const;

    /// The path of a tile-set file: "\" made "/", "." and ".." segments resolved, runs of "/"
    /// collapsed except after a ":", no trailing "/".
    static std::string normalizePath(const std::string& path);

private:
    void load(pugi::xml_node source, const std::string& rootPath);

    std::shared_ptr<pugi::xml_document> document_;
};

}  // namespace quorvane::addons::editors::tiled
