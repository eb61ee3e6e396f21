#include "quorvane/addons/editors/tiled/TiledImageTile.h"

#include "quorvane/addons/editors/tiled/TiledXml.h"

namespace quorvane::addons::editors::tiled {

TiledImageTile::TiledImageTile(pugi::xml_node tile) {
    // Each further child overwrites the one before but must still be complete. With no child the
    // sizes stay 0 and source stays unset.
    for (pugi::xml_node image : tile.children("image")) {
        width = TiledXml::requireFloatAttribute(image, "width");
        height = TiledXml::requireFloatAttribute(image, "height");
        source = TiledXml::requireAttribute(image, "source");
    }
}

}  // namespace quorvane::addons::editors::tiled
