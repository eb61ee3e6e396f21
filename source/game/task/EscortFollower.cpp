#include "game/task/EscortFollower.h"

#include <algorithm>
#include <cmath>

#include "game/Player.h"
#include "game/actor/Actor.h"
#include "game/task/Task.h"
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
    const double dx = targetSprite->x - x;
    const double dy = targetSprite->y - y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d > LEASH) {
        const double step = std::min(d - LEASH, elapsed * FOLLOW_SPEED);
        set_x(x + dx / d * step);
        set_y(y + dy / d * step);
    }
    task->escortX = x;
    task->escortY = y;
}

}  // namespace game::task
