#pragma once

#include <memory>

#include "quorvane/QvState.h"

namespace quorvane {
class QvSprite;
}
namespace quorvane::tile {
class QvTilemap;
}

// The example's one state: a courier walks a little walled map with the arrow keys, the camera
// following; Space rings the engine's built-in beep.
class StrollState : public quorvane::QvState {
public:
    static constexpr int GAME_WIDTH = 240;
    static constexpr int GAME_HEIGHT = 160;
    static constexpr int TILE = 8;
    static constexpr int MAP_WIDTH = 40;
    static constexpr int MAP_HEIGHT = 30;
    static constexpr double SPEED = 60;

    void create() override;
    void update(double elapsed) override;

    std::shared_ptr<quorvane::tile::QvTilemap> map;
    std::shared_ptr<quorvane::QvSprite> courier;
    int rings = 0;
};
