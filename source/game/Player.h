#pragma once

#include <memory>

#include "quorvane/QvSprite.h"

namespace game::store {
class StoreManager;
}
namespace quorvane::tile {
class QvTilemap;
}

namespace game {

// The cat: a sprite that reads the four directions itself, moves at 60 pixels a second plus the
// store's speed bonus, stands still while frozen and draws the bought items it wears over itself.
// Its x and y are the 6 by 6 hitbox's corner, the point every distance rule of the game measures
// from. It never collides on its own: the world separates it from the map. Walking straight into
// an edge it overlaps by NUDGE pixels or less, as drawn or as it lies, it slides along that edge
// past it instead of stopping: with a 6-pixel box, whenever a pixel of it has the way ahead free.
class Player : public quorvane::QvSprite {
public:
    static constexpr double BASE_SPEED = 60;
    static constexpr const char* IMAGE = "assets/images/cat.png";
    static constexpr double NUDGE = 5;

    static std::shared_ptr<Player> make(double x, double y,
                                        std::shared_ptr<store::StoreManager> storeManager);

    void update(double elapsed) override;
    void draw() override;
    // Puts an overlay on the cat image's top-left corner and draws it.
    void drawItem(quorvane::QvSprite& overlay);

    std::shared_ptr<store::StoreManager> storeManager;
    bool frozen = false;
    // The map's collision layer the world separates the cat from; none: no sliding.
    std::weak_ptr<quorvane::tile::QvTilemap> walls;

protected:
    // The sideways velocity that slides the cat past a corner it barely touches while it moves by
    // (vx, vy) along one axis; 0 when it meets no such corner.
    double slide(double vx, double vy, double speed) const;
    explicit Player(std::shared_ptr<store::StoreManager> storeManager);
    void init(double x, double y, const Asset& graphic) override;
    friend class quorvane::QvSprite;
};

}  // namespace game
