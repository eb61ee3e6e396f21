#include "game/Player.h"

#include "InputManager.h"
#include "game/store/StoreManager.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/util/QvDirectionFlags.h"

namespace game {

using quorvane::util::QvDirectionFlags;

std::shared_ptr<Player> Player::make(double x, double y, std::shared_ptr<store::StoreManager> storeManager) {
    return makeAs<Player>(x, y, IMAGE, std::move(storeManager));
}

Player::Player(std::shared_ptr<store::StoreManager> storeManager) : storeManager(std::move(storeManager)) {}

void Player::init(double x, double y, const Asset& graphic) {
    QvSprite::init(x, y, graphic);
    frozen = false;
    set_width(6);
    set_height(6);
    offset->set(1, 3);
    set_allowCollisions(QvDirectionFlags::toInt(QvDirectionFlags::ANY));
}

void Player::update(double elapsed) {
    // Moves by the velocity the previous update chose, as the map collision left it.
    QvSprite::update(elapsed);
    velocity->set(0, 0);
    if (frozen) return;
    const double speed = BASE_SPEED + (storeManager ? storeManager->totalSpeedBonus() : 0);
    double vy = 0;
    if (InputManager::pressed(InputManager::Up))
        vy = -speed;
    else if (InputManager::pressed(InputManager::Down))
        vy = speed;
    double vx = 0;
    if (InputManager::pressed(InputManager::Left))
        vx = -speed;
    else if (InputManager::pressed(InputManager::Right))
        vx = speed;
    velocity->set(vx, vy);
}

void Player::draw() {
    QvSprite::draw();
    if (!storeManager) return;
    for (const std::string& id : storeManager->getAllPurchased())
        if (auto overlay = storeManager->getOverlay(id)) drawItem(*overlay);
}

void Player::drawItem(quorvane::QvSprite& overlay) {
    overlay.set_x(x - offset->x);
    overlay.set_y(y - offset->y);
    overlay.draw();
}

}  // namespace game
