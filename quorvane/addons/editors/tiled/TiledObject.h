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
    /// A rectangle.
    static constexpr int RECTANGLE = 0;
    /// An ellipse.
    static constexpr int ELLIPSE = 1;
    /// A closed shape of points.
    static constexpr int POLYGON = 2;
    /// An open line of points.
    static constexpr int POLYLINE = 3;
    /// A tile placed as an object.
    static constexpr int TILE = 4;
    /// A point.
    static constexpr int POINT = 5;
    /// The bit of a tile id that mirrors the tile left to right.
    static constexpr int FLIPPED_HORIZONTALLY_FLAG = static_cast<int>(0x80000000u);
    /// The bit of a tile id that turns the tile upside down.
    static constexpr int FLIPPED_VERTICALLY_FLAG = 0x40000000;

    /// The object's position in pixels (a tile object's bottom-left corner).
    int x = 0;
    /// The object's position in pixels (a tile object's bottom-left corner).
    int y = 0;
    /// The object's width in pixels.
    int width = 0;
    /// The object's height in pixels.
    int height = 0;
    /// The object's name.
    std::string name;
    /// The object's type, or class.
    std::string type;
    /// The object's element.
    pugi::xml_node xmlData;
    /// The object's rotation in degrees, clockwise.
    double angle = 0;
    /// The shown tile without bits 31 and 30 (the diagonal bit stays); -1 without a gid.
    int gid = -1;
    /// The object's custom properties.
    TiledPropertySet properties;
    /// The per-tile properties of `gid` from the map's tile sets; null when there are none.
    std::shared_ptr<TiledTilePropertySet> shared;
    /// The layer holding the object.
    TiledObjectLayer* layer = nullptr;
    /// The object's shape: one of the constants above.
    int objectType = RECTANGLE;
    /// Whether a tile object is mirrored left to right.
    bool flippedHorizontally = false;
    /// Whether a tile object is upside down.
    bool flippedVertically = false;
    /// Polygon and polyline vertices as the file gives them (not moved by x and y); none otherwise.
    std::optional<std::vector<math::QvBasePoint*>> points;

    /// Reads an object.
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
