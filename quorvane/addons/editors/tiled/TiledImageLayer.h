#pragma once

#include <string>

#include "quorvane/addons/editors/tiled/TiledLayer.h"

namespace quorvane::addons::editors::tiled {

/// A layer that names one image and where it sits. The path stays as written in the file: whoever
/// loads the image resolves it.
class TiledImageLayer : public TiledLayer {
public:
    /// The "source" of the layer's "image" child, as written.
    std::string imagePath;
    /// The layer's "x" attribute (integer text, 0 when absent or not a number).
    int x = 0;
    /// The layer's "y" attribute (integer text, 0 when absent or not a number).
    int y = 0;

    /// Reads an "imagelayer" element; the "image" child and its "source" are required.
    TiledImageLayer(pugi::xml_node source, TiledMap* parent);
};

}  // namespace quorvane::addons::editors::tiled
