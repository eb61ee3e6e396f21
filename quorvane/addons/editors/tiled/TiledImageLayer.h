#pragma once

#include <string>

#include "quorvane/addons/editors/tiled/TiledLayer.h"

namespace quorvane::addons::editors::tiled {

/// A layer that names one image and where it sits. The path stays as written in the file: whoever
/// loads the image resolves it.
class TiledImageLayer : public TiledLayer {
public:
    std::string imagePath;
    int x = 0;
    int y = 0;

    TiledImageLayer(pugi::xml_node source, TiledMap* parent);
};

}  // namespace quorvane::addons::editors::tiled
