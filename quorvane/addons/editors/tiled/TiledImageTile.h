#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>

namespace quorvane::addons::editors::tiled {

/// The picture of one tile of an image-collection tile set, from the last "image" child of its
/// "tile" element. The source stays as written: it is relative to the file that holds the tile set.
class TiledImageTile {
public:
    double width = 0;
    double height = 0;
    std::optional<std::string> source;

    explicit TiledImageTile(pugi::xml_node tile);
};

}  // namespace quorvane::addons::editors::tiled
