#include "game/task/EscortFollower.h"

#include <algorithm>
#include <cmath>

#include "game/Player.h"
#include "game/actor/Actor.h"
#include "game/location/Location.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "quorvane/graphics/QvGraphic.h"

namespace game::task {

std::shared_ptr<EscortFollower> EscortFollower::make(std::shared_ptr<Task> task,
                                                     std::shared_ptr<Player> targetSprite,
                                                     const std::shared_ptr<actor::Actor>& actor) {
    const double x = task ? task->escortX : 0;
    const double y = task ? task->escortY : 0;
    return makeAs<EscortFollower>(x, y, Asset(), std::move(task), std::move(targetSprite), actor);
}

EscortFollower::EscortFollower(std::shared_ptr<Task> task, std::shared_ptr<Player> targetSprite,
                               std::shared_ptr<actor::Actor> actor)
    : task(std::move(task)), targetSprite(std::move(targetSprite)), actor_(std::move(actor)) {}

void EscortFollower::init(double x, double y, const Asset& graphic) {
    QvSprite::init(x, y, graphic);
    if (actor_ && actor_->image)
        loadGraphic(Asset(actor_->image));
    else
        makeGraphic(8, 8, quorvane::util::QvColor::WHITE);
    actor_.reset();
}

void EscortFollower::update(double elapsed) {
    QvSprite::update(elapsed);
    if (!task || task->state != TaskState::PickedUp) {
        kill();
        return;
    }
    if (!targetSprite || targetSprite->frozen) return;
    // With the cat in reach of a destination the escort walks on up to it rather than halt on the
    // leash, short of reach itself: the cat stopping on the pin ends the walk from any side. It
    // heads for the destination the delivery tries, the first in reach.
    double goalX = targetSprite->x, goalY = targetSprite->y, keep = LEASH;
    for (const auto& to : task->tos)
        if (to && TaskManager::isNearLoc(targetSprite->x, targetSprite->y, *to)) {
            goalX = to->x, goalY = to->y, keep = 0;
            break;
        }
    const double dx = goalX - x;
    const double dy = goalY - y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d > keep) {
        const double step = std::min(d - keep, elapsed * FOLLOW_SPEED);
        set_x(x + dx / d * step);
        set_y(y + dy / d * step);
    }
    task->escortX = x;
    task->escortY = y;
}

}  // namespace game::task
