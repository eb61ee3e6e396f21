#pragma once

namespace quorvane::addons::editors::tiled {

/// The kind of a map layer; code that wants the concrete layer checks `type`, then casts.
enum class TiledLayerType { TILE = 0, OBJECT = 1, IMAGE = 2, GROUP = 3 };

/// "TiledLayerType.TILE" and so on.
inline const char* toString(TiledLayerType t) {
    switch (t) {
        case TiledLayerType::TILE:
            return "TiledLayerType.TILE";
        case TiledLayerType::OBJECT:
            return "TiledLayerType.OBJECT";
        case TiledLayerType::IMAGE:
            return "TiledLayerType.IMAGE";
        case TiledLayerType::GROUP:
            return "TiledLayerType.GROUP";
    }
    return "";
}

}  // namespace quorvane::addons::editors::tiled
