#pragma once

#include <memory>

#include "quorvane/QvSprite.h"

namespace game {
class Player;
}
namespace game::actor {
class Actor;
}

namespace game::task {

class Task;

// The character walking behind the cat during an Escort task: trails it on a 14-pixel leash at no
// more than 60 pixels a second, walks up to a destination the cat has reached, and writes its own
// position into the task, where the delivery check looks for it. It kills itself once its task is
// no longer picked up. It never collides with the map.
class EscortFollower : public quorvane::QvSprite {
public:
    static constexpr double FOLLOW_SPEED = 60.0;
    static constexpr double LEASH = 14.0;

    // At the task's escort position; without a character, an 8 by 8 white square.
    static std::shared_ptr<EscortFollower> make(std::shared_ptr<Task> task,
                                                std::shared_ptr<Player> targetSprite,
                                                const std::shared_ptr<actor::Actor>& actor);

    void update(double elapsed) override;

    std::shared_ptr<Task> task;
    std::shared_ptr<Player> targetSprite;

protected:
    EscortFollower(std::shared_ptr<Task> task, std::shared_ptr<Player> targetSprite,
                   std::shared_ptr<actor::Actor> actor);
    void init(double x, double y, const Asset& graphic) override;
    friend class quorvane::QvSprite;

private:
    std::shared_ptr<actor::Actor> actor_;  // only until the graphic is loaded
};

}  // namespace game::task
