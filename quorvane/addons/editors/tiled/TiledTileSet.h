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
    /// The global id of the set's first tile ("firstgid"; 1 when absent).
    int firstGID = 1;
    /// The set's "name", required.
    std::string name;
    /// Tile width in pixels; 0 when absent.
    int tileWidth = 0;
    /// Tile height in pixels; 0 when absent.
    int tileHeight = 0;
    /// Pixels between tiles in the image; stored only, the tile rectangles ignore it.
    int spacing = 0;
    /// Pixels around the tiles in the image; stored only, the tile rectangles ignore it.
    int margin = 0;
    /// The image's path as written, relative to directory; empty for an image collection.
    std::string imageSource;
    /// The image's colour key ("trans"), opaque ARGB; pixels of that colour are not drawn.
    std::optional<int> transparentColor;
    /// Where image paths start: the folder of the tile-set file, else the map's root path.
    std::string directory;
    /// The normalised asset path of the tile-set file; empty for a set embedded in its map.
    std::string filePath;
    /// 0xFFFFFF while either tile size is below 1.
    int numTiles = 0xFFFFFF;
    /// Rows of tiles in the image (image height ÷ tile height, truncated); 1 while a tile size is below 1.
    int numRows = 1;
    /// Columns of tiles in the image (image width ÷ tile width, truncated); 1 while a tile size is below 1.
    int numCols = 1;
    /// The set's own custom properties.
    TiledPropertySet properties;
    /// The "type" of each tile that has one, by local id.
    TiledIdList<std::string> tileTypes;
    /// Gaps read 0.
    TiledIdList<double> tileProbabilities;
    /// The property set of each "tile" element, by local id; each also holds "id" as text.
    TiledIdList<std::shared_ptr<TiledTilePropertySet>> tileProps;
    /// Image collections only.
    std::optional<TiledIdList<std::shared_ptr<TiledImageTile>>> tileImagesSources;

    /// From a map's "tileset" element; a "source" on it names the file of the definition, looked up
    /// as an asset below rootPath.
    explicit TiledTileSet(pugi::xml_node data, const std::string& rootPath = "");
    /// From the text of a tile-set document.
    explicit TiledTileSet(const kit::utils::ByteArray& data, const std::string& rootPath = "");

    /// Whether the gid falls in the set: from firstGID up to, not including, firstGID + numTiles.
    bool hasGid(int gid) const;
    /// One more than the local id: the two are not inverses (toGid(fromGid(g)) is g + 1).
    int fromGid(int gid) const;
    /// The gid of a local id: tileId + firstGID.
    int toGid(int tileId) const;
    /// The property set of the tile with that gid; null below firstGID or for a tile without one.
    std::shared_ptr<TiledTilePropertySet> getPropertiesByGid(int gid) const;
    /// The property set of the tile with that local id; null for a tile without one.
    std::shared_ptr<TiledTilePropertySet> getProperties(int tileId) const;
    /// The picture of the tile with that gid; null below firstGID, for a gap, or for a set with one image.
    std::shared_ptr<TiledImageTile> getImageSourceByGid(int gid) const;
    /// The picture of the tile with that local id; null for a gap, or for a set with one image.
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
