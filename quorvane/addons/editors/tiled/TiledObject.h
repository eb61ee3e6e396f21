#pragma once

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "quorvane/addons/editors/tiled/TiledPropertySet.h"

namespace quorvane::math {
class QvBasePoint;
}

namespace quorvane::addons::editors::tiled {

class TiledObjectLayer;
class TiledTilePropertySet;

/// One map object of an object layer, or one collision shape of a tile (then without a layer): its
/// position, size, name, type, angle, the tile it shows with its flips, custom properties and shape.
/// An object made from a template file takes what it does not write itself from the template.
/// The points of a polygon or polyline come from the point pool and go back to it with the object.
class TiledObject {
public:
    static constexpr int RECTANGLE = 0;
    static constexpr int ELLIPSE = 1;
    static constexpr int POLYGON = 2;
    static constexpr int POLYLINE = 3;
    static constexpr int TILE = 4;
    static constexpr int POINT = 5;
    static constexpr int FLIPPED_HORIZONTALLY_FLAG = static_cast<int>(0x80000000u);
    static constexpr int FLIPPED_VERTICALLY_FLAG = 0x40000000;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string name;
    std::string type;
    pugi::xml_node xmlData;
    double angle = 0;
    /// The shown tile without bits 31 and 30 (the diagonal bit stays); -1 without a gid.
    int gid = -1;
    TiledPropertySet properties;
    /// The per-tile properties of `gid` from the map's tile sets; null when there are none.
    std::shared_ptr<TiledTilePropertySet> shared;
    TiledObjectLayer* layer = nullptr;
    int objectType = RECTANGLE;
    bool flippedHorizontally = false;
    bool flippedVertically = false;
    /// Polygon and polyline vertices as the file gives them (not moved by x and y); none otherwise.
    std::optional<std::vector<math::QvBasePoint*>> points;

    TiledObject(pugi::xml_node source, TiledObjectLayer* parent = nullptr);
    ~TiledObject();
    TiledObject(const TiledObject&) = delete;
    TiledObject& operator=(const TiledObject&) = delete;

    /// Replaces `points` with the "points" of a polygon or polyline element.
    void getPoints(pugi::xml_node node);

private:
    void putPoints();
};

}  // namespace quorvane::addons::editors::tiled
