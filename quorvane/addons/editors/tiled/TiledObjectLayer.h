#pragma once

#include <memory>
#include <vector>

#include "quorvane/addons/editors/tiled/TiledLayer.h"

namespace quorvane::addons::editors::tiled {

class TiledObject;

/// A layer of free-placed map objects, in document order, with a display colour.
class TiledObjectLayer : public TiledLayer {
public:
    /// The layer's objects, in file order.
    std::vector<std::shared_ptr<TiledObject>> objects;
    /// ARGB; 0 when "color" is absent or no colour.
    int color = 0;

    /// Reads an object layer.
    TiledObjectLayer(pugi::xml_node source, TiledMap* parent);

    /// Appends one object per direct "object" child, in document order.
    void loadObjects(pugi::xml_node source);
};

}  // namespace quorvane::addons::editors::tiled
