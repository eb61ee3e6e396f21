#pragma once

#include <memory>

#include "quorvane/QvSprite.h"

namespace quorvane::tile {

// The tile block's declaration as far as the camera walls need it: an inactive, immovable sprite
// with a transparent graphic of its own.
class QvTileblock : public QvSprite {
public:
    static std::shared_ptr<QvTileblock> make(int x, int y, int width, int height);

protected:
    QvTileblock() = default;
};

}  // namespace quorvane::tile
