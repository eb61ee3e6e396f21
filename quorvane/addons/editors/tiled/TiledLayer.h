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
    /// The layer's kind: tile, object, image or group.
    TiledLayerType type = TiledLayerType::TILE;
    /// The map holding the layer.
    TiledMap* map = nullptr;
    /// The layer's name.
    std::string name;
    /// The layer's opacity, 0 to 1.
    double opacity = 1;
    /// Hidden only by "visible" written exactly "0".
    bool visible = true;
    /// The layer's custom properties.
    TiledPropertySet properties;
    /// The layer's offset in pixels.
    double offsetX = 0;
    /// The layer's offset in pixels.
    double offsetY = 0;
    /// How far the layer moves with the camera along x.
    double parallaxX = 1;
    /// How far the layer moves with the camera along y.
    double parallaxY = 1;

    /// Reads a layer's common attributes.
    TiledLayer(pugi::xml_node source, TiledMap* parent);

    /// Extends `properties` with every "properties" child of the element, in document order.
    void loadProperties(pugi::xml_node source);
};

}  // namespace quorvane::addons::editors::tiled
