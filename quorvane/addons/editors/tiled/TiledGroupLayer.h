#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quorvane/addons/editors/tiled/TiledLayer.h"
#include "runtime/OrderedMap.h"

namespace quorvane::addons::editors::tiled {

/// A layer that holds further layers, read by the map's rules with the map's skip set. Its layers
/// belong to it alone: they are in neither the map's list nor its index, and `map` is the map.
class TiledGroupLayer : public TiledLayer {
public:
    /// Deeper nesting is refused rather than read at the cost of the stack.
    static constexpr int MAX_DEPTH = 64;

    /// The group's own layers in file order (nested groups hold theirs).
    std::vector<std::shared_ptr<TiledLayer>> layers;
    /// The group's own layers by name; of two with one name, the later wins.
    runtime::OrderedMap<std::string, std::shared_ptr<TiledLayer>> layerMap;

    /// Reads a "group" element of the map: the layer's common part, then its child layers, skipping
    /// those named in noLoadHash. Throws when groups nest deeper than MAX_DEPTH.
    TiledGroupLayer(pugi::xml_node source, TiledMap* parent,
                    const runtime::OrderedMap<std::string, bool>& noLoadHash);

    /// Appends the child layers of source, as readLayers reads them, to layers and layerMap.
    void loadLayers(pugi::xml_node source, TiledMap* parent,
                    const runtime::OrderedMap<std::string, bool>& noLoadHash);
    /// This group's own layers only, not those of nested groups.
    std::shared_ptr<TiledLayer> getLayer(const std::string& layerName) const;

    /// The reading both the map and a group do: every child element not skipped by name becomes
    /// the layer its lower-case element name selects; other names are passed over.
    static void readLayers(pugi::xml_node source, TiledMap* parent,
                           const runtime::OrderedMap<std::string, bool>& noLoadHash,
                           std::vector<std::shared_ptr<TiledLayer>>& into,
                           runtime::OrderedMap<std::string, std::shared_ptr<TiledLayer>>& byName);
};

}  // namespace quorvane::addons::editors::tiled
