/*
 * Fills the part shared by the kinds of layer from one element, where the name is required and the
 * other attributes have defaults, and reads the custom properties before a derived constructor's
 * body runs, so that objects can look up their layer's settings.
 */
#include "quorvane/addons/editors/tiled/TiledLayer.h"

#include "quorvane/addons/editors/tiled/TiledXml.h"

namespace quorvane::addons::editors::tiled {

TiledLayer::TiledLayer(pugi::xml_node source, TiledMap* parent) : map(parent) {
    name = TiledXml::requireAttribute(source, "name");
    pugi::xml_attribute v = source.attribute("visible");
    visible = !(v && std::string_view(v.value()) == "0");
    opacity = TiledXml::floatAttribute(source, "opacity", 1);
    offsetX = TiledXml::floatAttribute(source, "offsetx", 0);
    offsetY = TiledXml::floatAttribute(source, "offsety", 0);
    parallaxX = TiledXml::floatAttribute(source, "parallaxx", 1);
    parallaxY = TiledXml::floatAttribute(source, "parallaxy", 1);
    loadProperties(source);
}

void TiledLayer::loadProperties(pugi::xml_node source) {
    for (pugi::xml_node props : source.children("properties")) properties.extend(props);
}

}  // namespace quorvane::addons::editors::tiled
