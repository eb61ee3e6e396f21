/*
 * Reads the child elements of a map or group into layer objects. A group's constructor checks its
 * depth and then reads its children, which constructs any nested group in the same way, so the
 * recursion follows the nesting of the file. The results go into a list in file order and an index
 * by name, both filled in one pass.
 */
#include "quorvane/addons/editors/tiled/TiledGroupLayer.h"

#include <cctype>

#include "quorvane/addons/editors/tiled/TiledImageLayer.h"
#include "quorvane/addons/editors/tiled/TiledObjectLayer.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "runtime/Error.h"

namespace quorvane::addons::editors::tiled {

namespace {

std::string lowerName(pugi::xml_node node) {
    std::string s = node.name();
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The groups this one sits in, itself included; counting stops past the limit.
int groupDepth(pugi::xml_node node) {
    int depth = 0;
    // Walks up from the node itself. In a chain of 65 groups the innermost counts to 65, one past
    // the limit, which is enough for the constructor to refuse it.
    for (; node && depth <= TiledGroupLayer::MAX_DEPTH; node = node.parent())
        if (node.type() == pugi::node_element && lowerName(node) == "group") ++depth;
    return depth;
}

}  // namespace

TiledGroupLayer::TiledGroupLayer(pugi::xml_node source, TiledMap* parent,
                                 const runtime::OrderedMap<std::string, bool>& noLoadHash)
    : TiledLayer(source, parent) {
    type = TiledLayerType::GROUP;
    // Must come before loadLayers, which constructs the nested groups: each checks itself before
    // going one level deeper.
    if (groupDepth(source) > MAX_DEPTH)
        throw runtime::Error("group \"" + name + "\" is nested deeper than " + std::to_string(MAX_DEPTH) +
                             " groups");
    loadLayers(source, parent, noLoadHash);
}

void TiledGroupLayer::loadLayers(pugi::xml_node source, TiledMap* parent,
                                 const runtime::OrderedMap<std::string, bool>& noLoadHash) {
    readLayers(source, parent, noLoadHash, layers, layerMap);
}

std::shared_ptr<TiledLayer> TiledGroupLayer::getLayer(const std::string& layerName) const {
    const auto* layer = layerMap.find(layerName);
    return layer ? *layer : nullptr;
}

void TiledGroupLayer::readLayers(pugi::xml_node source, TiledMap* parent,
                                 const runtime::OrderedMap<std::string, bool>& noLoadHash,
                                 std::vector<std::shared_ptr<TiledLayer>>& into,
                                 runtime::OrderedMap<std::string, std::shared_ptr<TiledLayer>>& byName) {
    for (pugi::xml_node el : source.children()) {
        if (el.type() != pugi::node_element) continue;
        // Being in the set is what counts, not the bool stored there. A skipped group takes all
        // its children with it, and an element without a name is never skipped.
        if (pugi::xml_attribute n = el.attribute("name"); n && noLoadHash.contains(n.value())) continue;
        const std::string kind = lowerName(el);
        std::shared_ptr<TiledLayer> layer;
        if (kind == "group") {
            layer = std::make_shared<TiledGroupLayer>(el, parent, noLoadHash);
        } else if (kind == "imagelayer") {
            layer = std::make_shared<TiledImageLayer>(el, parent);
        } else if (kind == "layer") {
            layer = std::make_shared<TiledTileLayer>(el, parent);
        } else if (kind == "objectgroup") {
            layer = std::make_shared<TiledObjectLayer>(el, parent);
        } else {
            // Elements that are not layers, such as "properties", end here.
            continue;
        }
        into.push_back(layer);
        byName.set(layer->name, layer);
    }
}

}  // namespace quorvane::addons::editors::tiled
