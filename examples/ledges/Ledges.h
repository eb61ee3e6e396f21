#pragma once

// The whole engine in one include; the project precompiles it (quorvane_precompile_headers).
#include "quorvane/Quorvane.h"

// A platformer: a runner jumps along the ledges of a tile map drawn as text, picks up coins and
// reaches the flag, and the camera follows it with a platformer's dead zone inside the map's bounds.
namespace ledges {

constexpr int GAME_WIDTH = 240;
constexpr int GAME_HEIGHT = 160;

// The window, the title and the game's size, for main.
quorvane::QvRunSettings settings();

class PlayState : public quorvane::QvState {
public:
    // Pixels a second, and pixels a second each second for the gravity.
    static constexpr double RUN = 70;
    static constexpr double JUMP = 180;
    static constexpr double GRAVITY = 420;

    void create() override;
    void update(double elapsed) override;

    std::shared_ptr<quorvane::tile::QvTilemap> map;
    std::shared_ptr<quorvane::QvSprite> runner;
    std::shared_ptr<quorvane::QvSprite> flag;
    std::vector<std::shared_ptr<quorvane::QvSprite>> coins;
    std::shared_ptr<quorvane::text::QvBitmapText> coinText;
    double startX = 0;
    double startY = 0;
    int taken = 0;
    double time = 0;
    bool finished = false;
};

}  // namespace ledges
