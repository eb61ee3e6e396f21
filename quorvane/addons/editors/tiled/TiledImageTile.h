#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>

namespace quorvane::addons::editors::tiled {

/// The picture of one tile of an image-collection tile set, from the last "image" child of its
/// "tile" element. The source stays as written: it is relative to the file that holds the tile set.
class TiledImageTile {
public:
    /// The picture's width in pixels as the file gives it (the tile set measures a missing one).
    double width = 0;
    /// The picture's height in pixels as the file gives it (the tile set measures a missing one).
    double height = 0;
    /// The picture's path as written; none when the tile has no "image" child.
    std::optional<std::string> source;

    /// Reads a "tile" element; each "image" child needs "width", "height" and "source", and the last wins.
    explicit TiledImageTile(pugi::xml_node tile);
};

}  // namespace quorvane::addons::editors::tiled
