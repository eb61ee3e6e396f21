/*
 * Reads an image layer's path and position, on top of the common part that the base constructor
 * reads; the path is taken from the "image" child, the position from the layer element itself.
 */
#include "quorvane/addons/editors/tiled/TiledImageLayer.h"

#include "quorvane/addons/editors/tiled/TiledXml.h"

namespace quorvane::addons::editors::tiled {

TiledImageLayer::TiledImageLayer(pugi::xml_node source, TiledMap* parent) : TiledLayer(source, parent) {
    type = TiledLayerType::IMAGE;
    imagePath = TiledXml::requireAttribute(TiledXml::requireChild(source, "image"), "source");
    x = TiledXml::intAttribute(source, "x", 0);
    y = TiledXml::intAttribute(source, "y", 0);
}

}  // namespace quorvane::addons::editors::tiled
