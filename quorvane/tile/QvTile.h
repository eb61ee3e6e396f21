#pragma once

#include <memory>

#include "quorvane/QvObject.h"

namespace quorvane::tile {

class QvBaseTilemap;

// The tile object's declaration as far as the path finder needs it: one per tile kind of a map,
// colliding on the sides its allowCollisions names.
class QvTile : public QvObject {
public:
    static std::shared_ptr<QvTile> make(QvBaseTilemap* tilemap, int index, double width, double height,
                                        bool visible, int allowCollisions) {
        std::shared_ptr<QvTile> tile(new QvTile());
        tile->init(0, 0, width, height);
        tile->set_immovable(true);
        tile->set_moves(false);
        tile->tilemap = tilemap;
        tile->index = index;
        tile->set_visible(visible);
        tile->set_allowCollisions(allowCollisions);
        return tile;
    }

    // Not owned: the map holds its tiles.
    QvBaseTilemap* tilemap = nullptr;
    int index = 0;

protected:
    QvTile() = default;
};

}  // namespace quorvane::tile
