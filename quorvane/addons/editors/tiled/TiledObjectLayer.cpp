/*
 * Reads an object layer on top of the common layer part, which has to be complete first because
 * each object gets this layer as its parent and may take its default type from the layer's
 * properties.
 */
#include "quorvane/addons/editors/tiled/TiledObjectLayer.h"

#include "quorvane/addons/editors/tiled/TiledObject.h"
#include "quorvane/util/QvColor.h"

namespace quorvane::addons::editors::tiled {

TiledObjectLayer::TiledObjectLayer(pugi::xml_node source, TiledMap* parent) : TiledLayer(source, parent) {
    type = TiledLayerType::OBJECT;
    if (pugi::xml_attribute c = source.attribute("color"))
        color = util::QvColor::fromString(c.value()).value_or(0);
    loadObjects(source);
}

void TiledObjectLayer::loadObjects(pugi::xml_node source) {
    for (pugi::xml_node object : source.children("object"))
        objects.push_back(std::make_shared<TiledObject>(object, this));
}

}  // namespace quorvane::addons::editors::tiled
