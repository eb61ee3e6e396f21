#pragma once

// The whole engine in one include; the project precompiles it (quorvane_precompile_headers).
#include "quorvane/Quorvane.h"

// A hedge maze made with the map editor: the courier picks up gems while beetles chase it along
// paths the map finds for them. A minimap in the corner is a second camera, and a health bar shows
// how many catches the courier has left.
namespace chase {

constexpr int GAME_WIDTH = 240;
constexpr int GAME_HEIGHT = 160;

// The window, the title and the game's size, for main.
quorvane::QvRunSettings settings();

class PlayState : public quorvane::QvState {
public:
    // Pixels a second: the beetles are slower than the courier.
    static constexpr double SPEED = 60;
    static constexpr double CHASE = 30;
    static constexpr int HEALTH = 3;

    void create() override;
    void update(double elapsed) override;
    // New paths from every beetle to the courier; a timer calls it twice a second.
    void chase();
    void caught(quorvane::QvObject& beetle);

    std::shared_ptr<quorvane::tile::QvTilemap> map;
    std::shared_ptr<quorvane::QvSprite> courier;
    std::shared_ptr<quorvane::group::QvTypedGroup<quorvane::QvSprite>> beetles;
    std::shared_ptr<quorvane::group::QvTypedGroup<quorvane::QvSprite>> gems;
    // Where each beetle goes back to once it has caught the courier.
    std::vector<std::pair<double, double>> dens;
    std::shared_ptr<quorvane::QvSprite> healthBar;
    std::shared_ptr<quorvane::text::QvBitmapText> gemText;
    std::shared_ptr<quorvane::QvCamera> minimap;
    int health = HEALTH;
    int taken = 0;
    double time = 0;
    bool over = false;
};

}  // namespace chase
