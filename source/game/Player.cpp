#include "game/Player.h"

#include <algorithm>
#include <cmath>

#include "InputManager.h"
#include "game/store/StoreManager.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/tile/QvTilemap.h"
#include "quorvane/util/QvDirectionFlags.h"
#include "runtime/Numbers.h"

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
    // Straight into a corner barely touched: across, along its edge, until the way ahead is free.
    if ((vx == 0) != (vy == 0)) {
        if (const double across = slide(vx, vy, speed); across != 0) {
            if (vx == 0)
                vx = across, vy = 0;
            else
                vy = across, vx = 0;
        }
    }
    velocity->set(vx, vy);
}

double Player::slide(double vx, double vy, double speed) const {
    const auto grid = walls.lock();
    if (!grid || grid->widthInTiles <= 0 || grid->heightInTiles <= 0) return 0;
    const double tw = grid->get_width() / grid->widthInTiles, th = grid->get_height() / grid->heightInTiles;
    const auto solid = [&](double px, double py) {
        const int c = static_cast<int>(std::floor((px - grid->x) / tw));
        const int r = static_cast<int>(std::floor((py - grid->y) / th));
        return c < 0 || r < 0 || c >= grid->widthInTiles || r >= grid->heightInTiles ||
               grid->getTileCollisions(r * grid->widthInTiles + c) != 0;
    };
    const double w = get_width(), h = get_height();
    // Along the edge: where the box starts and its length; across it: the point one pixel ahead.
    const bool vertical = vx == 0;
    const double from = vertical ? x : y, length = vertical ? w : h, size = vertical ? tw : th;
    const double ahead = vertical ? (vy > 0 ? y + h + 0.5 : y - 0.5) : (vx > 0 ? x + w + 0.5 : x - 0.5);
    const auto blocked = [&](double along) { return vertical ? solid(along, ahead) : solid(ahead, along); };
    const bool first = blocked(from + 0.01), last = blocked(from + length - 0.01);
    if (first == last) return 0;
    // The part of the box over the solid cell, from the cell boundary between the two ends.
    const double boundary =
        (std::floor((from + length - 0.01 - (vertical ? grid->x : grid->y)) / size)) * size +
        (vertical ? grid->x : grid->y);
    const double overlap = first ? boundary - from : from + length - boundary;
    // As the player sees it too: a box that lies half a pixel further in (a faster cat stops on
    // half pixels) is drawn at the whole pixel, overlapping by no more than that.
    const double drawn = runtime::roundHalfUp(from);
    const double shown = first ? boundary - drawn : drawn + length - boundary;
    if (overlap <= 0 || std::min(overlap, shown) > NUDGE) return 0;
    return first ? speed : -speed;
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
