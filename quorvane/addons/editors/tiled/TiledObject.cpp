/*
 * Builds one object from its element, falling back to a template's element for what the object
 * does not write. The template is fetched through the layer's map, which also supplies the shift
 * for its tile ids and the tile sets searched for shared tile properties. The shape is settled
 * last, so a shape element overrides the tile kind set by a gid. Polygon vertices are borrowed
 * from the point pool and returned by putPoints(), on replacement or destruction.
 */
#include "quorvane/addons/editors/tiled/TiledObject.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "quorvane/addons/editors/tiled/TiledObjectLayer.h"
#include "quorvane/addons/editors/tiled/TiledTileSet.h"
#include "quorvane/addons/editors/tiled/TiledXml.h"
#include "quorvane/math/QvPoint.h"
#include "runtime/Std.h"

namespace quorvane::addons::editors::tiled {

TiledObject::TiledObject(pugi::xml_node source, TiledObjectLayer* parent) : xmlData(source), layer(parent) {
    // An object made from a template takes what it does not write itself from the template.
    pugi::xml_node pattern;
    int gidShift = 0;
    // A collision shape has no layer and so no map to load templates from; its "template"
    // attribute is ignored.
    if (auto path = TiledXml::attribute(source, "template"); path && layer != nullptr && layer->map != nullptr) {
        const TiledTemplate& t = layer->map->getTemplate(*path);
        pattern = t.object;
        gidShift = t.gidShift;
    }
    // The choice is made for each attribute on its own: an object may write x and y and still take
    // its width from the template. An attribute written but empty counts as the object's own.
    const auto from = [&](const char* attributeName) {
        return source.attribute(attributeName) || !pattern ? source : pattern;
    };

    name = TiledXml::attribute(from("name"), "name").value_or("");
    if (auto t = TiledXml::attribute(from("type"), "type")) {
        type = *t;
    } else if (layer != nullptr) {
        // Works because the layer's properties are read before its objects are built.
        type = layer->properties.get("defaultType").value_or("");
    }
    x = TiledXml::requireIntAttribute(from("x"), "x");
    y = TiledXml::requireIntAttribute(from("y"), "y");
    width = TiledXml::intAttribute(from("width"), "width", 0);
    height = TiledXml::intAttribute(from("height"), "height", 0);
    angle = TiledXml::floatAttribute(from("rotation"), "rotation", 0);

    pugi::xml_attribute gidText = from("gid").attribute("gid");
    if (gidText && *gidText.value() != '\0') {
        // Read in 64 bits because a gid with bit 31 set does not fit an int. Only a gid taken from
        // the template is shifted, as the object's own already uses the map's numbering, and a
        // tile number of 0 stays 0.
        std::int64_t v = runtime::Std::parseInt64(gidText.value());
        // Wrapping: a gid far outside 32 bits is nonsense to drop, never an overflow.
        if (!source.attribute("gid") && (v & 0x1FFFFFFF) != 0)
            v = static_cast<std::int64_t>(static_cast<std::uint64_t>(v) +
                                          static_cast<std::uint64_t>(static_cast<std::int64_t>(gidShift)));
        // 2147483653 is bit 31 plus 5, giving a horizontal flip and gid 5; 1073741829 is bit 30
        // plus 5, giving a vertical flip and gid 5.
        flippedHorizontally = v > 2147483647;
        gid = static_cast<int>(static_cast<std::uint32_t>(v & 0x3FFFFFFF));
        flippedVertically = (v & 0x40000000) != 0;
        if (layer != nullptr && layer->map != nullptr) {
            for (const auto& [setName, set] : layer->map->tilesets) {
                shared = set->getPropertiesByGid(gid);
                if (shared) break;
            }
        }
        objectType = TILE;
    }

    // The template's properties go in first, so the object's own values replace those of the same
    // name.
    if (pattern)
        for (pugi::xml_node props : pattern.children("properties")) properties.extend(props);
    for (pugi::xml_node props : source.children("properties")) properties.extend(props);

    pugi::xml_node shape = source;
    // The template's shape is used only if the object has none of the four shape elements itself.
    if (pattern && !source.child("ellipse") && !source.child("polygon") && !source.child("polyline") &&
        !source.child("point"))
        shape = pattern;
    if (shape.child("ellipse")) {
        objectType = ELLIPSE;
    } else if (pugi::xml_node polygon = shape.child("polygon")) {
        objectType = POLYGON;
        getPoints(polygon);
    } else if (pugi::xml_node polyline = shape.child("polyline")) {
        objectType = POLYLINE;
        getPoints(polyline);
    } else if (shape.child("point")) {
        objectType = POINT;
    }
}

TiledObject::~TiledObject() { putPoints(); }

void TiledObject::putPoints() {
    if (!points) return;
    for (math::QvBasePoint* p : *points) p->put();
    points.reset();
}

// "0,0 32,0 32,16" gives three points. A pair without a comma gets NaN as its y, and anything
// after a second comma is dropped. The new points are collected before the old ones return to the
// pool, so a missing "points" attribute leaves the old ones untouched.
void TiledObject::getPoints(pugi::xml_node node) {
    const std::string text = TiledXml::requireAttribute(node, "points");
    std::vector<math::QvBasePoint*> read;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::string_view rest = text;
    while (true) {
        // Every single blank ends a pair, so a doubled blank makes an empty pair.
        const std::size_t blank = rest.find(' ');
        const std::string_view pair = rest.substr(0, blank);
        const std::size_t comma = pair.find(',');
        const double px = runtime::Std::parseFloat(pair.substr(0, comma));
        double py = nan;
        if (comma != std::string_view::npos) {
            std::string_view second = pair.substr(comma + 1);
            py = runtime::Std::parseFloat(second.substr(0, second.find(',')));
        }
        read.push_back(math::QvPoint::get(px, py));
        if (blank == std::string_view::npos) break;
        rest.remove_prefix(blank + 1);
    }
    putPoints();
    points = std::move(read);
}

}  // namespace quorvane::addons::editors::tiled
