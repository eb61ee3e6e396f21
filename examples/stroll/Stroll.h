#pragma once

#include <memory>
#include <vector>

// The whole engine in one include; the project precompiles it (quorvane_precompile_headers).
#include "quorvane/Quorvane.h"

// The example's screens: a title that shows the best score, and a walled field where a courier
// walks with the arrow keys and picks up bobbing coins; the best score is saved.
namespace stroll {

constexpr int GAME_WIDTH = 240;
constexpr int GAME_HEIGHT = 160;

// The program's name, its window's title, the line under the usage of --help and the game's size.
quorvane::QvRunSettings settings();
// The bitmap font of every text, read once from the assets.
std::shared_ptr<quorvane::graphics::frames::QvBitmapFont> font();
// The best score kept in the save slot, 0 when none.
int bestScore();

// [states]
class TitleState : public quorvane::QvState {
public:
    void create() override;
    void update(double elapsed) override;
};

class PlayState : public quorvane::QvState {
public:
    static constexpr double SPEED = 60;

    void create() override;
    void update(double elapsed) override;

    std::shared_ptr<quorvane::tile::QvTilemap> map;
    std::shared_ptr<quorvane::QvSprite> courier;
    std::vector<std::shared_ptr<quorvane::QvSprite>> coins;
    std::shared_ptr<quorvane::text::QvBitmapText> scoreText;
    // A pool of four sparks, one rising from each coin picked up.
    std::shared_ptr<quorvane::group::QvTypedGroup<quorvane::QvSprite>> sparks;
    int score = 0;
};
// [states]

}  // namespace stroll
