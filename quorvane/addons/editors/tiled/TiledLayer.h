#pragma once

#include <pugixml.hpp>
#include <string>

#include "quorvane/addons/editors/tiled/TiledLayerType.h"
#include "quorvane/addons/editors/tiled/TiledPropertySet.h"

namespace quorvane::addons::editors::tiled {

class TiledMap;

/// The part every layer of a map shares: its name, visibility, opacity, offsets, parallax factors
/// and custom properties. The concrete kind sets `type` once this part is built; the map owns its
/// layers, so `map` is only a back-link.
class TiledLayer {
public:
    TiledLayerType type = TiledLayerType::TILE;
    TiledMap* map = nullptr;
    std::string name;
    double opacity = 1;
    /// Hidden only by "visible" written exactly "0".
    bool visible = true;
    TiledPropertySet properties;
    double offsetX = 0;
    double offsetY = 0;
    double parallaxX = 1;
    double parallaxY = 1;

    TiledLayer(pugi::xml_node source, TiledMap* parent);

    /// Extends `properties` with every "properties" child of the element, in document order.
    void loadProperties(pugi::xml_node source);
};

}  // namespace quorvane::addons::editors::tiled
